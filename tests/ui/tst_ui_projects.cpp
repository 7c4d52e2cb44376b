// The project screen through the real window: its rows, completing with the message box left
// over the home screen, deleting with the three files checked, cancelling, and what a screen
// reader finds.

#include "UiHarness.h"

#include "../screens/projects/ProjectData.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;
using namespace projectdata;

namespace {

// Runs the project screen over a sample store and checks what it shows, what it writes and what it
// tells a screen reader. Every test starts a harness from sampleOptions, some with a changed
// prepare step, and opens a project through openProject. From there the tests work like a user, by
// taps and visible texts, and then compare the records or whole files in the store with what
// should be left. shownRows and textIn read the task rows off the screen.
UiOptions sampleOptions()
{
    UiOptions options;
    // Texts such as "Before 3 days" are counted from this moment, so the clock must be the one the
    // sample's dates were made for.
    options.nowMs = Now;
    options.prepare = [](RecordStore& store) { writeSample(store); };
    return options;
}

// Pushes the screen with the project's data and the window height, from which the rows take their
// size. Events are settled before returning, so the rows can be read at once. The answer is true
// when the push succeeded and Projects really is the active screen.
bool openProject(UiHarness& ui, const QString& id, const QString& name)
{
    const bool pushed = ui.app().pushScreen(QStringLiteral("Projects"),
                                            itemOf(project(id, name), int(ui.window()->height())));
    ui.settle();
    return pushed && ui.app().activeScreenName() == u"Projects";
}

// The task rows on screen, top to bottom.
QList<QQuickItem*> shownRows(UiHarness& ui)
{
    QList<QQuickItem*> rows;
    // A name search can also find rows that are hidden or belong to no window, so these are
    // filtered out.
    for (QObject* object : ui.findAll(QStringLiteral("ProjectsInnerClass0"))) {
        auto* row = qobject_cast<QQuickItem*>(object);
        if (row && row->isVisible() && row->window())
            rows << row;
    }
    // The search promises no order. Sorting by height in the scene makes index 0 the topmost row,
    // which the tests rely on.
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
    });
    return rows;
}

// A missing label gives "<missing>" and not an empty text, so a failed comparison tells the two
// apart. The row itself must not be null.
QString textIn(QQuickItem* row, const char* name)
{
    auto* label = row->findChild<QObject*>(QLatin1String(name));
    return label ? label->property("text").toString() : QStringLiteral("<missing>");
}

} // namespace

// Each slot has its own harness and store, so a project deleted in one test is there again in the
// next.
class UiProjects : public QObject {
    Q_OBJECT
private slots:
    void openProjectShowsItsRows();
    void projectWithoutTasksShowsTheHint();
    void completeLeavesTheMessageOverHome();
    void completedProjectResumes();
    void deleteRemovesProjectTasksAndNotes();
    void cancelChangesNothing();
    void unreadableTasksFileIsShownNotTakenAsEmpty();
    void everyControlIsSpokenAndPlaced();
};

void UiProjects::openProjectShowsItsRows()
{
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openProject(ui, "P1", "Garden"));
    QCOMPARE(ui.text("lb_title"), QStringLiteral("Garden"));
    QVERIFY(ui.isShown("MainList"));
    QVERIFY(!ui.isShown("lb_loading"));

    const QList<QQuickItem*> rows = shownRows(ui);
    // A row takes a quarter of the screen, and the bars need room too, so the fourth may or may
    // not be on screen. Three are required, and however many are shown must carry the first titles
    // in order.
    QVERIFY(rows.size() >= 3);
    const QStringList titles = {"Dig the beds", "Order seeds", "Build a compost heap",
                                "Plant the hedge"};
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(textIn(rows[i], "lb_Title"), titles[i]);
    // A quarter of the screen's height each.
    const double screenHeight = ui.item("Projects")->height();
    QCOMPARE(rows[0]->height(), screenHeight / 4);

    QCOMPARE(textIn(rows[0], "lb_Category"), QStringLiteral("High"));
    QCOMPARE(textIn(rows[0], "Done_lb_Progress"), QStringLiteral("55 %"));
    QVERIFY(textIn(rows[0], "lb_date").startsWith(QStringLiteral("Last Update ")));
    QVERIFY(textIn(rows[0], "lb_date").endsWith(QStringLiteral(" (Before 3 days)")));
    // Row 0 is an open task at full opacity, the reference for the completed one below.
    QCOMPARE(rows[0]->findChild<QQuickItem*>("HiBorder")->opacity(), 1.0);
    // The completed task: half opacity, its completion date in green.
    QCOMPARE(rows[1]->findChild<QQuickItem*>("HiBorder")->opacity(), 0.5);
    QVERIFY(textIn(rows[1], "lb_date").startsWith(QStringLiteral("Completed in ")));
    QCOMPARE(rows[1]->findChild<QObject*>("lb_date")->property("color").value<QColor>(),
             QColor("#449944"));
    // A completed task shows a full bar.
    QCOMPARE(rows[1]->findChild<QObject*>("Done_ProgressBar")->property("value").toDouble(), 100.0);
    QVERIFY(ui.warnings().isEmpty());
}

// P9 has no tasks in the sample, so the list gives way to the hint. The hint stands in lb_loading,
// the label that also carries the read error in the test for an unreadable file; a hidden busy
// indicator shows that loading is over.
void UiProjects::projectWithoutTasksShowsTheHint()
{
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openProject(ui, "P9", "Balcony"));
    QVERIFY(ui.isShown("lb_loading"));
    QCOMPARE(ui.text("lb_loading"), QStringLiteral("Add new tasks through the plus + button"));
    QVERIFY(!ui.isShown("MainList"));
    QVERIFY(!ui.isShown("busyIndicator"));
}

void UiProjects::completeLeavesTheMessageOverHome()
{
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openProject(ui, "P1", "Garden"));
    QCOMPARE(ui.text("Cmd_Complete"), QStringLiteral("Complete"));
    QVERIFY(!ui.isShown("PopComplete"));
    QVERIFY(ui.tap("Cmd_Complete"));
    QVERIFY(ui.isShown("PopComplete"));
    QCOMPARE(ui.item("PopComplete")->x(), 0.0);
    QCOMPARE(ui.text("PopComplete/lb_Complete_note"),
             QStringLiteral("Are you sure you want to complete the project (Garden) ?"));

    // The clock is moved on by 60000 after the screen was opened, so the stored value proves that
    // Done receives the time of confirming.
    ui.clock().fix(Now + 60000);
    QVERIFY(ui.tap("PopComplete/cmd_confirm"));
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
    // The message has to outlive the project screen that caused it: the home screen is already
    // active and the box lies over it.
    QVERIFY(ui.isShown("MsgBox"));
    QCOMPARE(ui.text("MsgBox/lb_title"),
             QStringLiteral("You can change the settings to hide or show completed projects "
                            "through settings window"));
    QCOMPARE(ui.store().GetFieldVal(RecordStore::ProjectsFile, "P1", "Done"),
             QString::number(Now + 60000));
    // Still open after the screen change has settled, until the user dismisses it.
    ui.settle();
    QVERIFY(ui.isShown("MsgBox"));
    QVERIFY(ui.tap("MsgBox/cmd_ok"));
    QVERIFY(!ui.isShown("MsgBox"));
}

void UiProjects::completedProjectResumes()
{
    UiOptions options = sampleOptions();
    // This replaces the prepare step of sampleOptions, so it has to write the sample itself, and
    // before the change, because P1 must exist to be marked. Any Done value other than "0" stands
    // for a completion time; Now - 1000 makes the button read Resume.
    options.prepare = [](RecordStore& store) {
        writeSample(store);
        store.ChangeMainTaskVal("P1", "Done", QString::number(Now - 1000));
    };
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openProject(ui, "P1", "Garden"));
    QCOMPARE(ui.text("Cmd_Complete"), QStringLiteral("Resume"));
    QVERIFY(ui.tap("Cmd_Complete"));
    QCOMPARE(ui.text("PopComplete/lb_Complete_note"),
             QStringLiteral("Are you sure you want to resume the project (Garden) ?"));
    QVERIFY(ui.tap("PopComplete/cmd_confirm"));
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
    // Resuming sets Done back to "0" and, unlike completing, leaves no message behind.
    QVERIFY(!ui.isShown("MsgBox"));
    QCOMPARE(ui.store().GetFieldVal(RecordStore::ProjectsFile, "P1", "Done"), QStringLiteral("0"));
}

void UiProjects::deleteRemovesProjectTasksAndNotes()
{
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openProject(ui, "P1", "Garden"));
    QVERIFY(ui.tap("cmd_delete"));
    QVERIFY(ui.isShown("PopDelete"));
    QCOMPARE(ui.text("PopDelete/lb_Delete_note"),
             QStringLiteral("Are you sure you want to delete the project (Garden) ?"));
    QVERIFY(ui.tap("PopDelete/cmd_confirm"));
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
    QVERIFY(!ui.isShown("MsgBox"));

    // Kitchen's rows, as they were stored, are all that is left.
    QCOMPARE(ui.fileText(RecordStore::ProjectsFile), project("P2", "Kitchen").toRow());
    QCOMPARE(ui.fileText(RecordStore::TasksFile), task("P2", "K1", "Paint the walls", "1").toRow());
    QCOMPARE(ui.fileText(RecordStore::NotesFile), note("102", "K1", "White, matt").toRow());
    // Notes 101 and 103 are gone from the notes file, so their photos and thumbnails must be gone
    // from the disk as well.
    for (const char* photo : {"101.jpg", "101_Small.jpg", "103.jpg", "103_Small.jpg"})
        QVERIFY2(!ui.fileExists(QLatin1String(photo)), photo);
}

void UiProjects::cancelChangesNothing()
{
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // The files are read before the screen opens, so the comparison at the end also covers
    // anything that opening alone might write.
    const QString projects = ui.fileText(RecordStore::ProjectsFile);
    const QString tasks = ui.fileText(RecordStore::TasksFile);
    const QString notes = ui.fileText(RecordStore::NotesFile);
    QVERIFY(openProject(ui, "P1", "Garden"));
    QVERIFY(ui.tap("cmd_delete"));
    QVERIFY(ui.tap("PopDelete/cmd_cancel"));
    QVERIFY(!ui.isShown("PopDelete"));
    QVERIFY(ui.tap("Cmd_Complete"));
    QVERIFY(ui.tap("PopComplete/cmd_cancel"));
    QVERIFY(!ui.isShown("PopComplete"));
    // Cancelling keeps the user on the project screen; leaving it takes the back button.
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Projects"));
    QCOMPARE(ui.fileText(RecordStore::ProjectsFile), projects);
    QCOMPARE(ui.fileText(RecordStore::TasksFile), tasks);
    QCOMPARE(ui.fileText(RecordStore::NotesFile), notes);
    QVERIFY(ui.tap("cmd_back"));
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
}

void UiProjects::unreadableTasksFileIsShownNotTakenAsEmpty()
{
    UiOptions options = sampleOptions();
    options.prepare = [](RecordStore& store) {
        writeSample(store);
        // A folder in place of the file makes the path exist while reading it fails, which is
        // different from a missing or empty file. mkpath creates the folder along with the one
        // inside it.
        QFile::remove(store.pathOf(RecordStore::TasksFile));
        QDir().mkpath(store.pathOf(RecordStore::TasksFile) + QStringLiteral("/inside"));
    };
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    const QString projects = ui.fileText(RecordStore::ProjectsFile);
    QVERIFY(openProject(ui, "P1", "Garden"));
    // The message may come after openProject has returned, so it is waited for.
    QVERIFY(ui.waitFor([&] { return ui.isShown("MsgBox"); }));
    QVERIFY(
        ui.text("MsgBox/lb_title").startsWith(QStringLiteral("Could not read subtaskdata.dat")));
    // The label repeats the error instead of the hint to add tasks, which would claim that the
    // project is empty. It remains after the box is dismissed.
    QVERIFY(ui.text("lb_loading").startsWith(QStringLiteral("Could not read subtaskdata.dat")));
    QVERIFY(ui.tap("MsgBox/cmd_ok"));
    // Nothing can be completed or deleted while the tasks are unknown.
    QVERIFY(!ui.tap("Cmd_Complete"));
    QVERIFY(!ui.tap("cmd_delete"));
    QCOMPARE(ui.fileText(RecordStore::ProjectsFile), projects);
}

void UiProjects::everyControlIsSpokenAndPlaced()
{
    UiHarness ui(sampleOptions());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openProject(ui, "P1", "Garden"));
    // The window in screen coordinates, to match the rectangles accessibility reports.
    const QRect window(ui.window()->mapToGlobal(QPoint(0, 0)), ui.window()->size());

    // Checks one control: found, known to accessibility, a button, named as expected and lying
    // wholly inside the window. The name is compared by its beginning, because a row's name goes
    // on after the progress. A failed check leaves this lambda, and its message says which control
    // it was.
    const auto check = [&](QQuickItem* item, const QString& what, const QString& name) {
        QVERIFY2(item, qPrintable(what));
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(item);
        QVERIFY2(a11y && a11y->isValid(), qPrintable(what));
        QVERIFY2(a11y->role() == QAccessible::Button, qPrintable(what));
        QVERIFY2(a11y->text(QAccessible::Name).startsWith(name),
                 qPrintable(what + ": " + a11y->text(QAccessible::Name)));
        const QRect place = a11y->rect();
        QVERIFY2(!place.isEmpty() && window.contains(place),
                 qPrintable(what + QStringLiteral(" at %1,%2 %3x%4")
                                       .arg(place.x())
                                       .arg(place.y())
                                       .arg(place.width())
                                       .arg(place.height())));
    };
    check(ui.item("cmd_back"), "back", "Back");
    check(ui.item("cmd_plus"), "plus", "Add tasks");
    check(ui.item("Cmd_Complete"), "complete", "Complete");
    check(ui.item("cmd_edit"), "edit", "Edit");
    check(ui.item("cmd_delete"), "delete", "Delete");
    // value(0) gives a null pointer for an empty list, so a missing row fails inside check instead
    // of reading past the end.
    check(shownRows(ui).value(0), "first row", "Dig the beds, High, 55 %, ");

    // The pop-up's buttons can be checked once it is open. The first is cancelled before
    // cmd_delete is tapped, so that it no longer covers the screen.
    QVERIFY(ui.tap("Cmd_Complete"));
    check(ui.item("PopComplete/cmd_confirm"), "complete confirm", "Complete");
    check(ui.item("PopComplete/cmd_cancel"), "complete cancel", "Cancel");
    QVERIFY(ui.tap("PopComplete/cmd_cancel"));
    QVERIFY(ui.tap("cmd_delete"));
    check(ui.item("PopDelete/cmd_confirm"), "delete confirm", "Delete");
    check(ui.item("PopDelete/cmd_cancel"), "delete cancel", "Cancel");
}

QTEST_MAIN(UiProjects)
#include "tst_ui_projects.moc"
