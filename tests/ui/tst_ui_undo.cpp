// Undoing a deletion through the real window: a project, a task and a note deleted on their
// screens, the bar at the foot saying what went, its Undo button spoken and reachable, and a
// tap on it giving back every data and photo file byte for byte, shown again on the screen;
// the bar's time running out leaves the deletion.

#include "UiHarness.h"

#include "../screens/projects/ProjectData.h"
#include "DataSnapshot.h"

#include "Windows/NoteListModel.h"
#include "Windows/TaskListModel.h"
#include "data/Trash.h"
#include "views/UndoBar.h"

#include <QAccessible>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;
using namespace projectdata;

namespace {

// Deletes things through the app's own buttons and compares snapshots of the data folder around
// each step, so a test passes on the files on disk as well as on what the screen shows. Each test
// builds its own window from the same prepared sample, and no state passes between tests. A
// baseline snapshot has to be taken after start and before the first deletion; deleteOnScreen then
// opens an item and confirms its removal. The tests go on from there by tapping Undo or firing the
// bar's timer, and snapshot again.
UiOptions sampleOptions()
{
    UiOptions options;
    options.nowMs = Now;
    options.prepare = [](RecordStore& store) {
        writeSample(store);
        store.ChangeSubTaskVal("T3", "Progress", "30");
    };
    return options;
}

// Opens the item's screen and deletes it, confirmed, by its buttons.
bool deleteOnScreen(UiHarness& ui, const QString& kind)
{
    const int height = int(ui.window()->height());
    if (kind == u"project") {
        ui.app().pushScreen("Projects", itemOf(project("P1", "Garden"), height));
        ui.settle();
        return ui.tap("cmd_delete") && ui.tap("PopDelete/cmd_confirm");
    }
    // The project's screen is pushed first so that it lies under the task's: deleting the task
    // then lands on Projects, as the task row's backOn expects. The first stored task has to be
    // the one its message names.
    if (kind == u"task") {
        ui.app().pushScreen("Projects", itemOf(project("P1", "Garden"), height));
        ui.settle();
        ui.app().pushScreen("Tasks", TaskListModel::itemOf(ui.store().tasks().first(), height));
        ui.settle();
        return ui.tap("cmd_delete") && ui.tap("cmd_deleteConfirm");
    }
    NoteRecord tomatoes;
    // Keeps the last note whose id matches; with no match the record stays default-built and the
    // screen would open on an empty note.
    for (const NoteRecord& n : ui.store().notes())
        tomatoes = n.Note_ID == u"103" ? n : tomatoes;
    ui.app().pushScreen("NoteView",
                        NoteItem::of(tomatoes, 1, height, ui.window()->width()).toMap());
    ui.settle();
    return ui.tap("cmd_delete") && ui.tap("cmd_confirm");
}

// Whether a screen reader walking the window's tree from its root meets the interface.
bool reachable(QAccessibleInterface* from, QAccessibleInterface* wanted, int depth = 0)
{
    if (!from || depth > 64)
        return false;
    if (from == wanted)
        return true;
    for (int i = 0; i < from->childCount(); ++i) {
        if (reachable(from->child(i), wanted, depth + 1))
            return true;
    }
    return false;
}

} // namespace

class UiUndo : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so accessibility is already on when each
    // window is built.
    void initTestCase() { QAccessible::setActive(true); }
    void undoGivesEveryFileBack_data();
    void undoGivesEveryFileBack();
    void theBarsTimeLeavesTheDeletion();
    void aChainOfThreeComesBackNewestFirst();
};

// Qt Test pairs this with the test of the same name and runs that once per row. backOn is the
// screen that lay under the deleted item, and photo is a file that must be gone after the
// deletion.
void UiUndo::undoGivesEveryFileBack_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("backOn");
    QTest::addColumn<QString>("photo");
    QTest::newRow("project") << "project"
                             << "Project “Garden” deleted"
                             << "OrvantaHome"
                             << "101.jpg";
    QTest::newRow("task") << "task"
                          << "Task “Dig the beds” deleted"
                          << "Projects"
                          << "101_Small.jpg";
    QTest::newRow("note") << "note"
                          << "Note “Tomatoes and beans” deleted"
                          << "OrvantaHome"
                          << "103.jpg";
}

void UiUndo::undoGivesEveryFileBack()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, backOn);
    QFETCH(QString, photo);
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // Taken once the sample is laid and before anything is deleted, so it is the state Undo must
    // reproduce.
    const QMap<QString, QByteArray> before = snapshot(ui.dataDir());
    QVERIFY(!ui.isShown("undoBar"));

    QVERIFY(deleteOnScreen(ui, kind));
    QCOMPARE(ui.app().activeScreenName(), backOn);
    QVERIFY(!ui.fileExists(photo));
    QVERIFY(ui.isShown("undoBar"));
    QCOMPARE(ui.text("lb_undo"), message);
    // At the foot of the window.
    QQuickItem* bar = ui.item("undoBar");
    // Maps the bar's lower edge, not its top, to window coordinates; y grows downwards, so it must
    // equal the window's height.
    QCOMPARE(bar->mapToScene({0, bar->height()}).y(), double(ui.window()->height()));

    // Announced: an alert named by the message, and its button spoken and reachable.
    QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(alert);
    QCOMPARE(alert->role(), QAccessible::AlertMessage);
    QCOMPARE(alert->text(QAccessible::Name), message);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(ui.item("cmd_undo"));
    QVERIFY(button);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Undo"));
    // Querying the button directly would succeed even if it hung outside the tree, so the walk
    // starts at the window.
    QVERIFY(reachable(QAccessible::queryAccessibleInterface(ui.window()), button));

    QVERIFY(ui.tap("cmd_undo"));
    QVERIFY(!ui.isShown("undoBar"));
    QCOMPARE(snapshot(ui.dataDir()), before);
    // With its only deletion undone, the trash has nothing left to hold and its folder must go
    // too.
    QVERIFY(!QFileInfo::exists(ui.filePath(Trash::Folder)));
    QVERIFY(!ui.isShown("MsgBox"));
    // The screen shows what came back.
    QCOMPARE(ui.app().activeScreenName(), backOn);
    // Home lists 2 rows when everything is back, against 1 while the project is deleted; the
    // project's own list shows 4 with its task restored.
    if (backOn == u"OrvantaHome")
        QCOMPARE(ui.property("MainList", "count").toInt(), 2);
    else
        QCOMPARE(ui.property("MainList", "count").toInt(), 4);
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join('\n')));
}

void UiUndo::theBarsTimeLeavesTheDeletion()
{
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // Accessibility is on for the whole run, so the bar is told outright that no screen reader is
    // listening.
    ui.services().undoBar->setScreenReaderProbe([] { return false; });
    QVERIFY(deleteOnScreen(ui, "project"));
    // Taken after the deletion and before the timer fires, to show that running out of time
    // changes none of the compared files.
    const QMap<QString, QByteArray> deleted = snapshot(ui.dataDir());
    QVERIFY(ui.isShown("undoBar"));
    // Fires the timer at once instead of waiting out the bar's real time.
    QVERIFY(ui.fireTimer("undoTimer"));
    QVERIFY(!ui.isShown("undoBar"));
    QVERIFY(!QFileInfo::exists(ui.filePath(Trash::Folder)));
    QCOMPARE(snapshot(ui.dataDir()), deleted);
    QCOMPARE(ui.property("MainList", "count").toInt(), 1);
}

void UiUndo::aChainOfThreeComesBackNewestFirst()
{
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    const int height = int(ui.window()->height());
    // Index 0 holds everything, 1 lacks the note, and 2 lacks the note and the task. The state
    // after the project goes is not kept, since no undo leads to it.
    QList<QMap<QString, QByteArray>> states{snapshot(ui.dataDir())};

    // The project, its first task, the task's photo note; the note goes first, then the task
    // it was on, then the project, each on its own screen.
    ui.app().pushScreen("Projects", itemOf(project("P1", "Garden"), height));
    ui.settle();
    TaskRecord dig;
    for (const TaskRecord& t : ui.store().tasks())
        dig = t.Task_ID == u"T1" ? t : dig;
    ui.app().pushScreen("Tasks", TaskListModel::itemOf(dig, height));
    ui.settle();
    NoteRecord clay;
    for (const NoteRecord& n : ui.store().notes())
        clay = n.Note_ID == u"101" ? n : clay;
    ui.app().pushScreen("NoteView", NoteItem::of(clay, 1, height, ui.window()->width()).toMap());
    ui.settle();
    QVERIFY(ui.tap("cmd_delete") && ui.tap("cmd_confirm"));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Tasks"));
    QCOMPARE(ui.text("lb_undo"), QStringLiteral("Note “Soil is heavy clay” deleted"));
    states.append(snapshot(ui.dataDir()));

    QVERIFY(ui.tap("cmd_delete") && ui.tap("cmd_deleteConfirm"));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Projects"));
    // A single deletion is named in the bar; from the second on it gives only the number waiting
    // to be undone.
    QCOMPARE(ui.text("lb_undo"), QStringLiteral("2 items deleted"));
    states.append(snapshot(ui.dataDir()));
    // The bar lifts the screen's bottom bar: its buttons stay above it, and reachable.
    QQuickItem* bar = ui.item("undoBar");
    QQuickItem* remove = ui.item("cmd_delete");
    QVERIFY(bar && remove);
    // The button's lower edge may pass the bar's upper edge by half a pixel at most, which allows
    // for rounding.
    QVERIFY2(remove->mapToScene({0, remove->height()}).y() <= bar->mapToScene({0, 0}).y() + 0.5,
             "the undo bar covers the screen's buttons");

    QVERIFY(ui.tap("cmd_delete") && ui.tap("PopDelete/cmd_confirm"));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OrvantaHome"));
    QCOMPARE(ui.text("lb_undo"), QStringLiteral("3 items deleted"));
    QCOMPARE(QAccessible::queryAccessibleInterface(ui.item("undoBar"))->text(QAccessible::Name),
             QStringLiteral("3 items deleted"));
    QVERIFY(!ui.fileExists("101.jpg"));

    // The bar's text after the first and second undo: two deletions remain, then only the note,
    // which is named again.
    const QStringList after{"2 items deleted", "Note “Soil is heavy clay” deleted"};
    for (int step = 0; step < 3; ++step) {
        QVERIFY(ui.tap("cmd_undo"));
        // Undo runs backwards through the states: step 0 must give states 2 (project back), step 1
        // states 1 (task back), step 2 states 0 (note back).
        QCOMPARE(snapshot(ui.dataDir()), states.at(2 - step));
        QCOMPARE(ui.isShown("undoBar"), step < 2);
        // After the third undo the bar is gone and the list has no third text, so reading it would
        // run past the end.
        if (step < 2)
            QCOMPARE(ui.text("lb_undo"), after.at(step));
    }
    QVERIFY(!QFileInfo::exists(ui.filePath(Trash::Folder)));
    QVERIFY(!ui.isShown("MsgBox"));
    QCOMPARE(ui.property("MainList", "count").toInt(), 2);
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join('\n')));
}

QTEST_MAIN(UiUndo)
#include "tst_ui_undo.moc"
