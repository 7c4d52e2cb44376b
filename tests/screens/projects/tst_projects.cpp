// The project screen's logic without a window: the task list, the hide setting, the hint,
// completion, resumption, deletion, the pushes, unreadable files; the task row as a table.

#include "ProjectData.h"
#include "ScreenTestApp.h"

#include "Windows/Projects.h"
#include "Windows/ProjectsInnerClass0.h"
#include "Windows/TaskListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace orvanta;
using namespace projectdata;

namespace {

// The application on the sample's "now", on a small phone.
struct ScreenFixture : test::ScreenTestApp {
    // The clock stands still at Now unless a test moves it with fix(), so a stored time can be
    // compared exactly, as with Now + 5000 in the completion test.
    ScreenFixture()
        : ScreenTestApp({.now = Now, .dpi = 160, .resolution = {405, 720}, .stage = {405, 720}})
    {
    }
};

// Not a multiple of 100, so the padding check also covers the integer division: 648 / 100 gives 6.
constexpr int ScreenHeight = 648;

// The project screen as the stack builds it for the project's list item object.
std::unique_ptr<Projects> openScreen(ScreenFixture& f, const ProjectRecord& project)
{
    // The stack needs its own Projects entry before the screen object exists: completing, deleting
    // and going back pop that entry, and the tests then expect the home screen alone on the stack.
    f.app->pushScreen(QStringLiteral("Projects"), itemOf(project));
    auto screen = std::make_unique<Projects>();
    // The height is set and the fixture handed over before initApp, because the tests read the
    // list, the caption and the row heights as soon as this function returns. Files and settings
    // must therefore be prepared before openScreen is called.
    screen->setScreenHeight(ScreenHeight);
    f.hand(*screen);
    screen->initApp();
    return screen;
}

// Reads the identifiers through the screen's own model, not from the store, so the result is what
// the screen lists, in row order and after hiding.
QStringList listedIds(const Projects& screen)
{
    QStringList ids;
    for (int row = 0; row < screen.tasks().count(); ++row)
        ids << screen.tasks().get(row).value(QStringLiteral("Task_ID")).toString();
    return ids;
}

// Asks the file rather than the screen, so a comparison with it proves what was written and not
// just what the screen believes.
QString doneOf(ScreenFixture& f, const QString& projectId)
{
    return f.store.GetFieldVal(RecordStore::ProjectsFile, projectId, QStringLiteral("Done"));
}

} // namespace

// A slot that needs files builds its own fixture and sample, so the slots share no state and can
// run alone or in any order. A slot ending in _data supplies the rows with which Qt Test runs the
// slot of the same name, once for each row.
class ProjectsTest : public QObject {
    Q_OBJECT
private slots:
    void listsOwnTasksInFileOrder_data();
    void listsOwnTasksInFileOrder();
    void taskItemCarriesTheRecordAndTheScreenHeight();
    void captionFollowsTheFileNotTheDataObject_data();
    void captionFollowsTheFileNotTheDataObject();
    void completeStoresTheTimeAndLeavesTheMessageOverHome();
    void resumeStoresZeroWithoutMessage();
    void cancelledPanelsChangeNothing();
    void pushesCarryTheirObjects();
    void deleteRemovesTheProjectAndPops();
    void deleteThatCannotStartStaysAndSaysWhy();
    void unreadableFileIsReportedAndNeverWritten_data();
    void unreadableFileIsReportedAndNeverWritten();

    void taskRow_data();
    void taskRow();
    void reusedRowShowsNoLeftovers();
    void taskListModelPassesTheTester();
};

void ProjectsTest::listsOwnTasksInFileOrder_data()
{
    QTest::addColumn<QString>("hideJobs");
    QTest::addColumn<QString>("projectId");
    // Tasks appended to the sample before the screen opens. They land at the end of the file,
    // which is why T5 is expected after T4.
    QTest::addColumn<QList<TaskRecord>>("extra");
    QTest::addColumn<QStringList>("listed");

    const QList<TaskRecord> none;
    QTest::newRow("all shown") << "0"
                               << "P1" << none << QStringList{"T1", "T2", "T3", "T4"};
    // An empty Done reads as 0: the task is open and listed.
    QTest::newRow("completed hidden")
        << "1"
        << "P1" << QList<TaskRecord>{task("P1", "T5", "Water", "0", Now, "")}
        << QStringList{"T1", "T3", "T4", "T5"};
    // Only the text "1" turns hiding on. With "yes" the completed T2 stays in the list, while the
    // row before this one loses it.
    QTest::newRow("setting other than 1 hides nothing")
        << "yes"
        << "P1" << none << QStringList{"T1", "T2", "T3", "T4"};
    // A Done of 17 is enough to count as completed: what matters is a number other than 0, not a
    // plausible time. The list ends up empty, so this row also covers the hint for a project whose
    // tasks are all hidden.
    QTest::newRow("every task completed and hidden")
        << "1"
        << "P3" << QList<TaskRecord>{task("P3", "D1", "Done", "0", Now, "17")} << QStringList{};
    QTest::newRow("project without tasks") << "0"
                                           << "P9" << none << QStringList{};
    // Identifiers compare as text.
    QTest::newRow("leading zero is another project")
        << "0"
        << "P01" << QList<TaskRecord>{task("P1 ", "X1", "Near miss")} << QStringList{};
}

void ProjectsTest::listsOwnTasksInFileOrder()
{
    QFETCH(QString, hideJobs);
    QFETCH(QString, projectId);
    QFETCH(QList<TaskRecord>, extra);
    QFETCH(QStringList, listed);

    ScreenFixture f;
    QVERIFY(writeSample(f.store));
    // Several rows pass an empty list here, so appending nothing has to succeed as well.
    QVERIFY(f.store.appendTasks(extra));
    // The middle argument is the hide setting. It is stored before the screen opens, since the
    // list is filtered while the screen is built.
    QVERIFY(f.store.AppSetSettings("0", hideJobs, "0"));
    const auto screen = openScreen(f, project(projectId, "Some project"));

    QCOMPARE(listedIds(*screen), listed);
    QCOMPARE(screen->settingHideDone(), hideJobs == u"1");
    QCOMPARE(screen->listShown(), !listed.isEmpty());
    QVERIFY(!screen->loading());
    QCOMPARE(screen->loadingText(), listed.isEmpty()
                                        ? QStringLiteral("Add new tasks through the plus + button")
                                        : QString());
    // The length of the file's text when something is listed.
    const int expectedLength =
        listed.isEmpty() ? 0 : int(f.store.ReadDataFile(RecordStore::TasksFile).size());
    // A second load must give the same answer as the first. The length is that of the whole
    // decoded text, in UTF-16 units and with other projects' rows included, but it is 0 when
    // nothing is listed: P9 gets 0 although the file holds the tasks of P1.
    QCOMPARE(screen->LoadTaskData(), expectedLength);
    QVERIFY(f.messages.isEmpty());
}

void ProjectsTest::taskItemCarriesTheRecordAndTheScreenHeight()
{
    ScreenFixture f;
    QVERIFY(writeSample(f.store));
    // A row that lacks fields gives empty texts.
    QVERIFY(f.store.appendRows(RecordStore::TasksFile,
                               {QStringLiteral("<row><Main_Task_ID==P1><Task_ID==T9></row>")}));
    const auto screen = openScreen(f, project("P1", "Garden"));
    QCOMPARE(screen->titleText(), QStringLiteral("Garden"));
    QCOMPARE(screen->appHeight(), ScreenHeight);
    QCOMPARE(screen->paddingSize(), ScreenHeight / 100);

    const QVariantMap first = screen->tasks().get(0);
    const TaskRecord t1 = f.store.tasks().at(0);
    // QVariantMap keeps its keys sorted, so the expected names are in alphabetical order and not
    // in the order of the stored fields. AppHeight comes from the screen; the loop below compares
    // the record's fields with the stored task.
    QCOMPARE(first.keys(),
             (QStringList{"AppHeight", "Done", "Expenses", "LastUpdate", "Main_Task_ID", "Progress",
                          "Task_ID", "Task_Importance", "Task_Name"}));
    for (const QStringView field : TaskRecord::fieldNames())
        QCOMPARE(first.value(field.toString()).toString(), t1.field(field));
    QCOMPARE(first.value("AppHeight").toInt(), ScreenHeight);

    // Index 4 is the appended row, after T1 to T4. Its missing fields must still be present as
    // empty texts, so that a row can be drawn without a check for each field.
    const QVariantMap bare = screen->tasks().get(4);
    QCOMPARE(bare.value("Task_ID").toString(), QStringLiteral("T9"));
    QCOMPARE(bare.value("Task_Name").toString(), QString());
    QCOMPARE(bare.value("Done").toString(), QString());

    // The rows follow the screen's height.
    screen->setScreenHeight(800);
    // The new height reaches rows that are already listed, without loading the file again. The
    // next line shows that an index past the end gives an empty map instead of failing.
    QCOMPARE(screen->tasks().get(0).value("AppHeight").toInt(), 800);
    QVERIFY(screen->tasks().get(99).isEmpty());
}

void ProjectsTest::captionFollowsTheFileNotTheDataObject_data()
{
    // storedDone goes into the file and objectDone into the pushed item. They disagree in all rows
    // but the first, which shows that the file decides the caption.
    QTest::addColumn<QString>("storedDone");
    QTest::addColumn<QString>("objectDone");
    QTest::addColumn<QString>("caption");
    QTest::newRow("open") << "0"
                          << "0"
                          << "Complete";
    QTest::newRow("completed in the file") << "1710000000000"
                                           << "0"
                                           << "Resume";
    QTest::newRow("completed only in the object") << "0"
                                                  << "1710000000000"
                                                  << "Complete";
    // A text that is no number counts as open for the caption, yet taskIsDone still returns it
    // unchanged, as "soon".
    QTest::newRow("no number") << "soon"
                               << "0"
                               << "Complete";
}

void ProjectsTest::captionFollowsTheFileNotTheDataObject()
{
    QFETCH(QString, storedDone);
    QFETCH(QString, objectDone);
    QFETCH(QString, caption);
    ScreenFixture f;
    QVERIFY(writeSample(f.store));
    QVERIFY(f.store.ChangeMainTaskVal("P1", "Done", storedDone));
    const auto screen = openScreen(f, project("P1", "Garden", objectDone));
    QCOMPARE(screen->taskIsDone(), storedDone);
    QCOMPARE(screen->completeCaption(), caption);
    // The object's value is kept beside the file's: Main_Done still shows what was pushed, even
    // where the caption contradicts it.
    QCOMPARE(screen->property("Main_Done").toString(), objectDone);
}

void ProjectsTest::completeStoresTheTimeAndLeavesTheMessageOverHome()
{
    ScreenFixture f;
    QVERIFY(writeSample(f.store));
    const QByteArray tasksBefore = f.bytes(RecordStore::TasksFile);
    const ProjectRecord kitchen = f.store.projects().at(1);
    const auto screen = openScreen(f, project("P1", "Garden"));

    // Attached after the screen is built, so that it records only the changes that SetComplete
    // causes.
    QSignalSpy panels(screen.get(), &Projects::panelsChanged);
    // The argument selects the step: 0 opens the panel with its question and writes nothing, 1
    // carries the operation out. The result is true only when the operation was done, so opening
    // the panel gives false. SetDelete works the same way.
    QCOMPARE(screen->SetComplete(0), false);
    QVERIFY(screen->completePanelOpen());
    QVERIFY(!panels.isEmpty());
    QCOMPARE(screen->completeNote(),
             QStringLiteral("Are you sure you want to complete the project (Garden) ?"));
    QCOMPARE(doneOf(f, "P1"), QStringLiteral("0"));

    // The clock moves between the question and the answer. The stored time must be that of the
    // confirmation, Now + 5000, and not the Now at which the panel opened.
    f.clock.fix(Now + 5000);
    QCOMPARE(screen->SetComplete(1), true);
    QVERIFY(!screen->completePanelOpen());
    QCOMPARE(doneOf(f, "P1"), QString::number(Now + 5000));
    // Only the project's Done changes: its tasks and the other project stay as they were.
    QCOMPARE(f.bytes(RecordStore::TasksFile), tasksBefore);
    QCOMPARE(f.store.projects().at(1), kitchen);
    // Comparing whole records also catches a change to a field other than Done.
    ProjectRecord garden = project("P1", "Garden", QString::number(Now + 5000));
    QCOMPARE(f.store.projects().at(0), garden);

    QCOMPARE(f.app->stackKinds(), QStringList{Orvanta::HomeKind});
    QCOMPARE(f.messages, QStringList{QStringLiteral("You can change the settings to hide or show "
                                                    "completed projects through settings window")});
    // Asked for after the pop, so it opens over the home screen and stays there.
    QCOMPARE(f.stackAtMessage.constFirst(), QStringList{Orvanta::HomeKind});
}

void ProjectsTest::resumeStoresZeroWithoutMessage()
{
    ScreenFixture f;
    QVERIFY(writeSample(f.store));
    // The nonzero Done in the file makes the same two calls resume the project: the question
    // changes its verb and the second step stores "0" instead of the time.
    QVERIFY(f.store.ChangeMainTaskVal("P1", "Done", "1710000000000"));
    const auto screen = openScreen(f, project("P1", "Garden"));
    QCOMPARE(screen->SetComplete(0), false);
    QCOMPARE(screen->completeNote(),
             QStringLiteral("Are you sure you want to resume the project (Garden) ?"));
    QCOMPARE(screen->SetComplete(1), true);
    QCOMPARE(doneOf(f, "P1"), QStringLiteral("0"));
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.app->stackKinds(), QStringList{Orvanta::HomeKind});
}

void ProjectsTest::cancelledPanelsChangeNothing()
{
    ScreenFixture f;
    QVERIFY(writeSample(f.store));
    QStringList names = {RecordStore::ProjectsFile, RecordStore::TasksFile, RecordStore::NotesFile};
    QList<QByteArray> before;
    for (const QString& name : names)
        before << f.bytes(name);
    const auto screen = openScreen(f, project("P1", "Garden"));

    screen->SetComplete(0);
    screen->closeCompletePanel();
    QVERIFY(!screen->completePanelOpen());
    screen->SetDelete(0);
    QVERIFY(screen->deletePanelOpen());
    QCOMPARE(screen->deleteNote(),
             QStringLiteral("Are you sure you want to delete the project (Garden) ?"));
    screen->closeDeletePanel();
    QVERIFY(!screen->deletePanelOpen());
    // Opening one panel closes the other.
    screen->SetDelete(0);
    // The delete panel is still open at this point, so this call has to close it as well as open
    // its own.
    screen->SetComplete(0);
    QVERIFY(screen->completePanelOpen() && !screen->deletePanelOpen());

    // Whole files are compared, so even a rewrite that kept the records but changed their
    // separators would be noticed.
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(f.bytes(names[i]), before[i]);
    QCOMPARE(f.app->stackKinds(), (QStringList{Orvanta::HomeKind, "Projects"}));
}

void ProjectsTest::pushesCarryTheirObjects()
{
    ScreenFixture f;
    QVERIFY(writeSample(f.store));
    const QVariantMap item = itemOf(project("P1", "Garden"));
    const auto screen = openScreen(f, project("P1", "Garden"));
    QCOMPARE(screen->mainObject(), item);

    // The sample lists four rows, 0 to 3, so 7 and -1 both fall outside. Such an index is ignored
    // without a push: the depth stays at 2, home and this screen.
    screen->MainListDisplay(7);
    screen->MainListDisplay(-1);
    QCOMPARE(f.app->depth(), 2);
    // Rows count from zero, so 2 is T3. This relies on the completed T2 being listed, which it is
    // while no hide setting has been stored.
    screen->MainListDisplay(2);
    QCOMPARE(f.app->stackKinds().last(), QStringLiteral("Tasks"));
    // The task screen receives the row's complete map, AppHeight included, and not just an
    // identifier.
    QCOMPARE(f.app->activeData(), screen->tasks().get(2));
    QCOMPARE(f.app->activeData().value("Task_ID").toString(), QStringLiteral("T3"));
    f.app->popScreen();

    screen->AddNewTask();
    QCOMPARE(f.app->stackKinds().last(), QStringLiteral("NewTask"));
    // The new-task and edit screens both get the project's item, unchanged since the push. Each
    // screen is popped again before the next call, so that every push starts from the project
    // screen.
    QCOMPARE(f.app->activeData(), item);
    f.app->popScreen();

    screen->FunEditTask();
    QCOMPARE(f.app->stackKinds().last(), QStringLiteral("EditProject"));
    QCOMPARE(f.app->activeData(), item);
    f.app->popScreen();

    screen->BackBtn();
    QCOMPARE(f.app->stackKinds(), QStringList{Orvanta::HomeKind});
}

void ProjectsTest::deleteRemovesTheProjectAndPops()
{
    ScreenFixture f;
    QVERIFY(writeSample(f.store));
    const auto screen = openScreen(f, project("P1", "Garden"));
    QCOMPARE(screen->SetDelete(0), false);
    QCOMPARE(screen->SetDelete(1), true);
    QCOMPARE(f.app->stackKinds(), QStringList{Orvanta::HomeKind});
    // Unlike completion, a successful deletion says nothing; the return to the home screen is its
    // only sign.
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.store.projects().size(), 1);
    QCOMPARE(f.store.projects().at(0).Task_ID, QStringLiteral("P2"));
    // T1 to T4 went with P1 and only Kitchen's K1 is left, with its single note. The photo files
    // checked below belonged to deleted notes.
    QCOMPARE(f.store.tasks().size(), 1);
    QCOMPARE(f.store.notes().size(), 1);
    QVERIFY(!QFile::exists(f.path("101.jpg")) && !QFile::exists(f.path("103_Small.jpg")));
}

void ProjectsTest::deleteThatCannotStartStaysAndSaysWhy()
{
    ScreenFixture f;
    QVERIFY(writeSample(f.store));
    // Opened while all files can still be read. If the notes file were blocked earlier, the test
    // would no longer show a failure that first appears at the deletion itself.
    const auto screen = openScreen(f, project("P1", "Garden"));
    // The notes file turns unreadable after the screen was built.
    QVERIFY(f.makeUnreadable(RecordStore::NotesFile));
    const QByteArray projects = f.bytes(RecordStore::ProjectsFile);
    const QByteArray tasks = f.bytes(RecordStore::TasksFile);

    QCOMPARE(screen->SetDelete(0), false);
    // A deletion that fails before removing anything returns false, closes its panel and leaves
    // the screen on the stack. The message names the outcome on its first line and the file at
    // fault after it.
    QCOMPARE(screen->SetDelete(1), false);
    QVERIFY(!screen->deletePanelOpen());
    QCOMPARE(f.messages.size(), 1);
    QVERIFY2(f.messages[0].startsWith(QStringLiteral("The project was not deleted.\r\n")) &&
                 f.messages[0].contains(RecordStore::NotesFile),
             qPrintable(f.messages[0]));
    QCOMPARE(f.app->stackKinds(), (QStringList{Orvanta::HomeKind, "Projects"}));
    QCOMPARE(f.bytes(RecordStore::ProjectsFile), projects);
    QCOMPARE(f.bytes(RecordStore::TasksFile), tasks);
}

void ProjectsTest::unreadableFileIsReportedAndNeverWritten_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::newRow("tasks file") << RecordStore::TasksFile;
    QTest::newRow("projects file") << RecordStore::ProjectsFile;
}

void ProjectsTest::unreadableFileIsReportedAndNeverWritten()
{
    QFETCH(QString, blocked);
    ScreenFixture f;
    QVERIFY(writeSample(f.store));
    // Blocked before the screen opens, so the failure occurs while the screen reads its files.
    QVERIFY(f.makeUnreadable(blocked));
    QStringList names = {RecordStore::ProjectsFile, RecordStore::TasksFile, RecordStore::NotesFile};
    QList<QByteArray> before;
    for (const QString& name : names)
        before << f.bytes(name);

    const auto screen = openScreen(f, project("P1", "Garden"));
    // Reported once the build is over.
    QVERIFY(f.messages.isEmpty());
    // The message is delivered through the event loop, which this macro runs while it waits. The
    // minute is only an upper bound for a slow machine; the wait ends when the message arrives.
    QTRY_COMPARE_WITH_TIMEOUT(f.messages.size(), 1, 60000);
    QVERIFY2(f.messages[0].contains(QStringLiteral("Could not read ") + blocked),
             qPrintable(f.messages[0]));
    QVERIFY(!screen->filesRead());
    if (blocked == RecordStore::TasksFile) {
        // Not taken as a project without tasks: the hint gives the reason instead.
        QVERIFY(!screen->listShown());
        QVERIFY(screen->loadingText().contains(blocked));
    }

    // Neither operation opens its panel or writes.
    QCOMPARE(screen->SetComplete(0), false);
    QVERIFY(!screen->completePanelOpen());
    // The second step is refused even when it is called directly, without a panel, so the
    // protection does not depend on the panel staying closed.
    QCOMPARE(screen->SetComplete(1), false);
    QCOMPARE(screen->SetDelete(0), false);
    QCOMPARE(screen->SetDelete(1), false);
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(f.bytes(names[i]), before[i]);
    // The blocked name must still be a directory: replacing it with a fresh file would count as
    // writing over data that could not be read.
    QVERIFY(QFileInfo(f.path(blocked)).isDir());
    QCOMPARE(f.app->stackKinds(), (QStringList{Orvanta::HomeKind, "Projects"}));
}

void ProjectsTest::taskRow_data()
{
    QTest::addColumn<QVariantMap>("item");
    QTest::addColumn<int>("fontSize");
    // A height of 0 means that the row has no fixed height and takes the one its layout gives.
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("categoryColor");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<QString>("expenses");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateColor");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<int>("dateFont");

    // Starts from an ordinary open task and lets the given fields replace the defaults, since
    // insert overwrites an existing key. Each row below therefore states only what makes it
    // special.
    const auto item = [](QVariantMap fields) {
        QVariantMap base{{"Task_Name", "Dig"},
                         {"Task_Importance", "0"},
                         {"Progress", "0"},
                         {"Expenses", "0"},
                         {"Done", "0"},
                         {"AppHeight", 800},
                         {"LastUpdate", QString::number(Now - 3 * 24 * HourMs - 5 * HourMs)}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            base.insert(it.key(), it.value());
        return base;
    };
    const QLocale c = QLocale::c();
    // The default update lies 3 * 24 + 5 = 77 hours back, and only full days count, so the text
    // says 3. The C locale keeps the expected date independent of the machine's settings.
    const QString lastUpdate = QStringLiteral("Last Update ") +
                               dates::longDate(dates::fromMs(Now - 77 * HourMs), c) +
                               QStringLiteral(" (Before 3 days)");
    const QString green = "#449944", red = "#994444", grey = "#444444";

    // The row takes a quarter of AppHeight, 800 / 4 = 200, and the date line is 6 smaller than the
    // global font: 22 gives 16, and the 16 of most other rows gives 10.
    QTest::newRow("progress 55, high, 3 days 5 hours ago")
        << item({{"Progress", "55"}}) << 22 << 200.0 << "High" << red << 55 << "55 %"
        << "" << lastUpdate << grey << 1.0 << 16;
    QTest::newRow("empty progress and importance")
        << item({{"Progress", ""}, {"Task_Importance", ""}}) << 16 << 200.0 << "High" << red << 0
        << "0 %"
        << "" << lastUpdate << grey << 1.0 << 10;
    // The key is removed altogether, as opposed to the empty text in the row before. Both read as
    // 0, which is the high importance.
    QTest::newRow("no importance field") <<
        [&] {
            QVariantMap m = item({});
            m.remove("Task_Importance");
            return m;
        }() << 16 << 200.0 << "High" << red
                                         << 0 << "0 %"
                                         << "" << lastUpdate << grey << 1.0 << 10;
    QTest::newRow("low importance, expenses 250")
        << item({{"Task_Importance", "1"}, {"Expenses", "250"}}) << 16 << 200.0 << "Low" << green
        << 0 << "0 %" << ProjectsInnerClass0::currencyText(250, c) << lastUpdate << grey << 1.0
        << 10;
    QTest::newRow("updated 20 hours ago")
        << item({{"LastUpdate", QString::number(Now - 20 * HourMs)}}) << 16 << 200.0 << "High"
        << red << 0 << "0 %"
        << ""
        << QStringLiteral("Last Update ") + dates::longDate(dates::fromMs(Now - 20 * HourMs), c) +
               QStringLiteral(" (Before 0 days)")
        << grey << 1.0 << 10;
    // The date line of a completed task counts from Done, 48 hours or 2 days, although LastUpdate
    // still lies 3 days back.
    QTest::newRow("completed two days ago keeps its progress")
        << item({{"Done", QString::number(Now - 48 * HourMs)}, {"Progress", "90"}}) << 16 << 200.0
        << "High" << red << 90 << "90 %"
        << ""
        << QStringLiteral("Completed in ") + dates::longDate(dates::fromMs(Now - 48 * HourMs), c) +
               QStringLiteral(" (Before 2 days)")
        << green << 0.5 << 10;
    // The bar stops at 100 while the text keeps 140. Expenses below zero are treated like none and
    // stay hidden.
    QTest::newRow("progress beyond the bar, true number in the text")
        << item({{"Progress", "140"}, {"Expenses", "-5"}}) << 16 << 200.0 << "High" << red << 100
        << "140 %"
        << "" << lastUpdate << grey << 1.0 << 10;
    // Fractions are cut towards zero: -12.7 becomes -12 and not -13, and an importance of 0.9
    // becomes 0, which is high. The bar does not go below 0.
    QTest::newRow("fraction cut, negative progress")
        << item({{"Progress", "-12.7"}, {"Task_Importance", "0.9"}}) << 16 << 200.0 << "High" << red
        << 0 << "-12 %"
        << "" << lastUpdate << grey << 1.0 << 10;
    QTest::newRow("small screen keeps the layout's height")
        << item({{"AppHeight", 100}}) << 16 << 0.0 << "High" << red << 0 << "0 %"
        << "" << lastUpdate << grey << 1.0 << 10;
    // 5 - 6 would give a size of -1, so the lower limit takes over.
    QTest::newRow("tiny font keeps a visible date line")
        << item({}) << 5 << 200.0 << "High" << red << 0 << "0 %"
        << "" << lastUpdate << grey << 1.0 << SmallestTextSize;
}

void ProjectsTest::taskRow()
{
    QFETCH(QVariantMap, item);
    QFETCH(int, fontSize);
    QFETCH(double, height);
    QFETCH(QString, category);
    QFETCH(QString, categoryColor);
    QFETCH(int, bar);
    QFETCH(QString, progress);
    QFETCH(QString, expenses);
    QFETCH(QString, date);
    QFETCH(QString, dateColor);
    QFETCH(double, opacity);
    QFETCH(int, dateFont);

    // lookOf gets the time and the locale as arguments and needs no row object, so this table runs
    // without a fixture.
    const TaskRowLook look =
        ProjectsInnerClass0::lookOf(item, fontSize, dates::fromMs(Now), QLocale::c());
    QCOMPARE(look.titleText, item.value("Task_Name").toString());
    QCOMPARE(look.fixedHeight, height > 0);
    QCOMPARE(look.rowHeight, height);
    QCOMPARE(look.paddingSize, item.value("AppHeight").toInt() / 100);
    QCOMPARE(look.categoryText, category);
    QCOMPARE(look.categoryColor, categoryColor);
    QCOMPARE(look.progressValue, bar);
    QCOMPARE(look.progressText, progress);
    QCOMPARE(look.expensesShown, !expenses.isEmpty());
    QCOMPARE(look.expensesText, expenses);
    QCOMPARE(look.dateText, date);
    QCOMPARE(look.dateColor, dateColor);
    QCOMPARE(look.opacity, opacity);
    // The table has no column for completion: an opacity below 1 stands for it.
    QCOMPARE(look.completed, opacity < 1);
    QCOMPARE(look.dateFontSize, dateFont);
    QVERIFY(look.spokenName.startsWith(look.titleText + QStringLiteral(", ") + category));
}

void ProjectsTest::reusedRowShowsNoLeftovers()
{
    ScreenFixture f;
    ProjectsInnerClass0 row;
    f.hand(row);
    row.setFontSize(22);
    QSignalSpy drawn(&row, &ProjectsInnerClass0::drawn);
    // No data object: nothing drawn.
    row.updateRenderer();
    QCOMPARE(drawn.size(), 0);

    const QVariantMap completed{{"Task_Name", "Seeds"},
                                {"Task_Importance", "1"},
                                {"Progress", "100"},
                                {"Expenses", "40"},
                                {"Done", QString::number(Now - 48 * HourMs)},
                                {"LastUpdate", QString::number(Now - 50 * HourMs)},
                                {"AppHeight", 800}};
    row.setDataObject(completed);
    QCOMPARE(drawn.size(), 1);
    QVERIFY(row.completed());
    QCOMPARE(row.borderOpacity(), 0.5);
    QVERIFY(row.expensesShown());
    QCOMPARE(row.dateFontSize(), 16);
    QCOMPARE(row.rowHeight(), 200.0);

    // Expenses is left out on purpose: the 40 of the completed task would still show if the row
    // kept anything from its previous object.
    const QVariantMap open{{"Task_Name", "Hedge"},
                           {"Task_Importance", "0"},
                           {"Progress", "80"},
                           {"Done", "0"},
                           {"LastUpdate", QString::number(Now - 9 * 24 * HourMs)},
                           {"AppHeight", 600}};
    row.setDataObject(open);
    QCOMPARE(drawn.size(), 2);
    QVERIFY(!row.completed());
    QCOMPARE(row.borderOpacity(), 1.0);
    QCOMPARE(row.dateColor(), ProjectsInnerClass0::OrdinaryColor);
    QVERIFY(!row.expensesShown());
    QCOMPARE(row.expensesText(), QString());
    QCOMPARE(row.titleText(), QStringLiteral("Hedge"));
    QCOMPARE(row.categoryText(), QStringLiteral("High"));
    QCOMPARE(row.rowHeight(), 150.0);
    QVERIFY(row.dateText().endsWith(QStringLiteral(" (Before 9 days)")));
    // The same object again still draws (and slides in) once more.
    row.setDataObject(open);
    QCOMPARE(drawn.size(), 3);
    // The global font size follows without a new slide.
    row.setFontSize(30);
    // The date size is derived again from the new global size, 30 - 6 = 24, while the count of
    // drawn signals stays at 3.
    QCOMPARE(row.dateFontSize(), 24);
    QCOMPARE(drawn.size(), 3);
    // Never below a readable size, however small the global size.
    row.setFontSize(10);
    QCOMPARE(row.dateFontSize(), SmallestTextSize);
}

void ProjectsTest::taskListModelPassesTheTester()
{
    TaskListModel model;
    // Must exist before the first change, because it checks the model's signals as they are
    // emitted. In this mode a broken model rule becomes a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy count(&model, &TaskListModel::countChanged);
    model.setTasks({task("P1", "A", "One"), task("P1", "B", "Two", "1")}, 600);
    QCOMPARE(model.rowCount(), 2);
    // One signal for the whole replacement, not one for each of the two rows.
    QCOMPARE(count.size(), 1);
    QCOMPARE(model.data(model.index(1), TaskListModel::TaskNameRole).toString(),
             QStringLiteral("Two"));
    QCOMPARE(model.data(model.index(1), TaskListModel::AppHeightRole).toInt(), 600);
    // The model answers its own roles only; a standard role gives an invalid value.
    QVERIFY(!model.data(model.index(1), Qt::DisplayRole).isValid());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setAppHeight(700);
    // Both rows change, but a single signal covers them.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.get(0).value("AppHeight").toInt(), 700);
    const QHash<int, QByteArray> roles = model.roleNames();
    QStringList names;
    for (const QByteArray& name : roles)
        names << QString::fromLatin1(name);
    // QHash has no fixed order, so the names are sorted to match the sorted keys of the map.
    // Together they show that a task offers the same names through the roles and through get.
    names.sort();
    QCOMPARE(names, model.get(0).keys());
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    // Clearing adds the second count signal, after the one from setTasks; the height change in
    // between added none.
    QCOMPARE(count.size(), 2);
}

QTEST_GUILESS_MAIN(ProjectsTest)
#include "tst_projects.moc"
