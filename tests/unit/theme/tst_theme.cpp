// The theme table keeps every text readable in the dark theme (WCAG AA, 4.5:1), the light
// theme is the app's original look, the choice is kept in Theme.dat, "System" follows the
// device, and the dark artwork is the same drawing in the dark ink.
#include "data/RecordStore.h"
#include "platform/testing/FakeSystemAppearance.h"
#include "views/StatusForms.h"
#include "views/Theme.h"
#include "views/ThemeTable.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace orvanta;

namespace {

QString nameOf(theme::Role role)
{
    const std::string_view name = theme::colours(role).name;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Relative luminance and contrast ratio as WCAG 2 defines them.
double luminance(const QColor& colour)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a text of that colour is seen in, drawn at that opacity on an opaque ground: its
// own alpha and the opacity both let the ground through.
QColor seenOn(const QColor& text, const QColor& ground, double opacity = 1.0)
{
    const double a = text.alphaF() * opacity;
    const auto mix = [a](double t, double g) { return a * t + (1 - a) * g; };
    return QColor::fromRgbF(float(mix(text.redF(), ground.redF())),
                            float(mix(text.greenF(), ground.greenF())),
                            float(mix(text.blueF(), ground.blueF())));
}

// The same colour but for the rounding of a premultiplied picture.
bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

struct Pair {
    QString text;
    QColor light;
    QColor dark;
    theme::Role background;
};

// Every text colour with every background it is drawn on: the table's pairs and each status
// colour on each background of a status line.
QList<Pair> allPairs()
{
    QList<Pair> pairs;
    for (const theme::TextOn& on : theme::TextPairs) {
        pairs.append({nameOf(on.text), Theme::toColour(theme::colours(on.text).light),
                      Theme::toColour(theme::colours(on.text).dark), on.background});
    }
    for (const status::StatusPair& colour : status::StatusPairs) {
        for (const theme::Role background : theme::StatusBackgrounds)
            pairs.append({QStringLiteral("status ") + colour.light, QColor(colour.light),
                          QColor(colour.dark), background});
    }
    return pairs;
}

} // namespace

class TestTheme : public QObject {
    Q_OBJECT
private slots:
    void everyTextReadsInTheDarkTheme_data();
    void everyTextReadsInTheDarkTheme();
    void spinnerRowsReadInBothThemes_data();
    void spinnerRowsReadInBothThemes();
    void lightThemeIsTheOriginalLook();
    void statusColoursKeepTheirMeaning();
    void choiceIsStoredInItsOwnFile_data();
    void choiceIsStoredInItsOwnFile();
    void unreadableThemeFileIsNotWrittenOver();
    void systemChoiceFollowsTheDevice();
    void darkIconsAndSplashAreTheSameDrawingInTheDarkInk();
};

void TestTheme::everyTextReadsInTheDarkTheme_data()
{
    QTest::addColumn<QColor>("light");
    QTest::addColumn<QColor>("dark");
    QTest::addColumn<QColor>("lightBackground");
    QTest::addColumn<QColor>("darkBackground");
    for (const Pair& pair : allPairs()) {
        const QString name = pair.text + QStringLiteral(" on ") + nameOf(pair.background);
        QTest::newRow(qPrintable(name))
            << pair.light << pair.dark << Theme::toColour(theme::colours(pair.background).light)
            << Theme::toColour(theme::colours(pair.background).dark);
    }
}

void TestTheme::everyTextReadsInTheDarkTheme()
{
    QFETCH(QColor, light);
    QFETCH(QColor, dark);
    QFETCH(QColor, lightBackground);
    QFETCH(QColor, darkBackground);
    // Backgrounds of texts are opaque: a contrast against a see-through colour means nothing.
    QCOMPARE(darkBackground.alpha(), 255);
    const double darkRatio = contrast(seenOn(dark, darkBackground), darkBackground);
    // The light theme is the original look and is reported, not held to the rule.
    qInfo("contrast light %.2f, dark %.2f",
          contrast(seenOn(light, lightBackground), lightBackground), darkRatio);
    QVERIFY2(darkRatio >= 4.5,
             qPrintable(QStringLiteral("dark contrast %1 below 4.5:1").arg(darkRatio, 0, 'f', 2)));
}

void TestTheme::spinnerRowsReadInBothThemes_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("ground");
    for (const bool dark : {false, true}) {
        for (const theme::TextOn& on : theme::SpinnerTexts) {
            const QString name = nameOf(on.text) + QStringLiteral(" on ") + nameOf(on.background) +
                                 (dark ? " dark" : " light");
            QTest::newRow(qPrintable(name))
                << dark << Theme::colourIn(on.text, dark) << Theme::colourIn(on.background, dark);
        }
    }
}

// The rows away from a spinner list's pick fade, but never below 4.5:1 against their ground,
// in either theme: the text as it is seen, its opacity and its colour's alpha let through.
void TestTheme::spinnerRowsReadInBothThemes()
{
    QFETCH(QColor, text);
    QFETCH(QColor, ground);
    QCOMPARE(ground.alpha(), 255);
    // The pick is drawn whole; the faintest rows are one row away and beyond.
    QCOMPARE(theme::spinnerTextOpacity(0), 1.0);
    double faintest = 1.0;
    for (double rows = -4; rows <= 4; rows += 0.25) {
        const double opacity = theme::spinnerTextOpacity(rows);
        QVERIFY(opacity <= 1.0);
        faintest = std::min(faintest, opacity);
    }
    QCOMPARE(faintest, theme::SpinnerFaintText);
    QVERIFY(theme::SpinnerFaintText < 1.0);
    const double ratio = contrast(seenOn(text, ground, faintest), ground);
    qInfo("faint row contrast %.2f (whole %.2f)", ratio, contrast(seenOn(text, ground), ground));
    QVERIFY2(ratio >= 4.5,
             qPrintable(QStringLiteral("faint row contrast %1 below 4.5:1").arg(ratio, 0, 'f', 2)));
}

void TestTheme::lightThemeIsTheOriginalLook()
{
    QTemporaryDir dir;
    RecordStore store(dir.path());
    FakeSystemAppearance device(false);
    Theme look(store, &device);
    QVERIFY(!look.dark());
    QCOMPARE(look.page(), QColor(QStringLiteral("#f4f6f8")));
    QCOMPARE(look.surface(), QColor(Qt::white));
    QCOMPARE(look.accent(), QColor(QStringLiteral("#2f5d8a")));
    QCOMPARE(look.plain(), QColor(status::Plain));
    QCOMPARE(look.scrim(), QColor(QStringLiteral("#59000000")));
    // Every role has a light and a dark colour that parse.
    for (const theme::Colours& entry : theme::Table) {
        QVERIFY2(Theme::toColour(entry.light).isValid(), entry.name.data());
        QVERIFY2(Theme::toColour(entry.dark).isValid(), entry.name.data());
    }
    look.setChoice(Theme::Dark);
    QVERIFY(look.dark());
    QCOMPARE(look.page(), Theme::toColour(theme::colours(theme::Role::page).dark));
}

void TestTheme::statusColoursKeepTheirMeaning()
{
    QTemporaryDir dir;
    RecordStore store(dir.path());
    Theme look(store, nullptr);
    // A status colour by its light value: itself in light, its counterpart in dark.
    QCOMPARE(look.status(status::Refused, false), QColor(status::Refused));
    QCOMPARE(look.status(status::Refused, true), QColor(status::dark::Refused));
    QCOMPARE(look.status(status::BudgetOver, true), QColor(status::dark::BudgetOver));
    // A colour of the table (the card's ordinary category) takes the table's dark value.
    QCOMPARE(look.status(QStringLiteral("#2f5d8a"), true),
             Theme::toColour(theme::colours(theme::Role::accent).dark));
    // The meanings stay apart in the dark theme as they are in the light one: red stays the
    // reddest, green the greenest, the budget overrun orange.
    const QColor refused(status::dark::Refused);
    const QColor success(status::dark::Success);
    const QColor budget(status::dark::BudgetOver);
    QVERIFY(refused.red() > refused.green() && refused.red() > refused.blue());
    QVERIFY(success.green() > success.red() && success.green() > success.blue());
    QVERIFY(budget.red() > budget.green() && budget.green() > budget.blue());
    QCOMPARE(status::forTheme(status::Failed, true), status::dark::Failed);
    QVERIFY(status::forTheme(QStringLiteral("#123456"), true).isEmpty());
    // A match marked in styled text: its colour too, and nothing else of the text.
    const QString marked =
        QStringLiteral("Caf<b><font color=\"#2f5d8a\">é</font></b> &amp; color=\"x\"");
    QCOMPARE(look.markup(marked, false), marked);
    QCOMPARE(look.markup(marked, true),
             QString(marked).replace(QStringLiteral("#2f5d8a"),
                                     Theme::colourIn(theme::Role::accent, true).name()));
    // Icons: the dark ink's twin, but the action bar's white ones serve both.
    QCOMPARE(look.iconFile(QStringLiteral("Save.png"), true), QStringLiteral("Save_Dark.png"));
    QCOMPARE(look.iconFile(QStringLiteral("qrc:/assets/300/Calendar.png"), true),
             QStringLiteral("qrc:/assets/300/Calendar_Dark.png"));
    QCOMPARE(look.iconFile(QStringLiteral("Back_White.png"), true),
             QStringLiteral("Back_White.png"));
    QCOMPARE(look.iconFile(QStringLiteral("Save.png"), false), QStringLiteral("Save.png"));
}

void TestTheme::choiceIsStoredInItsOwnFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("choice");
    QTest::newRow("missing") << QByteArray() << int(Theme::System);
    QTest::newRow("light") << QByteArray("<row><Theme==Light></row>") << int(Theme::Light);
    QTest::newRow("dark") << QByteArray("<row><Theme==Dark></row>") << int(Theme::Dark);
    QTest::newRow("unknown value")
        << QByteArray("<row><Theme==Purple></row>") << int(Theme::System);
    QTest::newRow("no row") << QByteArray("Dark") << int(Theme::System);
}

void TestTheme::choiceIsStoredInItsOwnFile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, choice);
    QTemporaryDir dir;
    RecordStore store(dir.path());
    if (!content.isEmpty()) {
        QFile file(store.pathOf(Theme::FileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const QByteArray settingsBefore = "<row><HideProjects==1><HideJobs==0><BackUp==0></row>";
    {
        QFile settings(store.pathOf(RecordStore::SettingsFile));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(settingsBefore);
    }
    Theme look(store, nullptr);
    QCOMPARE(look.choice(), choice);

    // A preview changes nothing on disk; save writes Theme.dat alone.
    QSignalSpy changed(&look, &Theme::changed);
    look.setChoice(Theme::Dark);
    QCOMPARE(changed.count(), choice == Theme::Dark ? 0 : 1);
    QCOMPARE(look.storedChoice(), choice);
    QVERIFY2(look.save(), qPrintable(look.lastError()));
    QCOMPARE(look.storedChoice(), int(Theme::Dark));
    QFile written(store.pathOf(Theme::FileName));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("<row><Theme==Dark></row>"));
    QFile settings(store.pathOf(RecordStore::SettingsFile));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QCOMPARE(settings.readAll(), settingsBefore);

    // A new start reads it back.
    Theme again(store, nullptr);
    QCOMPARE(again.choice(), int(Theme::Dark));
    QVERIFY(again.dark());
}

void TestTheme::unreadableThemeFileIsNotWrittenOver()
{
    QTemporaryDir dir;
    RecordStore store(dir.path());
    // A folder in the file's place cannot be read: it is reported and left alone.
    QVERIFY(QDir(dir.path()).mkdir(Theme::FileName));
    Theme look(store, nullptr);
    QCOMPARE(look.choice(), int(Theme::System));
    look.setChoice(Theme::Dark);
    QVERIFY(look.dark());
    QVERIFY(!look.save());
    QVERIFY(!look.lastError().isEmpty());
    QVERIFY(QFileInfo(store.pathOf(Theme::FileName)).isDir());
}

void TestTheme::systemChoiceFollowsTheDevice()
{
    QTemporaryDir dir;
    RecordStore store(dir.path());
    FakeSystemAppearance device(true);
    Theme look(store, &device);
    QCOMPARE(look.choice(), int(Theme::System));
    QVERIFY(look.dark());
    QSignalSpy changed(&look, &Theme::changed);
    device.setDark(false);
    QVERIFY(!look.dark());
    QCOMPARE(changed.count(), 1);
    // "Light" and "Dark" hold whatever the device says.
    look.setChoice(Theme::Light);
    device.setDark(true);
    QVERIFY(!look.dark());
    look.setChoice(Theme::Dark);
    device.setDark(false);
    QVERIFY(look.dark());
    // No device part: "System" is the light theme.
    Theme bare(store, nullptr);
    bare.setChoice(Theme::System);
    QVERIFY(!bare.dark());
}

void TestTheme::darkIconsAndSplashAreTheSameDrawingInTheDarkInk()
{
    const QColor lightInk = Theme::toColour(theme::colours(theme::Role::buttonInk).light);
    const QColor darkInk = Theme::toColour(theme::colours(theme::Role::buttonInk).dark);
    const QColor lightPage = Theme::toColour(theme::colours(theme::Role::surface).light);
    const QColor darkPage = Theme::toColour(theme::colours(theme::Role::surface).dark);
    const QColor band(QStringLiteral("#d9534f"));
    for (const QString& icon : {QStringLiteral("Save"), QStringLiteral("Calendar")}) {
        const QImage light = QImage(QStringLiteral(":/assets/400/%1.png").arg(icon))
                                 .convertToFormat(QImage::Format_ARGB32);
        const QImage dark = QImage(QStringLiteral(":/assets/400/%1_Dark.png").arg(icon))
                                .convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!light.isNull() && !dark.isNull(), qPrintable(icon));
        QCOMPARE(dark.size(), light.size());
        int inked = 0;
        for (int y = 0; y < light.height(); ++y) {
            for (int x = 0; x < light.width(); ++x) {
                const QColor l = light.pixelColor(x, y);
                const QColor d = dark.pixelColor(x, y);
                // The same shape: the same coverage everywhere.
                QCOMPARE(d.alpha(), l.alpha());
                // The ink and the white inside the drawing take their dark colours; any
                // other colour of the drawing (the calendar's red band) stays.
                if (l.alpha() < 255)
                    continue;
                if (near(l, lightInk)) {
                    ++inked;
                    QVERIFY(near(d, darkInk));
                } else if (near(l, lightPage)) {
                    QVERIFY(near(d, darkPage));
                } else if (near(l, band)) {
                    QVERIFY(near(d, band));
                }
            }
        }
        QVERIFY2(inked > 0, qPrintable(icon));
    }
    const QImage splash(QStringLiteral(":/assets/Default.png"));
    const QImage darkSplash(QStringLiteral(":/assets/Default_Dark.png"));
    QCOMPARE(darkSplash.size(), splash.size());
    QCOMPARE(QImage(QStringLiteral(":/assets/Default_Dark@2x.png")).size(), splash.size() * 2);
    QVERIFY(
        near(splash.pixelColor(2, 2), Theme::toColour(theme::colours(theme::Role::splash).light)));
    QVERIFY(near(darkSplash.pixelColor(2, 2),
                 Theme::toColour(theme::colours(theme::Role::splash).dark)));
}

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
