// The new-tasks form's logic: the name checks in their order, identifiers by slot, one append
// for all rows, and the failed write.

#include "ScreenFixture.h"

#include "Windows/NewTask.h"
#include "data/RowText.h"

#include <QSignalSpy>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// Gives the form the project's fields as its item and runs initApp, which the tests count on for
// the project's values and the sizes. Callers declare the fixture before the form, so the form is
// destroyed first.
std::unique_ptr<NewTask> openForm(ScreenFixture& f)
{
    auto form = f.attach<NewTask>(QStringLiteral("NewTask"),
                                  itemOf(projectRecord(Project, QStringLiteral("500"))));
    form->initApp();
    return form;
}

void fill(NewTask& form, const QStringList& names)
{
    // Past the end of the list value() gives an empty string, so {"Dig"} fills row A and clears
    // the others.
    for (int row = 0; row < NewTask::RowCount; ++row)
        form.setName(row, names.value(row));
}

} // namespace

class NewTaskForm : public QObject {
    Q_OBJECT
private slots:
    void readsTheProjectAndSizes();
    void identifiersFollowTheSlot_data();
    void identifiersFollowTheSlot();
    void nameChecks_data();
    void nameChecks();
    void failedWriteKeepsTheFormOpen();
};

void NewTaskForm::readsTheProjectAndSizes()
{
    ScreenFixture f;
    auto form = openForm(f);
    QCOMPARE(form->mainTaskId(), Project);
    QCOMPARE(form->mainTaskName(), QStringLiteral("Garden"));
    QCOMPARE(form->projectField(QStringLiteral("Budget")), QStringLiteral("500"));
    QCOMPARE(form->paddingSize(), 12);
    QCOMPARE(form->spinnerMaxSize(), 116);
    // A low stage keeps the spinner lists usable.
    f.services.stage.setStageHeight(600);
    // The limit is worked out in initApp, so it has to run again after the height changes; a
    // second call on the same form must therefore work.
    form->initApp();
    QCOMPARE(form->spinnerMaxSize(), 70);
}

void NewTaskForm::identifiersFollowTheSlot_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("filled");

    QTest::newRow("row A only") << QStringList{"Dig"} << QList<int>{0};
    // Identifiers go by slot and not by count: with B empty, C still gets Now + 20, that is
    // 1709629200020.
    QTest::newRow("rows A and C") << QStringList{"Dig", "", "Sow"} << QList<int>{0, 2};
    // A single character is enough for B, C and D, though not for A.
    QTest::newRow("all four, B of one character")
        << QStringList{"Dig", "S", "Water", "Harvest"} << QList<int>{0, 1, 2, 3};
    // Row A needs two characters and blanks count. The name is stored as typed, without trimming.
    QTest::newRow("two blanks pass the length check")
        << QStringList{"  ", "", "", "x"} << QList<int>{0, 3};
}

void NewTaskForm::identifiersFollowTheSlot()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, filled);
    ScreenFixture f;
    // An existing row stays in front of the new ones.
    QVERIFY(f.store.appendTasks({taskRecord(QStringLiteral("9"), QStringLiteral("5"))}));
    const QByteArray before = f.bytes(RecordStore::TasksFile);
    auto form = openForm(f);
    fill(*form, names);
    // Row C alone gets importance 0. Where C is empty this leaves no trace in the file.
    form->setImportance(2, 0);
    QVERIFY(form->cmd_next());

    QByteArray expected = before;
    for (int slot : filled) {
        // The fixed clock makes the times predictable: identifiers step by 10 for each slot, while
        // the other time field is Now in all new rows.
        const TaskRecord task{Project,
                              QString::number(Now + 10 * slot),
                              names.at(slot),
                              QString::number(slot == 2 ? 0 : NewTask::DefaultImportance),
                              QString::number(Now),
                              QStringLiteral("0"),
                              QStringLiteral("0"),
                              QStringLiteral("0")};
        // A separator follows the last row too, so a later append can simply add its text.
        expected += (task.toRow() + rowtext::Separator.toString()).toUtf8();
    }
    // Comparing the whole file shows that the old row is unchanged and that empty slots added
    // nothing.
    QCOMPARE(f.bytes(RecordStore::TasksFile), expected);
    QCOMPARE(form->statusText(), NewTask::addedMessage());
    QCOMPARE(form->statusColor(), QStringLiteral("#449944"));
    QCOMPARE(f.app->stackKinds(), QStringList{Orvanta::HomeKind});
}

void NewTaskForm::nameChecks_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("focusOnA");

    // Row A fails for its length, which also asks for the focus. A forbidden character in A gives
    // the same message without the focus request.
    QTest::newRow("A of one character, B-D valid")
        << QStringList{"D", "Sow", "Water", "Harvest"} << NewTask::invalidNameMessage(0) << true;
    QTest::newRow("A empty") << QStringList{} << NewTask::invalidNameMessage(0) << true;
    QTest::newRow("A with <") << QStringList{"a<b"} << NewTask::invalidNameMessage(0) << false;
    QTest::newRow("B with >") << QStringList{"Dig", ">"} << NewTask::invalidNameMessage(1) << false;
    // All rows are checked before anything is written, so a bad C also keeps the valid A out of
    // the file.
    QTest::newRow("C with = blocks row A")
        << QStringList{"Dig", "", "a=b"} << NewTask::invalidNameMessage(2) << false;
    QTest::newRow("D after a valid C")
        << QStringList{"Dig", "", "Sow", "x=1"} << NewTask::invalidNameMessage(3) << false;
    // B, C and D all fail here, and the message has to name B.
    QTest::newRow("the first failing row wins")
        << QStringList{"Dig", "<", "=", ">"} << NewTask::invalidNameMessage(1) << false;
}

void NewTaskForm::nameChecks()
{
    QFETCH(QStringList, names);
    QFETCH(QString, message);
    QFETCH(bool, focusOnA);
    ScreenFixture f;
    auto form = openForm(f);
    // The spy has to be connected before cmd_next, or it would miss the signal.
    QSignalSpy focus(form.get(), &NewTask::focusRequested);
    fill(*form, names);
    QVERIFY(!form->cmd_next());

    QCOMPARE(form->statusText(), message);
    QCOMPARE(form->statusColor(), QStringLiteral("#ff4444"));
    QCOMPARE(focus.size(), focusOnA ? 1 : 0);
    if (focusOnA)
        QCOMPARE(focus.at(0).at(0).toString(), QStringLiteral("jobA_Task_name"));
    // The file must not even be created when a name is refused.
    QVERIFY(!f.exists(RecordStore::TasksFile));
    QCOMPARE(f.app->stackKinds().last(), QStringLiteral("NewTask"));
    // The inputs stay as typed, to be corrected.
    QCOMPARE(form->name(0), names.value(0));
}

void NewTaskForm::failedWriteKeepsTheFormOpen()
{
    ScreenFixture f;
    f.makeUnreadable(RecordStore::TasksFile);
    auto form = openForm(f);
    fill(*form, {QStringLiteral("Dig")});
    // True here means the names passed, not that the tasks were stored: a refused name gives
    // false, a failed write does not. The status text and the open form tell the failure.
    QVERIFY(form->cmd_next());

    QCOMPARE(form->statusText(), NewTask::writeFailedMessage());
    QCOMPARE(form->statusColor(), QStringLiteral("#994444"));
    QVERIFY(f.lastMessage().contains(QStringLiteral("subtaskdata.dat")));
    // The directory that blocks the path is still there, so the failed append did not replace it.
    QVERIFY(QFileInfo(f.path(RecordStore::TasksFile)).isDir());
    QCOMPARE(f.app->stackKinds().last(), QStringLiteral("NewTask"));
}

// These tests run on a core application without a GUI, so the form's logic must not need one.
QTEST_GUILESS_MAIN(NewTaskForm)
#include "tst_newtask.moc"
