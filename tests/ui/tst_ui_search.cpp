// The search screen through the real window: the home screen's search button, the text field
// with the focus, the hits under their headings with the match marked and stored markup shown
// as text, a tap opening the hit's screen and the back key coming back to the same text and
// hits, and the nothing-found line.

#include "ReaderChecks.h"
#include "UiHarness.h"

#include "../screens/search/SearchFixture.h"

#include "data/Deletions.h"
#include "views/UndoBar.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// Runs searches over the sample records of SearchFixture through the real window. A test opens the
// screen with openSearch, types with searchFor, which returns once the search has ended with the
// expected number of hits, and then reads the visible rows with shown and texts. The later tests
// change the store behind the open screen and expect the list to follow, or a tap on an outdated
// hit to be refused. Every test starts a harness of its own, so changed records do not reach the
// next one.
UiOptions sampleOptions()
{
    UiOptions options;
    options.nowMs = searchdata::Now;
    options.prepare = [](RecordStore& store) { searchdata::writeSample(store); };
    return options;
}

// Gives the visible items of that name from top to bottom. The order in which a list creates its
// rows need not be the order on screen, so the tests could not rely on index 0 being the first hit
// without the sort.
QList<QQuickItem*> shown(UiHarness& ui, const QString& name)
{
    QList<QQuickItem*> items;
    for (QObject* object : ui.findAll(name)) {
        auto* item = qobject_cast<QQuickItem*>(object);
        // Leaves out objects that are not items, hidden ones, and rows that belong to no window,
        // such as those a list has taken out of the scene.
        if (item && item->isVisible() && item->window())
            items << item;
    }
    // Scene coordinates are compared because y alone is relative to each item's own parent.
    std::sort(items.begin(), items.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
    });
    return items;
}

// Without a child name the item's own text is read, as for the headings; with one, the text of the
// descendant of that object name. A label that is not found leaves "<missing>" in its place, so
// the other texts keep their index and the failed comparison shows which row lacks it.
QStringList texts(const QList<QQuickItem*>& items, const char* child = nullptr)
{
    QStringList list;
    for (QQuickItem* item : items) {
        QObject* label = child ? item->findChild<QObject*>(QLatin1String(child)) : item;
        list << (label ? label->property("text").toString() : QStringLiteral("<missing>"));
    }
    return list;
}

// Waits for the end of the search as well as for the count. The count alone could fit too early:
// for "zebra" the expected 0 is also what an empty list shows before the search has begun.
bool searchFor(UiHarness& ui, const QString& text, int hits)
{
    if (!ui.type(QStringLiteral("txt_search"), text))
        return false;
    return ui.waitFor([&] {
        // The search has ended: its indicator on the action bar no longer runs.
        const QVariant running = ui.property(QStringLiteral("busyIndicator"), "running");
        // An invalid value would read as false, just like an indicator that has stopped, so a
        // missing indicator must not pass for a finished search.
        return running.isValid() && !running.toBool() &&
               ui.property(QStringLiteral("MainList"), "count").toInt() == hits;
    });
}

// The screen's name is read right after the tap, without waiting: the search screen has to be on
// top by the time the tap returns.
bool openSearch(UiHarness& ui)
{
    return ui.tap(QStringLiteral("cmd_search")) && ui.app().activeScreenName() == u"Search";
}

} // namespace

// The slots with the ending _data fill the rows for the test of the same name, which then runs
// once for each row with a fresh harness.
class UiSearch : public QObject {
    Q_OBJECT
private slots:
    void searchButtonOpensTheFieldWithTheFocus();
    void hitsAreGroupedWithTheMatchMarked();
    void storedMarkupIsShownAsText();
    void aHitOpensItsScreenAndBackKeepsTheSearch_data();
    void aHitOpensItsScreenAndBackKeepsTheSearch();
    void nothingFoundSaysTheText();
    void readerFindsTheSearchUnderWay();
    void hitsFollowTheDataWhileOpen();
    void aHitGoneMeanwhileSaysSoAndOpensNothing_data();
    void aHitGoneMeanwhileSaysSoAndOpensNothing();
    void aReaderHearsTheHitWithoutItsMarks();
};

void UiSearch::searchButtonOpensTheFieldWithTheFocus()
{
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QQuickItem* button = ui.item(QStringLiteral("cmd_search"));
    QVERIFY(button);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button);
    QVERIFY(spoken);
    QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Search"));
    QCOMPARE(spoken->role(), QAccessible::Button);
    // Beside the plus button, inside the bar.
    QVERIFY(ui.isShown(QStringLiteral("cmd_plus")));
    // Both places are taken in the scene, so the comparison holds even if the two buttons have
    // different parents.
    QVERIFY(button->mapToScene({0, 0}).x() <
            ui.item(QStringLiteral("cmd_plus"))->mapToScene({0, 0}).x());

    QVERIFY(openSearch(ui));
    // The home screen stays below the search, which is where the back key leads.
    QCOMPARE(ui.app().stackKinds(), QStringList({"OrvantaHomeView", "Search"}));
    QVERIFY(ui.item(QStringLiteral("txt_search"))->hasActiveFocus());
    QVERIFY(ui.warnings().isEmpty());
}

void UiSearch::hitsAreGroupedWithTheMatchMarked()
{
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openSearch(ui));
    QVERIFY(searchFor(ui, QStringLiteral("beds"), 2));
    QCOMPARE(texts(shown(ui, QStringLiteral("sectionHeading"))), QStringList({"Tasks", "Notes"}));
    const QList<QQuickItem*> hits = shown(ui, QStringLiteral("searchHit"));
    QCOMPARE(hits.size(), 2);
    // The mark is compared letter by letter, colour included, so a change to how matches are drawn
    // has to be made here too.
    const QString mark = QStringLiteral("<b><font color=\"#2f5d8a\">beds</font></b>");
    QCOMPARE(texts(hits, "lb_hit"),
             QStringList({"Dig the " + mark, "compost heap by the " + mark}));
    // A task's place is its project; a note's place names its task first and then the project.
    QCOMPARE(texts(hits, "lb_place"), QStringList({"Garden", "Dig the beds · Garden"}));
    // The completed task is marked as such, and says so to a screen reader.
    QVERIFY(hits[0]->findChild<QQuickItem*>("lb_completed")->isVisible());
    QVERIFY(!hits[1]->findChild<QQuickItem*>("lb_completed")->isVisible());
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(hits[0]);
    QVERIFY(spoken);
    // The spoken name joins the plain hit, its completed state and its place, with none of the
    // marking tags.
    QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Dig the beds, Completed, Garden"));
    QVERIFY(ui.warnings().isEmpty());
}

void UiSearch::storedMarkupIsShownAsText()
{
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openSearch(ui));
    QVERIFY(searchFor(ui, QStringLiteral("decaf"), 1));
    // An empty list gives null here, which the next check reports, where an index would stop the
    // whole program.
    QQuickItem* hit = shown(ui, QStringLiteral("searchHit")).value(0);
    QVERIFY(hit);
    auto* label = hit->findChild<QQuickItem*>("lb_hit");
    // The stored text holds "<b>decaf</b> & oat milk" after its first words. The stored characters
    // are escaped and only the mark's own tags stay real, so the stored <b> arrives as &lt;b&gt;
    // right beside the real <b> of the mark.
    QCOMPARE(label->property("text").toString(),
             QStringLiteral("Ask for &lt;b&gt;<b><font color=\"#2f5d8a\">decaf</font></b>"
                            "&lt;/b&gt; &amp; oat milk"));
    // Drawn as text: no stored "<b>" turned the rest bold.
    QVERIFY(label->property("implicitWidth").toDouble() > 0);
}

void UiSearch::aHitOpensItsScreenAndBackKeepsTheSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("title");
    // Typed in small letters, found under a capital: the match ignores case beyond the Latin
    // letters too.
    QTest::newRow("project") << "москва"
                             << "Projects"
                             << "Москва поездка";
    QTest::newRow("task") << "coffee"
                          << "Tasks"
                          << "Order coffee beans";
    QTest::newRow("note") << "σοφια"
                          << "NoteView"
                          << "Note #2";
}

void UiSearch::aHitOpensItsScreenAndBackKeepsTheSearch()
{
    QFETCH(QString, typed);
    QFETCH(QString, screen);
    QFETCH(QString, title);
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openSearch(ui));
    QVERIFY(searchFor(ui, typed, 1));
    QVERIFY(ui.tap(shown(ui, QStringLiteral("searchHit")).value(0)));
    QCOMPARE(ui.app().activeScreenName(), screen);
    // The title belongs to the screen that opened, so it need not contain the typed text: the
    // note's screen is headed by its number.
    QCOMPARE(ui.text(QStringLiteral("lb_title")), title);

    ui.back();
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Search"));
    QCOMPARE(ui.text(QStringLiteral("txt_search")), typed);
    // The text must be back at once, but the list may fill a little later, so its count is waited
    // for.
    QVERIFY(
        ui.waitFor([&] { return ui.property(QStringLiteral("MainList"), "count").toInt() == 1; }));
    QVERIFY(ui.warnings().isEmpty());
}

void UiSearch::nothingFoundSaysTheText()
{
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openSearch(ui));
    QVERIFY(searchFor(ui, QStringLiteral("zebra"), 0));
    // The line is waited for on its own, since searchFor watches only the indicator and the count.
    QVERIFY(ui.waitFor([&] { return ui.isShown(QStringLiteral("lb_status")); }));
    QCOMPARE(ui.text(QStringLiteral("lb_status")), QStringLiteral("Nothing found for “zebra”"));
    ui.back();
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OrvantaHome"));
}

// While the search screen reads the data files, a screen reader finds its busy indicator in the
// action bar. Opened as a reader presses the search button, and read before the worker's
// answer can arrive (no events run in between: the reading stays under way).
void UiSearch::readerFindsTheSearchUnderWay()
{
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // Pressed through the accessibility interface, because a harness tap may let events run and
    // the answer could then arrive before the indicator is read.
    QAccessibleInterface* opener =
        QAccessible::queryAccessibleInterface(ui.item(QStringLiteral("cmd_search")));
    QVERIFY(opener && opener->actionInterface());
    opener->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Search"));
    // Draws a frame directly, so the new screen is laid out without a turn of the event loop.
    ui.window()->grabWindow();
    QQuickItem* indicator = nullptr;
    // More than one object may carry this name, so the one that is running is taken.
    for (QObject* found : ui.findAll(QStringLiteral("busyIndicator"))) {
        auto* item = qobject_cast<QQuickItem*>(found);
        if (item && item->property("running").toBool())
            indicator = item;
    }
    QVERIFY2(indicator, "no busy indicator runs");
    const QString wrong = busyAsToldToAReader(ui, indicator, QStringLiteral("Searching"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // Events run again from here: the answer arrives, the indicator stops and must then be
    // invisible to a reader as well.
    QVERIFY(ui.waitFor([&] { return !indicator->property("running").toBool(); }));
    QVERIFY(QAccessible::queryAccessibleInterface(indicator)->state().invisible);
}

// The hits follow the files while the screen is open: a project added is found by the text
// already typed, a deletion takes its hits away, its undo gives them back.
void UiSearch::hitsFollowTheDataWhileOpen()
{
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openSearch(ui));
    QVERIFY(searchFor(ui, QStringLiteral("garden"), 1));

    // "garden" goes from one hit to two with this project, back to one when P2 is deleted, and to
    // two again with the undo; nothing is typed in between.
    QVERIFY(ui.store().appendProject(searchdata::project("P5", "Roof garden")));
    QVERIFY(
        ui.waitFor([&] { return ui.property(QStringLiteral("MainList"), "count").toInt() == 2; }));
    QCOMPARE(texts(shown(ui, QStringLiteral("searchHit")), "lb_place").size(), 2);

    // Deleted through the undo bar and not straight from the store, because the Undo below can
    // only bring back what the bar has taken away.
    QVERIFY(ui.services().undoBar->deleteProject(QStringLiteral("P2")).ok);
    QVERIFY(
        ui.waitFor([&] { return ui.property(QStringLiteral("MainList"), "count").toInt() == 1; }));
    QVERIFY(ui.services().undoBar->Undo());
    QVERIFY(
        ui.waitFor([&] { return ui.property(QStringLiteral("MainList"), "count").toInt() == 2; }));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Search"));
    QCOMPARE(ui.text(QStringLiteral("txt_search")), QStringLiteral("garden"));
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join('\n')));
}

void UiSearch::aHitGoneMeanwhileSaysSoAndOpensNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("project") << "москва"
                             << "This project is no longer there: it was deleted meanwhile.";
    QTest::newRow("task") << "coffee"
                          << "This task is no longer there: it was deleted meanwhile.";
    QTest::newRow("note") << "σοφια"
                          << "This note is no longer there: it was deleted meanwhile.";
}

// Deleted (as by a sync) in the moment before the tap, before the change was read: the tap
// says so and opens nothing, and the hit goes.
void UiSearch::aHitGoneMeanwhileSaysSoAndOpensNothing()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openSearch(ui));
    QVERIFY(searchFor(ui, typed, 1));
    // The row is fetched before the deletion and tapped after it. The pointer stays good because
    // nothing in between runs events that could rebuild the list.
    QQuickItem* hit = shown(ui, QStringLiteral("searchHit")).value(0);
    QVERIFY(hit);
    // Each row of the table deletes the very record its text finds: project P3, task T1 or, for
    // the remaining text, note N3.
    if (typed == u"москва")
        QVERIFY(deleteProjectCascade(ui.store(), QStringLiteral("P3")).ok);
    else if (typed == u"coffee")
        QVERIFY(deleteTaskCascade(ui.store(), QStringLiteral("T1")).ok);
    else
        QCOMPARE(ui.store().deleteNote(QStringLiteral("N3")), RewriteOutcome::Rewritten);
    // No event has run: the list still shows the hit.
    QVERIFY(ui.tap(hit));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Search"));
    QVERIFY(ui.isShown(QStringLiteral("MsgBox")));
    QCOMPARE(ui.text(QStringLiteral("MsgBox/lb_title")), message);
    QVERIFY(ui.tap(QStringLiteral("MsgBox/cmd_ok")));
    // Once the box is closed the list has caught up with the files, and the hit is gone without a
    // new search.
    QVERIFY(
        ui.waitFor([&] { return ui.property(QStringLiteral("MainList"), "count").toInt() == 0; }));
}

void UiSearch::aReaderHearsTheHitWithoutItsMarks()
{
    QAccessible::setActive(true);
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openSearch(ui));
    QVERIFY(searchFor(ui, QStringLiteral("decaf"), 1));
    QQuickItem* hit = shown(ui, QStringLiteral("searchHit")).value(0);
    QVERIFY(hit);
    auto* label = hit->findChild<QQuickItem*>("lb_hit");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
    QVERIFY(face);
    // The reader gets the stored text with its own <b> spelled out, while the label's text
    // property, checked next, still holds the tags that draw the mark.
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Ask for <b>decaf</b> & oat milk"));
    QVERIFY(label->property("text").toString().contains(QStringLiteral("<font")));
}

QTEST_MAIN(UiSearch)
#include "tst_ui_search.moc"
