// The home screen through its real window: stored projects as cards, the hint, a file that
// cannot be read, a tap on a card, a long list drawn lazily, what a screen reader hears, and
// how a card lays out its parts at each phone size and font size.

#include "DataSnapshot.h"
#include "UiHarness.h"

#include "views/OrvantaHomeView.h"
#include "views/ProjectListModel.h"

#include <QAccessible>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// Reads the date and time in the machine's own time zone, so the moment has the same calendar day
// and hour wherever the tests run.
qint64 localMs(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute)).toMSecsSinceEpoch();
}

// With the dates from project(), this moment gives the day text tested below. The run from 1 March
// to 31 March is 30 days; the 21 days from the 10th to the 31st count as 22, and 30 - 22 = 8 gives
// "8/30 Days".
const qint64 Now = localMs(2026, 3, 10, 14, 30);

// Builds a record by position, so the values must stay in the order of ProjectRecord's fields. The
// ID is a fixed base plus n, which keeps IDs distinct and lets a task refer to project 0 by the
// bare base. The last value, 100, is the budget that the stored task's expenses of 150 exceed.
ProjectRecord project(int n, const QString& name, const QString& done = QStringLiteral("0"))
{
    return {QString::number(1700000000000LL + n),
            name,
            QStringLiteral("1"),
            QStringLiteral("1"),
            QStringLiteral("3"),
            QStringLiteral("2026"),
            QStringLiteral("31"),
            QStringLiteral("3"),
            QStringLiteral("2026"),
            done,
            QStringLiteral("false"),
            QStringLiteral("100")};
}

// Gives options whose prepare step fills the store with count projects, named from "Project 1" up,
// and one task. The task carries the ID of project(0), so "Project 1" has a task at 40 % with
// expenses of 150, while the others have none.
UiOptions withProjects(int count)
{
    UiOptions options;
    options.screen = {720, 1280};
    options.dpi = 320;
    options.nowMs = Now;
    // count is captured by value because the callback runs after this function has returned. A
    // QVERIFY that fails in here marks the test as failed but leaves just the lambda; the caller
    // carries on.
    options.prepare = [count](RecordStore& store) {
        QList<ProjectRecord> list;
        QStringList rows;
        for (int i = 0; i < count; ++i)
            rows << project(i, QStringLiteral("Project %1").arg(i + 1)).toRow();
        QVERIFY(store.appendRows(RecordStore::ProjectsFile, rows));
        QVERIFY(store.appendTasks(
            {{QString::number(1700000000000LL), QStringLiteral("9"), QStringLiteral("Buy seeds"),
              QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("40"),
              QStringLiteral("150")}}));
    };
    return options;
}

// Every card that exists, in view or kept aside by the list.
QList<QQuickItem*> allCards(UiHarness& ui)
{
    QList<QQuickItem*> list;
    // Cards are found through their frame: "HiBorder" is an item inside the card, and its parent
    // is the card itself. A frame without a parent item belongs to no card and is passed over.
    for (QObject* object : ui.findAll(QStringLiteral("HiBorder"))) {
        auto* frame = qobject_cast<QQuickItem*>(object);
        if (frame && frame->parentItem())
            list << frame->parentItem();
    }
    return list;
}

// The cards that lie in the list's view.
QList<QQuickItem*> cards(UiHarness& ui)
{
    QQuickItem* view = ui.item(QStringLiteral("MainList"));
    // Both rectangles are mapped to scene coordinates, since the list and its cards each measure
    // from their own origin. A card partly in view counts, but one that merely touches the view's
    // edge does not, because intersects() needs a real overlap.
    const QRectF viewRect = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
    QList<QQuickItem*> list;
    for (QQuickItem* card : allCards(ui)) {
        const QRectF rect = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        if (card->isVisible() && rect.intersects(viewRect))
            list << card;
    }
    return list;
}

QString childText(QQuickItem* card, const char* name)
{
    const auto* label = card->findChild<QObject*>(QString::fromLatin1(name));
    return label ? label->property("text").toString() : QStringLiteral("<missing>");
}

} // namespace

// Runs the home screen in a real window, with a fresh UiHarness for each test or data row. Most
// tests take their stored data from withProjects(), start the harness, then find cards by geometry
// through cards() and read their labels through childText(). Qt Test calls a function ending in
// _data first and then runs its partner once per row, so the columns must match the names and
// types that QFETCH asks for.
class UiHome : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test. Accessibility is switched on by hand because
    // no screen reader is there to do it, and controlsSpeakTheirNameAndPlace() needs the
    // interfaces.
    void initTestCase() { QAccessible::setActive(true); }
    void storedProjectsShowAsCards();
    void emptyStoreShowsTheHint();
    void unreadableFileShowsItsReason_data();
    void unreadableFileShowsItsReason();
    void tapOnACardOpensItsProject();
    void longListDrawsOnlyTheCardsInView();
    void controlsSpeakTheirNameAndPlace();
    void cardLaysItsPartsOutInItsThird_data();
    void cardLaysItsPartsOutInItsThird();
    void footerButtonsStayWholeAtTheLargestFont_data();
    void footerButtonsStayWholeAtTheLargestFont();
};

// Compares two cards that differ in one thing, the task held by the first project. The order of
// the cards is not assumed: titles are gathered in a set, and the card with the task is picked by
// its title.
void UiHome::storedProjectsShowAsCards()
{
    UiOptions options = withProjects(2);
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));

    QVERIFY(ui.isShown(QStringLiteral("MainList")));
    QVERIFY(!ui.isShown(QStringLiteral("lb_loading")));
    QVERIFY(!ui.isShown(QStringLiteral("busyIndicator")));
    const QList<QQuickItem*> shown = cards(ui);
    QCOMPARE(shown.size(), 2);
    QSet<QString> titles;
    for (QQuickItem* card : shown) {
        titles << childText(card, "lb_Title");
        // Now lies on a whole minute: 21 days to the end at this hour and minute count as 22.
        QCOMPARE(childText(card, "Time_lb_Progress"), QStringLiteral("8/30 Days"));
        // A third of the screen's height.
        QCOMPARE(card->height(), std::floor(ui.item(QStringLiteral("OrvantaHome"))->height()) / 3);
    }
    QCOMPARE(titles, (QSet<QString>{"Project 1", "Project 2"}));
    // The first project's one task: 40 % and its expenses.
    QQuickItem* first = childText(shown[0], "lb_Title") == u"Project 1" ? shown[0] : shown[1];
    QCOMPARE(childText(first, "Done_lb_Progress"), QStringLiteral("40 %"));
    QCOMPARE(childText(first, "lb_jobs"), QStringLiteral("Task: 1"));
    // Expenses of 150 against a budget of 100 put "Budget over" where the second card, which has
    // no expenses, shows its category "Work".
    QCOMPARE(childText(first, "lb_Category"), QStringLiteral("Budget over"));
    QCOMPARE(childText(first, "Budget_lb_Progress"), QStringLiteral("150"));
    QQuickItem* second = first == shown[0] ? shown[1] : shown[0];
    QCOMPARE(childText(second, "lb_Category"), QStringLiteral("Work"));
    QCOMPARE(childText(second, "lb_jobs"), QStringLiteral("Task: 0"));
    QCOMPARE(first->findChild<QObject*>(QStringLiteral("Done_ProgressBar"))->property("value"),
             QVariant(40.0));
}

// A store without projects is a normal state, not an error: the hint takes the list's place and no
// message box opens. The hint uses the same label, lb_loading, that must be hidden once cards are
// shown.
void UiHome::emptyStoreShowsTheHint()
{
    UiHarness ui;
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(ui.isShown(QStringLiteral("lb_loading")));
    QCOMPARE(ui.text(QStringLiteral("lb_loading")), OrvantaHomeView::EmptyHint);
    QVERIFY(!ui.isShown(QStringLiteral("MainList")));
    QVERIFY(!ui.isShown(QStringLiteral("busyIndicator")));
    QVERIFY(!ui.isShown(QStringLiteral("MsgBox")));
}

// One row per stored file, so each is made unreadable in turn while the other two are left as they
// are.
void UiHome::unreadableFileShowsItsReason_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("taskdata.dat") << RecordStore::ProjectsFile;
    QTest::newRow("subtaskdata.dat") << RecordStore::TasksFile;
    QTest::newRow("Settings.dat") << RecordStore::SettingsFile;
}

void UiHome::unreadableFileShowsItsReason()
{
    QFETCH(QString, file);
    UiOptions options = withProjects(1);
    // The original callback is copied before options.prepare is replaced. Calling options.prepare
    // from inside the new one would make it call itself without end.
    const auto fill = options.prepare;
    options.prepare = [fill, file](RecordStore& store) {
        fill(store);
        // The result is not checked because the file need not exist: fill writes projects and
        // tasks but no settings. If a file were still in the way, the mkdir below would fail and
        // show it.
        QFile::remove(store.pathOf(file));
        // A directory in the file's place cannot be read, also by root.
        QVERIFY(QDir().mkdir(store.pathOf(file)));
    };
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // Taken after the start and compared at the end, so showing and closing the message must leave
    // the data folder as it was.
    const auto before = snapshot(ui.dataDir());

    QTRY_VERIFY_WITH_TIMEOUT(ui.isShown(QStringLiteral("MsgBox")), 60000);
    const QString message = ui.text(QStringLiteral("MsgBox/lb_title"));
    // Just the start of the message is compared; what follows the file name is left open.
    QVERIFY2(message.startsWith(QStringLiteral("Could not read ") + file), qPrintable(message));
    QVERIFY(!ui.isShown(QStringLiteral("lb_loading")));
    QVERIFY(!ui.isShown(QStringLiteral("busyIndicator")));
    QVERIFY(ui.tap(QStringLiteral("MsgBox/cmd_ok")));
    QVERIFY(!ui.isShown(QStringLiteral("MsgBox")));
    QCOMPARE(snapshot(ui.dataDir()), before);
}

// Holds whether or not the app has a "Projects" screen. With it, the tap must open that screen
// with the tapped project's data; without it, the stack stays at home and the list's current row
// is 1, the zero-based row of "Project 2".
void UiHome::tapOnACardOpensItsProject()
{
    UiHarness ui(withProjects(3));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QQuickItem* second = nullptr;
    for (QQuickItem* card : cards(ui)) {
        if (childText(card, "lb_Title") == u"Project 2")
            second = card;
    }
    QVERIFY(second);
    QVERIFY(ui.tap(second));
    if (ui.app().hasScreen(QStringLiteral("Projects"))) {
        QCOMPARE(ui.app().stackKinds().last(), QStringLiteral("Projects"));
        QCOMPARE(ui.app().activeData().value(QStringLiteral("Task_Name")).toString(),
                 QStringLiteral("Project 2"));
    } else {
        // The project screen is not there yet: the stack refuses it and the card stays chosen.
        QCOMPARE(ui.app().stackKinds(), QStringList{Orvanta::HomeKind});
        QCOMPARE(ui.property(QStringLiteral("MainList"), "currentIndex").toInt(), 1);
    }
}

void UiHome::longListDrawsOnlyTheCardsInView()
{
    UiHarness ui(withProjects(1000));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    auto* list = ui.item(QStringLiteral("MainList"));
    QVERIFY(list);
    // The model holds all 1000 rows even though few cards exist. Three cards in view, three above
    // and three below make nine, so the limit of 12 leaves some room but catches a list that
    // builds a card per row.
    QCOMPARE(list->property("count").toInt(), 1000);
    // Three cards to a screen, and a screen's worth above and below it.
    QVERIFY(allCards(ui).size() <= 12);

    // Scrolled to the end, the cards draw the last projects, each its own row's.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    // Lets the list build and place the cards for its new position before they are looked up.
    ui.settle();
    const auto* model = qobject_cast<ProjectListModel*>(list->property("model").value<QObject*>());
    QVERIFY(model);
    QSet<QString> titles;
    for (QQuickItem* card : cards(ui)) {
        // The text is checked against the model at the card's own index, so a card that kept the
        // text of another row would be caught.
        const int row = card->property("index").toInt();
        QCOMPARE(childText(card, "lb_Title"),
                 model->get(row).value(QStringLiteral("Task_Name")).toString());
        titles << childText(card, "lb_Title");
    }
    QVERIFY(titles.contains(QStringLiteral("Project 1000")));
    // The set compares whole titles, so "Project 1000" does not count as "Project 1".
    QVERIFY(!titles.contains(QStringLiteral("Project 1")));
    QVERIFY(allCards(ui).size() <= 12);
}

void UiHome::controlsSpeakTheirNameAndPlace()
{
    UiHarness ui(withProjects(1));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // Accessible rectangles are in screen coordinates, so the window's area is mapped to them too
    // before the two are compared.
    const QRect screen(ui.window()->mapToGlobal(QPoint(0, 0)), ui.window()->size());

    // A failed check ends just this lambda: the test is marked as failed, but the remaining
    // controls are still checked.
    const auto check = [&](const QString& name, const QString& spoken) {
        QQuickItem* item = ui.item(name);
        QVERIFY2(item, qPrintable(name));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
        QVERIFY2(face, qPrintable(name));
        QCOMPARE(face->role(), QAccessible::Button);
        QCOMPARE(face->text(QAccessible::Name), spoken);
        const QRect place = face->rect();
        QVERIFY2(!place.isEmpty() && screen.contains(place), qPrintable(name));
    };
    check(QStringLiteral("cmd_menu"), QStringLiteral("Menu"));
    check(QStringLiteral("cmd_plus"), QStringLiteral("New project"));
    check(QStringLiteral("cmd_share"), QStringLiteral("Share"));
    check(QStringLiteral("cmd_ourapps"), QStringLiteral("Our apps"));
    // value(0) gives a null pointer for an empty list, which the next line reports as a failure
    // instead of crashing.
    QQuickItem* card = cards(ui).value(0);
    QVERIFY(card);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(card);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Button);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Project 1"));
    QVERIFY(face->text(QAccessible::Description).contains(QStringLiteral("Task: 1")));

    // Inside the menu, once it has slid in.
    QVERIFY(ui.tap(QStringLiteral("cmd_menu")));
    check(QStringLiteral("cmd_add"), QStringLiteral("Add project"));
    check(QStringLiteral("cmd_settings"), QStringLiteral("Settings"));
    check(QStringLiteral("cmd_about"), QStringLiteral("About"));
}

// A fontSize of 0 leaves the size the app starts with. Measured in 160ths of an inch, the 720x1280
// and 1080x1920 screens are both 360 x 640, while 480x800 at 240 dpi is 320 x 533; that is the
// tightest, so most of the font and language rows use it.
void UiHome::cardLaysItsPartsOutInItsThird_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QString>("language");

    QTest::newRow("720x1280") << QSize(720, 1280) << 320.0 << 0 << QString();
    QTest::newRow("1080x1920") << QSize(1080, 1920) << 480.0 << 0 << QString();
    QTest::newRow("480x800") << QSize(480, 800) << 240.0 << 0 << QString();
    QTest::newRow("480x800, font 30") << QSize(480, 800) << 240.0 << 30 << QString();
    QTest::newRow("480x800, largest font") << QSize(480, 800) << 240.0 << 48 << QString();
    QTest::newRow("720x1280, largest font") << QSize(720, 1280) << 320.0 << 48 << QString();
    QTest::newRow("1080x1920, largest font") << QSize(1080, 1920) << 480.0 << 48 << QString();
    // At the smallest size the parts leave wide gaps in the card's third; none is cut.
    QTest::newRow("480x800, smallest font") << QSize(480, 800) << 240.0 << 10 << QString();
    QTest::newRow("720x1280, smallest font") << QSize(720, 1280) << 320.0 << 10 << QString();
    QTest::newRow("1080x1920, smallest font") << QSize(1080, 1920) << 480.0 << 10 << QString();
    // The longest texts the app ships: German, and Spanish beside it.
    const QString german = QStringLiteral("de");
    QTest::newRow("German, 720x1280") << QSize(720, 1280) << 320.0 << 0 << german;
    QTest::newRow("German, 480x800") << QSize(480, 800) << 240.0 << 0 << german;
    QTest::newRow("German, 480x800, font 30") << QSize(480, 800) << 240.0 << 30 << german;
    QTest::newRow("German, 480x800, largest font") << QSize(480, 800) << 240.0 << 48 << german;
    QTest::newRow("German, 480x800, smallest font") << QSize(480, 800) << 240.0 << 10 << german;
    QTest::newRow("Spanish, 480x800, largest font")
        << QSize(480, 800) << 240.0 << 48 << QStringLiteral("es");
}

void UiHome::cardLaysItsPartsOutInItsThird()
{
    QFETCH(QSize, screen);
    QFETCH(double, dpi);
    QFETCH(int, fontSize);
    QFETCH(QString, language);
    UiOptions options = withProjects(1);
    options.screen = screen;
    options.dpi = dpi;
    options.language = language;
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // The size goes through the running stage, so the card has to lay itself out again after it
    // was first built.
    if (fontSize > 0) {
        ui.services().stage.setFontSize(fontSize);
        ui.settle();
    }
    // Drawing a frame lays the card out for the size its texts have now.
    QVERIFY(!ui.grab().isNull());
    QQuickItem* card = cards(ui).value(0);
    QVERIFY(card);
    auto* frame = card->findChild<QQuickItem*>(QStringLiteral("HiBorder"));
    QVERIFY(frame);
    const QRectF inside = frame->mapRectToScene(frame->boundingRect());

    // The parts of a card with a budget, in reading order.
    const QStringList names{
        "lb_Title",         "lb_Category",        "date_icon",         "lb_date",
        "lb_jobs",          "Done_lb_Progress",   "Done_ProgressBar",  "Time_lb_Progress",
        "Time_ProgressBar", "Budget_lb_Progress", "Budget_ProgressBar"};
    QList<QRectF> places;
    for (const QString& name : names) {
        auto* part = card->findChild<QQuickItem*>(name);
        QVERIFY2(part && part->isVisible(), qPrintable(name));
        const QRectF place = part->mapRectToScene(part->boundingRect());
        QVERIFY2(!place.isEmpty() && inside.contains(place), qPrintable(name));
        // An item without a "truncated" property, such as a progress bar, gives an invalid value
        // that reads as false, so this affects just the parts that report cut text.
        QVERIFY2(!part->property("truncated").toBool(), qPrintable(name));
        // Compares the part with those placed before it, so every pair is checked once. An overlap
        // thinner than one pixel in either direction is let through as rounding; parts that lie
        // apart give an empty rectangle and pass as well.
        for (qsizetype i = 0; i < places.size(); ++i) {
            const QRectF both = places[i].intersected(place);
            QVERIFY2(both.width() < 1 || both.height() < 1,
                     qPrintable(names[i] + QStringLiteral(" overlaps ") + name));
        }
        // Adding one place per name keeps places[i] in step with names[i], which the overlap
        // message relies on. That is why sorting waits until this loop is done.
        places << place;
    }

    // No empty band across the card takes much of its height: its parts share the room.
    std::sort(places.begin(), places.end(),
              [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    // Sweeps down the card, with covered as the lowest edge reached so far. In a frame from 0 to
    // 400 with parts at 10-60, 20-40 and 130-390, the second part leaves covered at 60, the gaps
    // are 10, 70 and 10, and the widest, 70, is below the limit of 80.
    double covered = inside.top();
    double widest = 0;
    for (const QRectF& place : places) {
        widest = std::max(widest, place.top() - covered);
        covered = std::max(covered, place.bottom());
    }
    // The room below the last part counts as a gap too.
    widest = std::max(widest, inside.bottom() - covered);
    if (fontSize != 10)
        QVERIFY2(widest < inside.height() * 0.2, qPrintable(QString::number(widest)));
}

void UiHome::footerButtonsStayWholeAtTheLargestFont_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QStringLiteral("de");
    QTest::newRow("Spanish") << QStringLiteral("es");
}

// Uses the smallest screen with the largest font of these tests, where the two footer buttons have
// the least room for their texts.
void UiHome::footerButtonsStayWholeAtTheLargestFont()
{
    QFETCH(QString, language);
    UiOptions options = withProjects(1);
    options.screen = {480, 800};
    options.dpi = 240;
    options.language = language;
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    ui.services().stage.setFontSize(48);
    QVERIFY(!ui.grab().isNull());
    const QRectF window(QPointF(0, 0), ui.window()->size());
    for (const QString& name : {QStringLiteral("cmd_share"), QStringLiteral("cmd_ourapps")}) {
        QQuickItem* button = ui.item(name);
        QVERIFY2(button, qPrintable(name));
        // implicitWidth is the width the button asks for its content; a smaller width would mean
        // the layout had squeezed it. Half a pixel is allowed for rounding.
        QVERIFY2(button->width() >= button->implicitWidth() - 0.5, qPrintable(name));
        QVERIFY2(window.contains(button->mapRectToScene(button->boundingRect())), qPrintable(name));
    }
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(UiHome)
#include "tst_ui_home.moc"
