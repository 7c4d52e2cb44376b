// Every text of every screen whole, readable and clear of the others at the smallest and the
// largest font size the settings offer, on the three phone sizes, in each language the app
// ships: nothing is elided or cut by a line limit, nothing reaches past the window's sides or
// its own box, nothing is drawn below the smallest size, and no text is drawn over another
// text or over a control.

#include "TasksFixture.h"
#include "UiHarness.h"
#include "views/Theme.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QTextOption>

#include <algorithm>

using namespace orvanta;
using namespace orvanta::test;
using namespace orvanta::test::tasks;

namespace {

// How far two drawn areas may share an edge before they count as drawn over each other.
constexpr double Touch = 1.0;

// What a failure names: the item's own name or its nearest named ancestor's, its kind, and
// its text.
QString describe(const QQuickItem* item)
{
    QString name = item->objectName();
    if (name.isEmpty()) {
        const QQuickItem* named = item->parentItem();
        while (named && named->objectName().isEmpty())
            named = named->parentItem();
        name = (named ? named->objectName() + QStringLiteral(" > ") : QString()) +
               QString::fromLatin1(item->metaObject()->className()).section(u'_', 0, 0);
    }
    const QString text = item->property("text").toString();
    return text.isEmpty() ? name : name + QStringLiteral(" \"") + text.left(40) + u'"';
}

// A control a person can touch (its drawn area: inside its insets), as against a text.
bool isControl(const QQuickItem* item)
{
    for (const char* kind : {"QQuickAbstractButton", "QQuickTextInput", "QQuickTextEdit",
                             "QQuickSpinBox", "QQuickTumbler", "QQuickComboBox", "QQuickSlider"})
        if (item->inherits(kind))
            return true;
    return false;
}

struct Drawn {
    QQuickItem* item;
    QRectF place; // on the window, inside every clipping item around it (empty: not drawn)
    int order;    // in the order of painting
    bool text;    // else a control, or (cover) a filled box that hides what was drawn before
};

struct DrawnScreen {
    QList<Drawn> items;
    QList<Drawn> covers;
};

// Every text, control and filled box drawn in the window, where and in which order.
DrawnScreen drawnItems(UiHarness& ui)
{
    DrawnScreen drawn;
    int order = 0;
    const std::function<void(QQuickItem*, QRectF, double)> visit = [&](QQuickItem* item,
                                                                       QRectF clip,
                                                                       double opacity) {
        opacity *= item->opacity();
        if (!item->isVisible() || opacity <= 0)
            return;
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (item->clip())
            clip &= box;
        ++order;
        const bool text =
            item->inherits("QQuickText") && !item->property("text").toString().isEmpty();
        if (text || isControl(item)) {
            QRectF own = text ? item->boundingRect() : QRectF(0, 0, item->width(), item->height());
            if (!text)
                own.adjust(item->property("leftInset").toDouble(),
                           item->property("topInset").toDouble(),
                           -item->property("rightInset").toDouble(),
                           -item->property("bottomInset").toDouble());
            drawn.items.append({item, item->mapRectToScene(own) & clip, order, text});
        } else if (item->inherits("QQuickRectangle") && opacity >= 1 &&
                   item->property("color").value<QColor>().alpha() == 255) {
            drawn.covers.append({item, box & clip, order, false});
        }
        // Painted by z, then in the order of the children.
        QList<QQuickItem*> children = item->childItems();
        std::stable_sort(children.begin(), children.end(),
                         [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
        for (QQuickItem* child : std::as_const(children))
            visit(child, clip, opacity);
    };
    visit(ui.window()->contentItem(), QRectF(QPointF(0, 0), ui.window()->size()), 1);
    return drawn;
}

// A word of a wrapped text wider than its lines, which the text then breaks inside the word
// (a text that breaks only between words and is too wide is past its box).
QString brokenWord(const QQuickItem* item)
{
    const int wrap = item->property("wrapMode").toInt();
    if (wrap != QTextOption::WrapAtWordBoundaryOrAnywhere && wrap != QTextOption::WrapAnywhere)
        return {};
    const double room = item->width() - item->property("leftPadding").toDouble() -
                        item->property("rightPadding").toDouble();
    // A text drawn smaller to fit is not measured at the size it is drawn at.
    if (item->property("fontSizeMode").toInt() != 0)
        return {};
    const QFontMetricsF metrics(item->property("font").value<QFont>());
    for (const QString& word : item->property("text").toString().split(
             QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        // An address breaks where it must.
        if (!word.contains(u'/') && metrics.horizontalAdvance(word) > room + Touch)
            return word;
    return {};
}

// The texts on screen that are cut, too small or wider than the window or their own box, as
// "name: text (why)".
QStringList cutTexts(UiHarness& ui)
{
    QStringList cut;
    const double windowWidth = ui.window()->width();
    for (const Drawn& drawn : drawnItems(ui).items) {
        if (!drawn.text)
            continue;
        QQuickItem* item = drawn.item;
        const QRectF place = item->mapRectToScene(item->boundingRect());
        // Off the screen (a panel slid away, a list's cached row): not drawn.
        if (place.right() <= 0 || place.left() >= windowWidth)
            continue;
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QString what = describe(item);
        // A title the bar cuts shows whole under the bar.
        const bool shownWhole = item->objectName() == QStringLiteral("lb_title") &&
                                ui.isShown(QStringLiteral("lb_status")) &&
                                ui.text(QStringLiteral("lb_status")) == item->property("text");
        if (item->property("truncated").toBool() && !shownWhole)
            cut << what + QStringLiteral(" (cut)");
        else if (item->property("font").value<QFont>().pixelSize() < SmallestTextSize)
            cut << what + QStringLiteral(" (too small)");
        else if (place.left() < -0.5 || place.right() > windowWidth + 0.5)
            cut << what + QStringLiteral(" (past the edge)");
        else if (const QString word = brokenWord(item); !word.isEmpty())
            cut << what + QStringLiteral(" (\"%1\" broken inside)").arg(word);
        else if (item->width() > 0 &&
                 (place.left() < box.left() - Touch || place.right() > box.right() + Touch))
            cut << what + QStringLiteral(" (past its box by %1 px)")
                              .arg(qRound(
                                  qMax(box.left() - place.left(), place.right() - box.right())));
    }
    return cut;
}

// The pairs of a text and another text or a control drawn over each other on the same layer,
// as "first / second". A text inside a control (its label) is the control's own; what a
// panel, menu or pop-up drawn later covers is not on its layer.
QStringList overlaps(UiHarness& ui)
{
    QStringList found;
    const DrawnScreen drawn = drawnItems(ui);
    const auto hidden = [&](const Drawn& below, const Drawn& above, const QRectF& where) {
        return std::any_of(drawn.covers.begin(), drawn.covers.end(), [&](const Drawn& cover) {
            return cover.order > below.order && cover.place.contains(where) &&
                   !below.item->isAncestorOf(cover.item) && !above.item->isAncestorOf(cover.item);
        });
    };
    for (qsizetype i = 0; i < drawn.items.size(); ++i) {
        for (qsizetype j = i + 1; j < drawn.items.size(); ++j) {
            const Drawn& a = drawn.items[i]; // painted before b
            const Drawn& b = drawn.items[j];
            if (a.place.isEmpty() || b.place.isEmpty() || (!a.text && !b.text) ||
                a.item->isAncestorOf(b.item) || b.item->isAncestorOf(a.item))
                continue;
            const QRectF common = a.place & b.place;
            if (common.width() > Touch && common.height() > Touch && !hidden(a, b, common))
                found << describe(a.item) + QStringLiteral(" / ") + describe(b.item);
        }
    }
    return found;
}

// Scrolls each outermost scrolling area of the screen through its content a window at a time,
// calling visit at each place, and back to its start.
void throughScrolledContent(UiHarness& ui, const std::function<void()>& visit)
{
    visit();
    QList<QQuickItem*> areas;
    QList<QQuickItem*> queue{ui.window()->contentItem()};
    while (!queue.isEmpty()) {
        QQuickItem* item = queue.takeFirst();
        if (!item->isVisible())
            continue;
        if (item->inherits("QQuickFlickable") && !item->inherits("QQuickListView") &&
            item->property("contentHeight").toDouble() > item->height() + Touch)
            areas << item;
        else
            queue << item->childItems();
    }
    for (QQuickItem* area : areas) {
        const double end = area->property("contentHeight").toDouble() - area->height();
        for (double y = area->height() * 0.75; y < end + area->height() * 0.75;
             y += area->height() * 0.75) {
            area->setProperty("contentY", qMin(y, end));
            ui.settle();
            visit();
        }
        area->setProperty("contentY", 0);
        ui.settle();
    }
}

// The three phone sizes at each font size (0: the size the screen's own rule gives).
void addPhoneRows(std::initializer_list<int> fontSizes)
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("fontSize");
    for (const int size : fontSizes) {
        const QByteArray font = size > 0 ? " font " + QByteArray::number(size) : " own font";
        QTest::newRow("720x1280" + font) << QSize(720, 1280) << 320 << size;
        QTest::newRow("1080x1920" + font) << QSize(1080, 1920) << 480 << size;
        QTest::newRow("480x800" + font) << QSize(480, 800) << 240 << size;
    }
}

// Opens every screen and panel in the language and checks what it draws at each scroll place;
// fails once with every fault found, each named by where it was.
void walkEveryScreen(const QString& language)
{
    QFETCH(QSize, screen);
    QFETCH(int, dpi);
    QFETCH(int, fontSize);
    UiOptions options;
    options.screen = screen;
    options.dpi = dpi;
    options.nowMs = FixtureNow;
    options.language = language;
    const QString longName = QStringLiteral("1700000000002");
    options.prepare = [&](RecordStore& store) {
        lay(store, false);
        // A name too long for one line of its card, and for the bar, at the largest size.
        store.appendProject(project(longName,
                                    QStringLiteral("Renovate the kitchen and the hall before the "
                                                   "family comes for the summer"),
                                    QStringLiteral("0")));
        store.AppSetFontSize(fontSize);
    };
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QCOMPARE(ui.services().stage.fontSize(), fontSize);
    QStringList faults;
    const auto check = [&](const QString& where) {
        QVERIFY(!ui.grab().isNull());
        QStringList found;
        throughScrolledContent(ui, [&] { found << cutTexts(ui) << overlaps(ui); });
        found.removeDuplicates();
        for (const QString& fault : std::as_const(found))
            faults << where + QStringLiteral(": ") + fault;
    };
    const auto projectNamed = [&](const QString& id) {
        const QList<ProjectRecord> projects = ui.store().projects();
        return *std::find_if(projects.begin(), projects.end(),
                             [&](const ProjectRecord& project) { return project.Task_ID == id; });
    };

    check(QStringLiteral("home"));
    QVERIFY(ui.tap(QStringLiteral("cmd_menu")));
    check(QStringLiteral("home menu"));
    ui.back();
    QVERIFY(ui.app().pushScreen(QStringLiteral("Projects"), projectItem(projectNamed(longName))));
    ui.settle();
    check(QStringLiteral("project screen with a long name"));
    ui.back();
    QVERIFY(
        ui.app().pushScreen(QStringLiteral("Projects"), projectItem(projectNamed(BudgetProject))));
    ui.settle();
    check(QStringLiteral("project screen"));
    QVERIFY(ui.tap(QStringLiteral("Projects/cmd_delete")));
    check(QStringLiteral("project delete panel"));
    ui.back();
    QVERIFY(ui.tap(QStringLiteral("Projects/Cmd_Complete")));
    check(QStringLiteral("project complete panel"));
    ui.back();
    QVERIFY(ui.tap(QStringLiteral("Projects/cmd_edit")));
    ui.settle();
    check(QStringLiteral("edit project"));
    ui.back();
    QVERIFY(ui.tap(QStringLiteral("cmd_plus")));
    ui.settle();
    check(QStringLiteral("new tasks"));
    ui.back();
    QVERIFY(ui.app().pushScreen(
        QStringLiteral("Tasks"),
        storedTaskItem(ui.store(), GardenTask, int(ui.services().stage.stageHeight()))));
    ui.settle();
    check(QStringLiteral("task screen"));
    for (const QString& button : {QStringLiteral("cmd_calculator"), QStringLiteral("cmd_edit"),
                                  QStringLiteral("Cmd_Complete"), QStringLiteral("cmd_addnote")}) {
        QVERIFY2(ui.tap(button), qPrintable(button));
        check(button);
        ui.back();
    }
    // The note rows come back as the last panel's list closes.
    QVERIFY(ui.waitFor([&] { return ui.isShown(QStringLiteral("TasksInnerClass0")); }));
    check(QStringLiteral("task screen after its panels"));
    QVERIFY(ui.tap(qobject_cast<QQuickItem*>(ui.find(QStringLiteral("TasksInnerClass0")))));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("NoteView"));
    check(QStringLiteral("note screen"));
    ui.back();
    ui.back();
    ui.back();
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
    QVERIFY(ui.tap(QStringLiteral("cmd_menu")));
    QVERIFY(ui.tap(QStringLiteral("cmd_settings")));
    check(QStringLiteral("settings"));
    // Each of the settings' pages, opened by its row; the back key returns to the settings.
    for (const QString& page : {QStringLiteral("ThemeSettings"), QStringLiteral("SyncSettings"),
                                QStringLiteral("BackupSettings")}) {
        QVERIFY2(ui.tap(QStringLiteral("row_") + page), qPrintable(page));
        QCOMPARE(ui.app().activeScreenName(), page);
        check(page);
        ui.back();
        QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Settings"));
    }
    ui.back();
    QVERIFY(ui.tap(QStringLiteral("cmd_share")));
    check(QStringLiteral("share"));
    ui.back();
    QVERIFY(ui.tap(QStringLiteral("cmd_search")));
    QVERIFY(ui.type(QStringLiteral("txt_search"), QStringLiteral("e")));
    QVERIFY(ui.waitFor(
        [&] { return ui.property(QStringLiteral("Search/MainList"), "count").toInt() > 0; }));
    check(QStringLiteral("search"));
    ui.back();
    QVERIFY(ui.tap(QStringLiteral("cmd_menu")));
    QVERIFY(ui.tap(QStringLiteral("cmd_about")));
    check(QStringLiteral("about box"));
    ui.back();
    QVERIFY(ui.tap(QStringLiteral("cmd_plus")));
    check(QStringLiteral("new project"));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n") + faults.join(u'\n')));
}

} // namespace

// One language a test of its own, each a CTest entry of its own, so that each stays short.
class UiWholeTexts : public QObject {
    Q_OBJECT
private slots:
    void everyScreenInEnglish_data() { addPhoneRows({10, 48}); }
    void everyScreenInEnglish() { walkEveryScreen({}); }
    void everyScreenInGerman_data() { addPhoneRows({10, 48}); }
    void everyScreenInGerman() { walkEveryScreen(QStringLiteral("de")); }
    void everyScreenInSpanish_data() { addPhoneRows({10, 48}); }
    void everyScreenInSpanish() { walkEveryScreen(QStringLiteral("es")); }
    void statusInTheTitleShowsWhole_data();
    void statusInTheTitleShowsWhole();
};

void UiWholeTexts::statusInTheTitleShowsWhole_data()
{
    addPhoneRows({0, 10, 48});
}

void UiWholeTexts::statusInTheTitleShowsWhole()
{
    QFETCH(QSize, screen);
    QFETCH(int, dpi);
    QFETCH(int, fontSize);
    UiOptions options = phoneWithData(false);
    options.screen = screen;
    options.dpi = dpi;
    options.prepare = [fontSize](RecordStore& store) {
        lay(store, false);
        if (fontSize > 0)
            store.AppSetFontSize(fontSize);
    };
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // A picture that cannot be decoded ends the pick with its status in the title.
    const QString picked = ui.documentsDir() + QStringLiteral("/broken.jpg");
    QVERIFY(QDir().mkpath(ui.documentsDir()));
    QFile file(picked);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0);
    file.close();
    ui.photoPicker().setAnswer(FakePhotoPicker::Answer::LocalFile, picked);
    QVERIFY(openTask(ui));
    QVERIFY(ui.tap(QStringLiteral("cmd_addnote")));
    QVERIFY(ui.tap(QStringLiteral("cmd_photo")));
    const QString status = QStringLiteral("Image load failed. use file browser");
    QVERIFY(ui.waitFor([&] { return ui.text(QStringLiteral("actionBar/lb_title")) == status; }));
    QVERIFY(!ui.grab().isNull());
    // Whole in the bar, or whole under it, above the composer.
    QQuickItem* title = ui.item(QStringLiteral("actionBar/lb_title"));
    if (title->property("truncated").toBool()) {
        QVERIFY(ui.isShown(QStringLiteral("lb_status")));
        QCOMPARE(ui.text(QStringLiteral("lb_status")), status);
        QQuickItem* strip = ui.item(QStringLiteral("lb_status"));
        QVERIFY(!strip->property("truncated").toBool());
        QQuickItem* composer = ui.item(QStringLiteral("PopSaveNote"));
        QVERIFY(composer->mapToScene(QPointF(0, 0)).y() >=
                strip->mapToScene(QPointF(0, strip->height())).y() - 0.5);
    } else {
        QVERIFY(!ui.isShown(QStringLiteral("lb_status")));
        // The status in the bar reads on its chip, drawn under the text in the page's colour:
        // just left of the text's first line, the bar's blue is covered.
        const double leftPadding = title->property("leftPadding").toDouble();
        const double contentHeight = title->property("contentHeight").toDouble();
        const QPointF besideText = title->mapToScene(QPointF(
            leftPadding * 0.75, (title->height() - contentHeight) / 2 +
                                    title->property("font").value<QFont>().pixelSize() * 0.6));
        const QImage shown = ui.grab();
        const QColor drawn = shown.pixelColor((besideText * shown.devicePixelRatio()).toPoint());
        QCOMPARE(drawn, Theme::colourIn(theme::Role::page, false));
    }
    const QStringList cut = cutTexts(ui);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(UiWholeTexts)
#include "tst_ui_whole_texts.moc"
