// The theme through the real window: a choice on the settings screen recolours every screen at
// once, the back buttons undo it, save keeps it in Theme.dat across a restart, "System"
// follows the device's dark setting while the app runs, and a Theme.dat that cannot be read
// is reported and left alone.
#include "RecordItems.h"
#include "UiHarness.h"

#include "views/Theme.h"
#include "views/ThemeTable.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

namespace {

UiOptions phone(std::function<void(RecordStore&)> prepare = {})
{
    UiOptions options;
    options.screen = {720, 1280};
    options.dpi = 320;
    options.nowMs = QDateTime(QDate(2024, 4, 10), QTime(12, 0)).toMSecsSinceEpoch();
    options.prepare = [prepare](RecordStore& store) {
        QVERIFY(store.appendProject(
            springProject(QStringLiteral("1700000000000"), QStringLiteral("Garden"), {})));
        if (prepare)
            prepare(store);
    };
    return options;
}

bool openSettings(UiHarness& ui)
{
    return ui.tap(QStringLiteral("cmd_menu")) && ui.tap(QStringLiteral("cmd_settings")) &&
           ui.app().activeScreenName() == QStringLiteral("Settings");
}

// The theme's page, opened from its row on the settings screen.
bool openThemePage(UiHarness& ui)
{
    return ui.tap(QStringLiteral("row_ThemeSettings")) &&
           ui.app().activeScreenName() == QStringLiteral("ThemeSettings");
}

// Picks a theme on the theme page, opened from the settings screen when it is not open, and
// returns to the settings screen with the page's Back unless told to stay.
bool pickTheme(UiHarness& ui, const QString& name, bool stay = false)
{
    if (ui.app().activeScreenName() != QStringLiteral("ThemeSettings") && !openThemePage(ui))
        return false;
    if (!ui.tap(name))
        return false;
    if (stay)
        return true;
    return ui.tap(QStringLiteral("actionBar/cmd_back")) &&
           ui.app().activeScreenName() == QStringLiteral("Settings");
}

// What the window and the home screen's first card are drawn in now.
void checkDrawnIn(UiHarness& ui, bool dark)
{
    QCOMPARE(ui.window()->color(), Theme::colourIn(theme::Role::page, dark));
    if (ui.app().activeScreenName() == Orvanta::HomeName) {
        QCOMPARE(ui.property(QStringLiteral("HiBorder"), "color").value<QColor>(),
                 Theme::colourIn(theme::Role::surface, dark));
    }
}

} // namespace

class UiTheme : public QObject {
    Q_OBJECT
private slots:
    void pickedThemeShowsAtOnceAndBackUndoesIt_data();
    void pickedThemeShowsAtOnceAndBackUndoesIt();
    void savedThemeStaysAfterARestart();
    void systemThemeFollowsTheDevice();
    void unreadableThemeFileIsReportedAndKept();
};

void UiTheme::pickedThemeShowsAtOnceAndBackUndoesIt_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("navigation area") << QStringLiteral("actionBar/cmd_back");
    QTest::newRow("action area") << QStringLiteral("actionBar/cmd_close");
}

void UiTheme::pickedThemeShowsAtOnceAndBackUndoesIt()
{
    QFETCH(QString, button);
    UiHarness ui(phone());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    checkDrawnIn(ui, false);
    QVERIFY(openSettings(ui));
    QVERIFY(openThemePage(ui));
    QVERIFY(ui.property(QStringLiteral("Theme_System"), "checked").toBool());

    QVERIFY(pickTheme(ui, QStringLiteral("Theme_Dark"), true));
    QVERIFY(ui.services().theme->dark());
    checkDrawnIn(ui, true);
    QCOMPARE(ui.property(QStringLiteral("lb_theme"), "color").value<QColor>(),
             Theme::colourIn(theme::Role::accent, true));
    QVERIFY(ui.property(QStringLiteral("Theme_Dark"), "checked").toBool());
    QVERIFY(!ui.property(QStringLiteral("Theme_System"), "checked").toBool());

    // Back on the settings screen the preview holds, and its row tells the choice.
    QVERIFY(ui.tap(QStringLiteral("actionBar/cmd_back")));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Settings"));
    QVERIFY(ui.services().theme->dark());
    QCOMPARE(ui.property(QStringLiteral("row_ThemeSettings"), "summary").toString(),
             QStringLiteral("Dark"));

    QVERIFY(ui.tap(button));
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
    QVERIFY(!ui.services().theme->dark());
    checkDrawnIn(ui, false);
    QVERIFY(!ui.fileExists(Theme::FileName));
}

void UiTheme::savedThemeStaysAfterARestart()
{
    QString saved;
    const QString settingsBefore =
        QStringLiteral("<row><HideProjects==0><HideJobs==0><BackUp==0></row>");
    {
        UiHarness ui(phone());
        QVERIFY2(ui.start(), qPrintable(ui.error()));
        QVERIFY(openSettings(ui));
        QVERIFY(pickTheme(ui, QStringLiteral("Theme_Dark")));
        QVERIFY(ui.tap(QStringLiteral("cmd_save")));
        QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
        checkDrawnIn(ui, true);
        saved = ui.fileText(Theme::FileName);
        QCOMPARE(saved, QStringLiteral("<row><Theme==Dark></row>"));
        // The theme has its own file: the settings hold only their own three values.
        QCOMPARE(ui.fileText(RecordStore::SettingsFile), settingsBefore);
    }
    UiHarness again(
        phone([saved](RecordStore& store) { QVERIFY(store.rewriteFile(Theme::FileName, saved)); }));
    QVERIFY2(again.start(), qPrintable(again.error()));
    checkDrawnIn(again, true);
    QVERIFY(openSettings(again));
    QVERIFY(openThemePage(again));
    QVERIFY(again.property(QStringLiteral("Theme_Dark"), "checked").toBool());
}

void UiTheme::systemThemeFollowsTheDevice()
{
    UiHarness ui(phone());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    checkDrawnIn(ui, false);
    ui.appearance().setDark(true);
    ui.settle();
    checkDrawnIn(ui, true);
    ui.appearance().setDark(false);
    ui.settle();
    checkDrawnIn(ui, false);

    // "Light" holds whatever the device says.
    QVERIFY(openSettings(ui));
    QVERIFY(pickTheme(ui, QStringLiteral("Theme_Light")));
    QVERIFY(ui.tap(QStringLiteral("cmd_save")));
    ui.appearance().setDark(true);
    ui.settle();
    checkDrawnIn(ui, false);
    QCOMPARE(ui.fileText(Theme::FileName), QStringLiteral("<row><Theme==Light></row>"));
}

void UiTheme::unreadableThemeFileIsReportedAndKept()
{
    UiHarness ui(
        phone([](RecordStore& store) { QVERIFY(QDir(store.dataDir()).mkdir(Theme::FileName)); }));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openSettings(ui));
    QVERIFY(pickTheme(ui, QStringLiteral("Theme_Dark")));
    QVERIFY(ui.tap(QStringLiteral("cmd_save")));
    // The screen stays and says why; the folder in the file's place is left alone.
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Settings"));
    QVERIFY(ui.isShown(QStringLiteral("MsgBox")));
    QVERIFY2(ui.text(QStringLiteral("MsgBox/lb_title"))
                 .startsWith(QStringLiteral("The theme was not saved")),
             qPrintable(ui.text(QStringLiteral("MsgBox/lb_title"))));
    QVERIFY(QFileInfo(ui.filePath(Theme::FileName)).isDir());
}

QTEST_MAIN(UiTheme)
#include "tst_ui_theme.moc"
