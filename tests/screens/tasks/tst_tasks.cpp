// The task screen's logic: sizes, saving progress and expenses, the back button, the step
// calculator, rename, complete, resume and delete, and unreadable or unwritable files.

#include "ScreenFixture.h"

#include "Windows/Tasks.h"
#include "data/RowText.h"

#include <QFileInfo>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// A task screen standing on a projects screen, with a second task in the store to show that a
// change reaches only the one that is open.
struct TaskScreen {
    ScreenFixture f;
    std::unique_ptr<Tasks> screen;

    // A budget other than 0 is the default because the expenses row is shown only with one.
    explicit TaskScreen(const QString& budget = QStringLiteral("500"),
                        const TaskRecord& task = taskRecord(Project, Task))
    {
        // The budget goes both into the file and into the item of the projects screen below, so
        // the two sources agree.
        f.store.appendProject(projectRecord(Project, budget));
        f.store.appendTasks({task, taskRecord(Project, Other, QStringLiteral("Sow"))});
        f.app->pushScreen(QStringLiteral("Projects"), itemOf(projectRecord(Project, budget)));
        screen = f.attach<Tasks>(QStringLiteral("Tasks"), itemOf(task));
        // The height is set before initApp, so the sizes checked later belong to a screen that
        // knew it from the start.
        screen->setScreenHeight(1152);
        screen->initApp();
    }
    // Reads the task back through the store, not from the screen, so the tests see what was really
    // saved. An unknown id gives an empty record, which then fails the comparison.
    TaskRecord stored(const QString& id = Task) const
    {
        for (const TaskRecord& t : f.store.tasks()) {
            if (t.Task_ID == id)
                return t;
        }
        return {};
    }
    // The projects screen lies directly below, so finding it on top means that the task screen has
    // closed.
    bool popped() const { return f.app->stackKinds().last() == QStringLiteral("Projects"); }
};

} // namespace

// Each slot builds a fresh screen and store, so the tests can run alone or in any order. Slots
// ending in _data supply the rows for the test they are named after.
class TaskScreenLogic : public QObject {
    Q_OBJECT
private slots:
    void buildsFromTheItemAndTheFiles();
    void expensesRowNeedsABudget_data();
    void expensesRowNeedsABudget();
    void savingProgressAndExpenses();
    void backIsRefusedWhileAValueIsUnsaved_data();
    void backIsRefusedWhileAValueIsUnsaved();
    void calculator_data();
    void calculator();
    void calculatorOpensAtZero();
    void renameKeepsTheFirstNameForTheVisit();
    void emptyRenameChangesNothing();
    void completeStoresTimeAndFullProgress();
    void resumeStoresZeroAndNinety();
    void deleteRemovesTheTaskAndOnlyItsNotes();
    void unreadableFilesAreReportedAndKept();
};

void TaskScreenLogic::buildsFromTheItemAndTheFiles()
{
    // The list item says open; the file says completed, and the file wins.
    TaskRecord task = taskRecord(Project, Task);
    TaskScreen s(QStringLiteral("500"), task);
    QCOMPARE(s.screen->taskName(), QStringLiteral("Dig"));
    QCOMPARE(s.screen->titleText(), QStringLiteral("Dig"));
    QCOMPARE(s.screen->progressValue(), 40);
    QCOMPARE(s.screen->paddingSize(), 11);
    QCOMPARE(s.screen->appHeight(), 1280);
    QCOMPARE(s.screen->appWidth(), 720.0);
    QCOMPARE(s.screen->spinnerMaxSize(), 116);
    // Both save buttons start out off: filling the fields from the stored values does not count as
    // a change.
    QVERIFY(!s.screen->saveEnabled());
    QVERIFY(!s.screen->expensesSaveEnabled());
    QVERIFY(!s.screen->busy());
    QCOMPARE(s.screen->completeCaption(), QStringLiteral("Complete"));

    // Done is changed in the file only. The item handed to the second screen still says the task
    // is open, so a Done of 17 can come from nowhere but the file.
    QVERIFY(s.f.store.ChangeSubTaskVal(Task, QStringLiteral("Done"), QStringLiteral("17")));
    Tasks again;
    again.setDataObject(itemOf(task));
    s.f.hand(again);
    again.initApp();
    QCOMPARE(again.taskIsDone(), QStringLiteral("17"));
    // The caption depends only on whether Done is "0". Anything else is taken as the time of
    // completion, here 17, and offers to resume.
    QCOMPARE(again.completeCaption(), QStringLiteral("Resume"));
    QVERIFY(s.f.messages.isEmpty());
}

void TaskScreenLogic::expensesRowNeedsABudget_data()
{
    QTest::addColumn<QString>("budget");
    QTest::addColumn<QString>("expenses");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");

    QTest::newRow("budget 500") << "500"
                                << "120" << true << "120";
    // Amounts are shown as whole numbers cut toward zero, so 12.7 gives 12 and not 13. Text that
    // is no number gives 0.
    QTest::newRow("stored with a fraction") << "500"
                                            << "12.7" << true << "12";
    QTest::newRow("no number stored") << "500"
                                      << "abc" << true << "0";
    // Without a budget the text stays empty too, although 120 is stored. A missing budget is
    // treated like a budget of 0.
    QTest::newRow("budget 0") << "0"
                              << "120" << false << "";
    QTest::newRow("no budget field") << ""
                                     << "120" << false << "";
}

void TaskScreenLogic::expensesRowNeedsABudget()
{
    QFETCH(QString, budget);
    QFETCH(QString, expenses);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    TaskRecord task = taskRecord(Project, Task);
    // The amount has to be in the record before the screen is built, because the constructor
    // stores the task and initApp reads it.
    task.Expenses = expenses;
    TaskScreen s(budget, task);
    QCOMPARE(s.screen->expensesVisible(), shown);
    QCOMPARE(s.screen->expensesText(), text);
}

void TaskScreenLogic::savingProgressAndExpenses()
{
    TaskScreen s;
    // The clock is moved on by five seconds, so the time of the save can be told from the one the
    // task was created with.
    s.f.clock.fix(Now + 5000);
    s.screen->setProgressValue(65);
    // This call, made at the end of a drag, is what marks the progress as unsaved.
    s.screen->OnChange_Slider_change();
    QVERIFY(s.screen->saveEnabled());
    s.screen->SaveProgress();
    QVERIFY(!s.screen->saveEnabled());
    QCOMPARE(s.stored().Progress, QStringLiteral("65"));
    QCOMPARE(s.stored().LastUpdate, QString::number(Now + 5000));

    // A drag that ends on the stored value still asks for a save.
    s.screen->OnChange_Slider_change();
    QVERIFY(s.screen->saveEnabled());
    s.screen->SaveProgress();

    // 99.9 is cut to 99 before it is stored, and input that is no number is stored as 0, so the
    // file holds a whole number.
    s.screen->Expenses_Number_changeHandler(QStringLiteral("99.9"));
    QVERIFY(s.screen->expensesSaveEnabled());
    s.screen->SaveExpenses();
    QVERIFY(!s.screen->expensesSaveEnabled());
    QCOMPARE(s.stored().Expenses, QStringLiteral("99"));
    s.screen->Expenses_Number_changeHandler(QStringLiteral("lots"));
    s.screen->SaveExpenses();
    QCOMPARE(s.stored().Expenses, QStringLiteral("0"));
    // The other task is untouched.
    QCOMPARE(s.stored(Other), taskRecord(Project, Other, QStringLiteral("Sow")));
}

void TaskScreenLogic::backIsRefusedWhileAValueIsUnsaved_data()
{
    QTest::addColumn<bool>("progress");
    QTest::addColumn<bool>("expenses");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing unsaved") << false << false << QString();
    QTest::newRow("progress") << true << false << Tasks::unsavedProgressMessage();
    QTest::newRow("expenses") << false << true << Tasks::unsavedExpensesMessage();
    // Progress is checked first, so one press of back gives one message even when both values are
    // open.
    QTest::newRow("both: progress first") << true << true << Tasks::unsavedProgressMessage();
}

void TaskScreenLogic::backIsRefusedWhileAValueIsUnsaved()
{
    QFETCH(bool, progress);
    QFETCH(bool, expenses);
    QFETCH(QString, message);
    TaskScreen s;
    // The bytes of the file are kept for comparison, since a save that happened to write the same
    // values might otherwise pass unseen.
    const QByteArray before = s.f.bytes(RecordStore::TasksFile);
    if (progress) {
        s.screen->setProgressValue(80);
        s.screen->OnChange_Slider_change();
    }
    if (expenses)
        s.screen->Expenses_Number_changeHandler(QStringLiteral("300"));
    s.screen->BackBtn();

    QCOMPARE(s.f.lastMessage(), message);
    // The screen closes only when there is nothing to say. With no unsaved value the message is
    // empty and the projects screen is on top again.
    QCOMPARE(s.popped(), message.isEmpty());
    // Nothing is saved and nothing is lost.
    QCOMPARE(s.f.bytes(RecordStore::TasksFile), before);
    // A refused back leaves the slider at 80; if it was not moved it still has the stored 40.
    QCOMPARE(s.screen->progressValue(), progress ? 80 : 40);
}

void TaskScreenLogic::calculator_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("shown");

    const QString enter = QStringLiteral("Enter the values");
    const QString invalid =
        QStringLiteral("invalid values. Must be current step smaller than Totalsteps");
    // The result is current * 100 / total in whole numbers: 3 * 100 / 4 is 75.
    QTest::newRow("3 of 4") << "3"
                            << "4"
                            << "Progress value is 75%";
    QTest::newRow("1 of 3") << "1"
                            << "3"
                            << "Progress value is 33%";
    // 200 / 3 is 66.67 and is cut to 66, not rounded up to 67.
    QTest::newRow("2 of 3 cut toward zero") << "2"
                                            << "3"
                                            << "Progress value is 66%";
    QTest::newRow("4 of 4") << "4"
                            << "4"
                            << "Progress value is 100%";
    // Both numbers are cut before the division: 2 of 4 gives 50, while 2.9 of 4.5 would have given
    // 64.
    QTest::newRow("fractions cut first") << "2.9"
                                         << "4.5"
                                         << "Progress value is 50%";
    QTest::newRow("5 of 4") << "5"
                            << "4" << invalid;
    QTest::newRow("0 of 0") << "0"
                            << "0" << enter;
    // The test for zero comes before the test for too large a step, so 5 of 0 asks for values
    // instead of calling them invalid, and nothing is ever divided by zero.
    QTest::newRow("5 of 0") << "5"
                            << "0" << enter;
    QTest::newRow("0 of 4") << "0"
                            << "4" << enter;
    QTest::newRow("empty current") << ""
                                   << "4" << enter;
    QTest::newRow("empty total") << "3"
                                 << "" << enter;
    // Text that is no number counts as 0 and so leads to the same request as an empty field.
    QTest::newRow("no number") << "three"
                               << "4" << enter;
}

void TaskScreenLogic::calculator()
{
    QFETCH(QString, current);
    QFETCH(QString, total);
    QFETCH(QString, shown);
    TaskScreen s;
    // The calculator is opened first, because opening sets both fields to 0 and would wipe out
    // values entered before it.
    s.screen->Calculator_Open();
    s.screen->setCurrentStepText(current);
    s.screen->setTotalStepsText(total);
    s.screen->Total_steps_changeHandler();
    QCOMPARE(s.screen->calculatorText(), shown);
    // The calculator only shows the value.
    QCOMPARE(s.screen->progressValue(), 40);
    QVERIFY(!s.screen->saveEnabled());
}

void TaskScreenLogic::calculatorOpensAtZero()
{
    TaskScreen s;
    s.screen->Calculator_Open();
    s.screen->setCurrentStepText(QStringLiteral("3"));
    s.screen->setTotalStepsText(QStringLiteral("4"));
    s.screen->Total_steps_changeHandler();
    s.screen->Calculator_Close();
    QVERIFY(!s.screen->calculatorOpen());
    s.screen->Calculator_Open();
    QVERIFY(s.screen->calculatorOpen());
    QCOMPARE(s.screen->currentStepText(), QStringLiteral("0"));
    QCOMPARE(s.screen->totalStepsText(), QStringLiteral("0"));
    // The last result stays until the next edit.
    QCOMPARE(s.screen->calculatorText(), QStringLiteral("Progress value is 75%"));
}

void TaskScreenLogic::renameKeepsTheFirstNameForTheVisit()
{
    TaskScreen s;
    // The argument is the step: 0 opens the dialog and returns false, 1 carries the change out and
    // returns true. SetComplete and SetDelete follow the same pattern.
    QVERIFY(!s.screen->PopEditTaskSave(0));
    QVERIFY(s.screen->editOpen());
    QCOMPARE(s.screen->editName(), QStringLiteral("Dig"));
    QCOMPARE(s.screen->editImportance(), 1);

    // Any character is kept, encoded by the record builder and read back exactly.
    const QString name = QStringLiteral("Dig > deep </row> <Done==5> &lt; 🌱");
    s.screen->setEditName(name);
    s.screen->setEditImportance(0);
    QVERIFY(s.screen->PopEditTaskSave(1));
    QVERIFY(!s.screen->editOpen());
    QCOMPARE(s.stored().Task_Name, name);
    QCOMPARE(s.stored().Task_Importance, QStringLiteral("0"));
    QCOMPARE(s.stored().Done, QStringLiteral("0"));
    QCOMPARE(s.f.store.tasks().size(), 2);
    // The title follows the saved name at once, unlike the name that the dialogs use.
    QCOMPARE(s.screen->titleText(), name);

    // The visit keeps its first values.
    QCOMPARE(s.screen->taskName(), QStringLiteral("Dig"));
    s.screen->PopEditTaskSave(0);
    QCOMPARE(s.screen->editName(), QStringLiteral("Dig"));
    QCOMPARE(s.screen->editImportance(), 1);
    s.screen->PopEditTask_Close();
    // Step 0 only puts the question, so the task is still there afterwards.
    s.screen->SetDelete(0);
    QCOMPARE(s.screen->deleteNote(),
             QStringLiteral("Are you sure you want to delete the task (Dig) ?"));
    s.screen->SetComplete(0);
    QCOMPARE(s.screen->completeNote(),
             QStringLiteral("Are you sure you want to complete the task (Dig) ?"));
}

void TaskScreenLogic::emptyRenameChangesNothing()
{
    TaskScreen s;
    const QByteArray before = s.f.bytes(RecordStore::TasksFile);
    s.screen->PopEditTaskSave(0);
    s.screen->setEditName(QString());
    s.screen->setEditImportance(0);
    // Saving an empty name still closes the dialog and reports success, but writes nothing. The
    // changed importance is dropped along with it.
    QVERIFY(s.screen->PopEditTaskSave(1));
    QVERIFY(!s.screen->editOpen());
    QCOMPARE(s.f.bytes(RecordStore::TasksFile), before);
    QCOMPARE(s.screen->titleText(), QStringLiteral("Dig"));
}

void TaskScreenLogic::completeStoresTimeAndFullProgress()
{
    TaskScreen s;
    QVERIFY(!s.screen->SetComplete(0));
    QVERIFY(s.screen->completeOpen());
    // The clock moves between the question and the answer. The stored time must be that of the
    // confirmation, Now + 777, and not that of opening the dialog.
    s.f.clock.fix(Now + 777);
    QVERIFY(s.screen->SetComplete(1));
    QCOMPARE(s.stored().Done, QString::number(Now + 777));
    QCOMPARE(s.stored().Progress, QStringLiteral("100"));
    QVERIFY(!s.screen->completeOpen());
    QVERIFY(s.popped());
    QCOMPARE(s.f.lastMessage(), Tasks::completedMessage());
}

void TaskScreenLogic::resumeStoresZeroAndNinety()
{
    // The task starts out completed, with a time in Done and a progress of 100, so the same dialog
    // asks about resuming.
    TaskScreen s(QStringLiteral("500"),
                 taskRecord(Project, Task, QStringLiteral("Dig"), QStringLiteral("1709000000001"),
                            QStringLiteral("100")));
    QVERIFY(!s.screen->SetComplete(0));
    QCOMPARE(s.screen->completeNote(),
             QStringLiteral("Are you sure you want to resume the task (Dig) ?"));
    QVERIFY(s.screen->SetComplete(1));
    QCOMPARE(s.stored().Done, QStringLiteral("0"));
    // Progress goes back to 90, so that an open task no longer stands at 100.
    QCOMPARE(s.stored().Progress, QStringLiteral("90"));
    QVERIFY(s.popped());
    // Completing shows a message, resuming just closes the screen.
    QVERIFY(s.f.messages.isEmpty());
}

void TaskScreenLogic::deleteRemovesTheTaskAndOnlyItsNotes()
{
    TaskScreen s;
    s.f.store.appendNote(
        noteRecord(QStringLiteral("1"), Task, QStringLiteral("a"), QStringLiteral("1")));
    s.f.store.appendNote(
        noteRecord(QStringLiteral("2"), Other, QStringLiteral("b"), QStringLiteral("2")));
    // The third note has no photo, so deleting has to get by with a note that names no files.
    s.f.store.appendNote(noteRecord(QStringLiteral("3"), Task, QStringLiteral("c")));
    for (const char* file : {"1.jpg", "1_Small.jpg", "2.jpg", "2_Small.jpg"})
        s.f.write(QString::fromLatin1(file), "jpeg");

    QVERIFY(!s.screen->SetDelete(0));
    QVERIFY(s.screen->deleteOpen());
    // The task's row, its two notes and their photos go in this one step. Note 2 and its two files
    // belong to the other task and must stay.
    QVERIFY(s.screen->SetDelete(1));
    QVERIFY(!s.screen->deleteOpen());
    QVERIFY(s.popped());
    QVERIFY(s.f.messages.isEmpty());

    const QList<TaskRecord> tasks = s.f.store.tasks();
    QCOMPARE(tasks.size(), 1);
    QCOMPARE(tasks.first().Task_ID, Other);
    const QList<NoteRecord> notes = s.f.store.notes();
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes.first().Note_ID, QStringLiteral("2"));
    QVERIFY(!s.f.exists(QStringLiteral("1.jpg")) && !s.f.exists(QStringLiteral("1_Small.jpg")));
    QVERIFY(s.f.exists(QStringLiteral("2.jpg")) && s.f.exists(QStringLiteral("2_Small.jpg")));
}

void TaskScreenLogic::unreadableFilesAreReportedAndKept()
{
    // The notes file cannot be read: the screen says so and the task stays.
    {
        ScreenFixture f;
        f.store.appendProject(projectRecord(Project, QStringLiteral("500")));
        f.store.appendTasks({taskRecord(Project, Task)});
        // The fixture puts a directory where the file should be, as the isDir() check below shows.
        // Reading and writing then fail even for a user whom file permissions do not stop.
        f.makeUnreadable(RecordStore::NotesFile);
        f.app->pushScreen(QStringLiteral("Projects"), {});
        auto screen = f.attach<Tasks>(QStringLiteral("Tasks"), itemOf(taskRecord(Project, Task)));
        screen->initApp();
        // QVERIFY2 prints the message that was really shown, which a failed contains() would hide.
        QVERIFY2(f.lastMessage().contains(QStringLiteral("notedata.dat")),
                 qPrintable(f.lastMessage()));
        QCOMPARE(screen->notes()->count(), 0);

        // Deleting checks the notes file first: nothing is removed, the message says so and
        // the screen stays with its task.
        screen->SetDelete(1);
        QVERIFY2(f.lastMessage().contains(QStringLiteral("not deleted")),
                 qPrintable(f.lastMessage()));
        QVERIFY(QFileInfo(f.path(RecordStore::NotesFile)).isDir());
        // Had the task been removed before the notes were found unreadable, its notes would be
        // left without a task.
        QCOMPARE(f.store.tasks().size(), 1);
        QCOMPARE(f.app->stackKinds().last(), QStringLiteral("Tasks"));
    }
    // The tasks file cannot be read: nothing writes over it and a save stays unsaved.
    {
        ScreenFixture f;
        // Nothing is stored here, and the screen gets its task from the list item alone.
        f.makeUnreadable(RecordStore::TasksFile);
        f.app->pushScreen(QStringLiteral("Projects"), {});
        auto screen = f.attach<Tasks>(QStringLiteral("Tasks"), itemOf(taskRecord(Project, Task)));
        screen->initApp();
        QVERIFY(f.lastMessage().contains(QStringLiteral("subtaskdata.dat")));
        // The progress is marked unsaved first, so that the enabled button below shows the save
        // did not clear the mark.
        screen->OnChange_Slider_change();
        screen->SaveProgress();
        QVERIFY(f.lastMessage().startsWith(Tasks::saveFailedMessage()));
        // The button stays on after the failure, so the save can be tried again and back is still
        // refused.
        QVERIFY(screen->saveEnabled());
        screen->SetComplete(1);
        QVERIFY(f.lastMessage().startsWith(Tasks::saveFailedMessage()));
        screen->SetDelete(1);
        QVERIFY(f.lastMessage().contains(QStringLiteral("The task was not deleted.")));
        // Neither the failed completion nor the failed deletion closes the screen.
        QCOMPARE(f.app->stackKinds().last(), QStringLiteral("Tasks"));
        QVERIFY(QFileInfo(f.path(RecordStore::TasksFile)).isDir());
    }
}

// These tests draw nothing, so an application object without a GUI is enough and no display is
// needed.
QTEST_GUILESS_MAIN(TaskScreenLogic)
#include "tst_tasks.moc"
