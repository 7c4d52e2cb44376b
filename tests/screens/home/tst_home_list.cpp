// The home screen's list without a window: which projects it lists and in which order, their
// totals, the hint, unreadable files, and where its buttons and cards lead.

#include "DataSnapshot.h"
#include "HomeFixture.h"

#include "views/OrvantaHomeView.h"
#include "views/OrvantaHomeViewInnerClass0.h"
#include "views/ProjectListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// Reads the names through get() and the key Task_Name, the same map a card's screen is handed. An
// empty model gives an empty list, which the unreadable-file rows compare with QStringList{}.
QStringList namesOf(const ProjectListModel& model)
{
    QStringList names;
    for (int row = 0; row < model.count(); ++row)
        names << model.get(row).value(QStringLiteral("Task_Name")).toString();
    return names;
}

// Leaves three projects in the file with the ids 100, 200 and 300, in that order. A failed QVERIFY
// in here returns from this helper alone: the test is marked failed, but the caller still runs on
// with whatever was stored.
void storeThreeProjects(RecordStore& store, const QString& hideProjects)
{
    // The setting goes in as the caller's text, so a test can also store a value that is neither 0
    // nor 1.
    QVERIFY(store.AppSetSettings(hideProjects, QStringLiteral("0"), QStringLiteral("0")));
    QVERIFY(store.appendProject(project(QStringLiteral("100"), QStringLiteral("Oldest"),
                                        QStringLiteral("1/3/2026"), QStringLiteral("31/3/2026"))));
    // The extra last argument, a local time in milliseconds as text, is what sets this project
    // apart as completed; the other two are stored without it.
    QVERIFY(store.appendProject(project(QStringLiteral("200"), QStringLiteral("Completed"),
                                        QStringLiteral("1/1/2026"), QStringLiteral("31/1/2026"),
                                        QString::number(localMs(2026, 2, 1)))));
    QVERIFY(store.appendProject(project(QStringLiteral("300"), QStringLiteral("Newest"),
                                        QStringLiteral("5/3/2026"), QStringLiteral("5/4/2026"))));
}

} // namespace

// Qt Test runs a slot once for each row its _data partner adds. The tests that need the screen
// follow one order: a HomeFixture of their own, records put into its store, the view given to the
// fixture with hand(), then initApp() to build the list. Nothing is carried from one test to the
// next, so they may run in any order or singly.
class HomeList : public QObject {
    Q_OBJECT
private slots:
    void listsProjectsInFileOrder_data();
    void listsProjectsInFileOrder();
    void totalsEqualThePerProjectOperations();
    void rowsReadAsEachRowAlone_data();
    void rowsReadAsEachRowAlone();
    void nothingToListShowsTheHint_data();
    void nothingToListShowsTheHint();
    void unreadableFileShowsItsReasonAndWritesNothing_data();
    void unreadableFileShowsItsReasonAndWritesNothing();
    void bothPlanningFilesUnreadableShowTheProjectsReason();
    void cardOpensItsProject();
    void buttonsOpenTheirScreens_data();
    void buttonsOpenTheirScreens();
    void cardsFollowTheScreenHeight();
};

// The setting is matched as the exact text 1. With "true" stored, Completed stays in the list,
// just as with "0".
void HomeList::listsProjectsInFileOrder_data()
{
    QTest::addColumn<QString>("hideProjects");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("completed shown") << "0" << QStringList{"Oldest", "Completed", "Newest"};
    QTest::newRow("completed hidden") << "1" << QStringList{"Oldest", "Newest"};
    QTest::newRow("only 1 hides") << "true" << QStringList{"Oldest", "Completed", "Newest"};
}

void HomeList::listsProjectsInFileOrder()
{
    QFETCH(QString, hideProjects);
    HomeFixture f;
    storeThreeProjects(f.store, hideProjects);
    OrvantaHomeView home;
    // Set before the build here, so the rows are made with the height already known;
    // cardsFollowTheScreenHeight() takes the opposite order.
    home.setScreenHeight(1152);
    // Attached before the first build, so that it watches the model's signals through both builds.
    // In QtTest mode a breach of the model rules, such as rows changing unannounced, fails this
    // test.
    QAbstractItemModelTester tester(home.taskArray(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    f.hand(home);
    home.initApp();

    QTEST(namesOf(*home.taskArray()), "names");
    QCOMPARE(home.settingHideDone(), hideProjects == u"1");
    QVERIFY(home.listShown());
    QVERIFY(!home.loading());
    QVERIFY(home.loadingText().isEmpty());
    QVERIFY(home.loadError().isEmpty());
    // The roles are the item's keys, and each role gives the item's value.
    const ProjectListModel& model = *home.taskArray();
    // Checked before the loop below, which walks only the roles the model names: a role left out
    // would otherwise go unnoticed.
    QCOMPARE(model.roleNames().size(), qsizetype(ProjectListItem::KeyCount));
    const QVariantMap first = model.get(0);
    // data() by role and get() by key are two ways to the same item; this holds them to the same
    // value for every role.
    for (auto [role, name] : model.roleNames().asKeyValueRange())
        QCOMPARE(model.data(model.index(0), role), first.value(QString::fromUtf8(name)));
    QCOMPARE(first.value(QStringLiteral("AppHeight")).toInt(), 1152);

    // A second build lists the same again, not twice.
    home.initApp();
    QTEST(namesOf(*home.taskArray()), "names");
}

// The view's totals are compared twice: row by row with the store's own per-project operations,
// then with figures worked out by hand, so a mistake shared by both ways of summing still shows.
void HomeList::totalsEqualThePerProjectOperations()
{
    HomeFixture f;
    // An id made of markup characters. It has to survive being written and read, and its task has
    // to find its project by it.
    const QString odd = QStringLiteral("<7 & \"8\">");
    QVERIFY(
        f.store.appendProject(project(QStringLiteral("100"), QStringLiteral("Plain"),
                                      QStringLiteral("1/3/2026"), QStringLiteral("31/3/2026"))));
    QVERIFY(f.store.appendProject(project(odd, QStringLiteral("Odd id"), QStringLiteral("1/3/2026"),
                                          QStringLiteral("31/3/2026"))));
    QVERIFY(
        f.store.appendProject(project(QStringLiteral("300"), QStringLiteral("No tasks"),
                                      QStringLiteral("1/3/2026"), QStringLiteral("31/3/2026"))));
    // Interleaved tasks, values that are no numbers, fractions, negatives and a task of a
    // project that is not listed.
    QVERIFY(f.store.appendTasks(
        {task(QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("40"),
              QStringLiteral("12.9")),
         task(odd, QStringLiteral("2"), QStringLiteral("60"), QStringLiteral("abc")),
         task(QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("60"),
              QStringLiteral("-5")),
         task(QStringLiteral("999"), QStringLiteral("4"), QStringLiteral("100"),
              QStringLiteral("100")),
         task(QStringLiteral("100"), QStringLiteral("5"), QStringLiteral("100"),
              QStringLiteral("1000"))}));
    // A row written before values were encoded, and one without Progress and Expenses.
    const QString raw = f.store.ReadDataFile(RecordStore::TasksFile) +
                        QStringLiteral("<row><Main_Task_ID==100><Task_ID==6></row>\r\n");
    // Written as raw text to get past appendTasks(). The file's present text is kept in front, so
    // the five tasks above stay in place.
    QVERIFY(f.store.rewriteFile(RecordStore::TasksFile, raw));

    OrvantaHomeView home;
    f.hand(home);
    home.initApp();
    const ProjectListModel& model = *home.taskArray();
    QCOMPARE(model.count(), 3);
    for (int row = 0; row < model.count(); ++row) {
        const ProjectListItem& item = model.at(row);
        // The store gives the task count and the progress sum as one pair, and the expenses by a
        // separate call.
        const auto [count, sum] = f.store.GetAllProgressVal(item.record.Task_ID);
        QCOMPARE(item.taskCount, count);
        QCOMPARE(item.progressSum, sum);
        QCOMPARE(item.expensesSum, f.store.GetAllExpensesVal(item.record.Task_ID));
    }
    // Tasks 1, 3 and 5 and the raw row 6 belong to project 100. The raw row has no Progress, yet
    // it counts as a task.
    QCOMPARE(model.at(0).taskCount, 4);
    // 40 + 60 + 100, and nothing from the raw row.
    QCOMPARE(model.at(0).progressSum, 200);
    // 12.9 - 5 + 1000 with the fraction dropped is 1007; rounding would give 1008. The missing
    // Expenses of the raw row add nothing.
    QCOMPARE(model.at(0).expensesSum, 1007);
    QCOMPARE(model.at(1).record.Task_ID, odd);
    // Expenses of "abc" do not keep the task from being counted.
    QCOMPARE(model.at(1).taskCount, 1);
    QCOMPARE(model.at(2).taskCount, 0);
    // With projects listed, LoadTaskData() gives the length of the projects file's text in
    // characters. With nothing to list it gives 0, even when the file has text, as
    // nothingToListShowsTheHint() checks.
    QCOMPARE(home.LoadTaskData(), int(f.store.ReadDataFile(RecordStore::ProjectsFile).size()));
}

void HomeList::rowsReadAsEachRowAlone_data()
{
    QTest::addColumn<QString>("row");
    // The twelve values all differ, so two fields swapped in reading would show. The name holds
    // markup characters, and the last value looks like a whole field itself.
    const ProjectRecord odd{
        QStringLiteral("1"), QStringLiteral("a<b>&amp;c"), QStringLiteral("2"),
        QStringLiteral("3"), QStringLiteral("4"),          QStringLiteral("2026"),
        QStringLiteral("5"), QStringLiteral("6"),          QStringLiteral("2027"),
        QStringLiteral("0"), QStringLiteral("false"),      QStringLiteral("<Budget==9>")};
    QTest::newRow("written by the builder") << odd.toRow();
    QTest::newRow("fields in another order")
        << "<row><Budget==5><Done==1><Task_Name==N><Task_ID==7></row>";
    // Rows written before values were encoded: the first "<name==" wins, wherever it lies.
    QTest::newRow("a field inside a value")
        << "<row><Task_ID==1><Task_Name==x<Done==5>y><Done==0><Unlimited==true></row>";
    // By the same rule Task_ID is 1, and Budget is empty rather than 3: an empty first value still
    // wins over a later one.
    QTest::newRow("a field twice") << "<row><Task_ID==1><Task_ID==2><Budget==><Budget==3></row>";
    // Task_IDs and Task_Name_2 begin with real field names. A search that stopped short of the
    // "==" would take 9 as the id and z as the name.
    QTest::newRow("a name that starts another")
        << "<row><Task_IDs==9><Task_ID==1><Task_Name_2==z><Task_Name==n></row>";
    QTest::newRow("no closing mark") << "<row><Task_ID==1><Task_Name==open";
    QTest::newRow("markers without names") << "<row><<==><==x><Done=1><Done==></row>";
    QTest::newRow("empty") << "";
}

// No expected values are written out: ProjectRecord::fromRow() is the reference, and the reader
// has to agree with it on malformed rows too. A change to how either one treats such rows must be
// made in both.
void HomeList::rowsReadAsEachRowAlone()
{
    QFETCH(QString, row);
    const ProjectRowReader reader;
    QCOMPARE(reader.read(row), ProjectRecord::fromRow(row));
    // The reader keeps nothing from one row to the next.
    QCOMPARE(reader.read(QStringLiteral("<row><Task_ID==42></row>")).Task_Name, QString());
}

void HomeList::nothingToListShowsTheHint_data()
{
    QTest::addColumn<QString>("projects");
    QTest::addColumn<QString>("hideProjects");
    // A well-formed file of one completed project, so in its row the hide setting alone empties
    // the list.
    const QString completed =
        project(QStringLiteral("1"), QStringLiteral("Done"), QStringLiteral("1/1/2026"),
                QStringLiteral("31/1/2026"), QStringLiteral("1767225600000"))
            .toRow() +
        QStringLiteral("\r\n");
    // A null string tells the test to write no file at all; an empty but non-null one would create
    // an empty file.
    QTest::newRow("no file") << QString() << "0";
    // Nine characters, one short of the ten in the row's name.
    QTest::newRow("shorter than 10 characters") << "<row></ro"
                                                << "0";
    QTest::newRow("no row") << "no rows in this file at all"
                            << "0";
    QTest::newRow("every project hidden") << completed << "1";
}

void HomeList::nothingToListShowsTheHint()
{
    QFETCH(QString, projects);
    QFETCH(QString, hideProjects);
    HomeFixture f;
    QVERIFY(f.store.AppSetSettings(hideProjects, QStringLiteral("0"), QStringLiteral("0")));
    if (!projects.isNull())
        QVERIFY(f.store.rewriteFile(RecordStore::ProjectsFile, projects));
    QSignalSpy boxes(f.app.get(), &Orvanta::msgBoxRequested);

    OrvantaHomeView home;
    f.hand(home);
    home.initApp();
    // The hint stands for "read, but nothing to list". When a file cannot be read this text stays
    // empty, and loadError() holds the reason instead.
    QCOMPARE(home.loadingText(), OrvantaHomeView::EmptyHint);
    QVERIFY(!home.listShown());
    QVERIFY(!home.loading());
    QCOMPARE(home.taskArray()->count(), 0);
    QCOMPARE(home.LoadTaskData(), 0);
    // Gives a message box request that was posted to the event loop 50 ms to arrive; an empty list
    // must not raise one.
    QVERIFY(!boxes.wait(50));
}

void HomeList::unreadableFileShowsItsReasonAndWritesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("taskdata.dat") << RecordStore::ProjectsFile << QStringList{};
    // The projects file is intact in this row, yet nothing is listed.
    QTest::newRow("subtaskdata.dat") << RecordStore::TasksFile << QStringList{};
    // Without the hide setting every project is listed; the reason is still shown.
    QTest::newRow("Settings.dat") << RecordStore::SettingsFile
                                  << QStringList{"Oldest", "Completed", "Newest"};
}

void HomeList::unreadableFileShowsItsReasonAndWritesNothing()
{
    QFETCH(QString, file);
    HomeFixture f;
    // Stored with hiding on, so the Settings.dat row can tell the cases apart: Completed comes
    // back into the list only because the setting cannot be read.
    storeThreeProjects(f.store, QStringLiteral("1"));
    QVERIFY(f.store.appendTasks({task(QStringLiteral("100"), QStringLiteral("1"),
                                      QStringLiteral("50"), QStringLiteral("10"))}));
    // A directory in the file's place cannot be read, also by root.
    QVERIFY(QFile::remove(f.path(file)));
    QVERIFY(QDir().mkdir(f.path(file)));
    // Read once for its error alone, to learn the store's own wording; the view has to show
    // exactly that text.
    f.store.ReadDataFile(file);
    const QString reason = f.store.lastError();
    QVERIFY2(reason.startsWith(QStringLiteral("Could not read ") + file), qPrintable(reason));
    // Taken after the directory has replaced the file, so the comparison at the end covers only
    // what the view did.
    const auto before = snapshot(f.store.dataDir());
    QSignalSpy boxes(f.app.get(), &Orvanta::msgBoxRequested);

    OrvantaHomeView home;
    f.hand(home);
    home.initApp();
    // wait() succeeds for a signal that arrives while it runs, so the request has to come from the
    // event loop after initApp() has returned.
    QVERIFY(boxes.wait());
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).at(0).toString(), reason);
    QCOMPARE(home.loadError(), reason);
    QVERIFY(home.loadingText().isEmpty());
    QVERIFY(!home.loading());
    QTEST(namesOf(*home.taskArray()), "listed");
    // False for the two planning files, true for Settings.dat: an error by itself does not hide a
    // list that has rows.
    QCOMPARE(home.listShown(), home.taskArray()->count() > 0);
    QCOMPARE(snapshot(f.store.dataDir()), before);
}

void HomeList::bothPlanningFilesUnreadableShowTheProjectsReason()
{
    // The tasks file is read beside the projects file; the projects file's reason still
    // comes first, as the list stands on it.
    HomeFixture f;
    storeThreeProjects(f.store, QStringLiteral("1"));
    QVERIFY(f.store.appendTasks({task(QStringLiteral("100"), QStringLiteral("1"),
                                      QStringLiteral("50"), QStringLiteral("10"))}));
    for (const QString& file : {RecordStore::ProjectsFile, RecordStore::TasksFile}) {
        QVERIFY(QFile::remove(f.path(file)));
        QVERIFY(QDir().mkdir(f.path(file)));
    }
    // The projects file alone is read here, so lastError() holds its reason and not the one of the
    // tasks file.
    f.store.ReadDataFile(RecordStore::ProjectsFile);
    const QString reason = f.store.lastError();
    QVERIFY2(reason.startsWith(QStringLiteral("Could not read ") + RecordStore::ProjectsFile),
             qPrintable(reason));
    QSignalSpy boxes(f.app.get(), &Orvanta::msgBoxRequested);

    OrvantaHomeView home;
    f.hand(home);
    home.initApp();
    QVERIFY(boxes.wait());
    // Two files fail, but the user gets one message.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).at(0).toString(), reason);
    QCOMPARE(home.taskArray()->count(), 0);
}

void HomeList::cardOpensItsProject()
{
    HomeFixture f;
    storeThreeProjects(f.store, QStringLiteral("0"));
    OrvantaHomeView home;
    f.hand(home);
    home.initApp();

    // No selection, or one outside the list, opens nothing.
    home.MainListDisplay(-1);
    // The rows are 0 to 2, so 3 is the first index past the end.
    home.MainListDisplay(3);
    QCOMPARE(f.app->stackKinds(), QStringList{Orvanta::HomeKind});

    home.MainListDisplay(1);
    QCOMPARE(f.app->stackKinds(), (QStringList{Orvanta::HomeKind, QStringLiteral("Projects")}));
    const QVariantMap data = f.app->activeData();
    // The opened screen receives the row's whole map, not just its id.
    QCOMPARE(data, home.taskArray()->get(1));
    QCOMPARE(data.value(QStringLiteral("Task_ID")).toString(), QStringLiteral("200"));
}

void HomeList::buttonsOpenTheirScreens_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("kind");
    QTest::newRow("plus and add") << "AddNewTask"
                                  << "NewProject";
    QTest::newRow("settings") << "ShowSettingsWin"
                              << "Settings";
    QTest::newRow("share") << "Share"
                           << "OurApps";
}

void HomeList::buttonsOpenTheirScreens()
{
    QFETCH(QString, button);
    QFETCH(QString, kind);
    HomeFixture f;
    OrvantaHomeView home;
    f.hand(home);
    home.initApp();
    // Opened first, so that the check after ShowSettingsWin has an open menu to see closed.
    home.OpenPopMenu();
    QVERIFY(home.menuOpen());
    // Called by name, as the interface would: the method must stay invokable without arguments,
    // since an unknown name makes invokeMethod() return false.
    QVERIFY(QMetaObject::invokeMethod(&home, qPrintable(button)));
    QCOMPARE(f.app->stackKinds(), (QStringList{Orvanta::HomeKind, kind}));
    // Unlike a card, a button hands no project to the screen it opens.
    QVERIFY(f.app->activeData().isEmpty());
    if (button == u"ShowSettingsWin")
        QVERIFY(!home.menuOpen());
}

void HomeList::cardsFollowTheScreenHeight()
{
    HomeFixture f;
    storeThreeProjects(f.store, QStringLiteral("0"));
    OrvantaHomeView home;
    QAbstractItemModelTester tester(home.taskArray(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    f.hand(home);
    // The stack gives the screen its size only after the build.
    home.initApp();
    OrvantaHomeViewInnerClass0 card;
    f.hand(card);
    card.setListModel(home.taskArray());
    card.setRow(2);
    QCOMPARE(card.titleText(), QStringLiteral("Newest"));
    // No height has been set yet, so the card has none; it must cope with this state until the
    // stack gives the size.
    QCOMPARE(card.frameHeight(), 0.0);

    home.setScreenHeight(1152);
    QCOMPARE(home.taskArray()->get(2).value(QStringLiteral("AppHeight")).toInt(), 1152);
    // A third of the screen height: 1152 / 3. The card was not touched in between, so the change
    // reached it through the model.
    QCOMPARE(card.frameHeight(), 384.0);
    QCOMPARE(card.paddingSize(), 11);

    // A rebuilt list redraws the card for whatever now lies in its row.
    card.setRow(1);
    QCOMPARE(card.titleText(), QStringLiteral("Completed"));
    // Removing project 100 moves the others up a row: row 1 held Completed and holds Newest after
    // the rebuild, while the card's row number stays the same.
    QVERIFY(f.store.DeleteRowByField(RecordStore::ProjectsFile, QStringLiteral("Task_ID"),
                                     QStringLiteral("100")));
    home.initApp();
    QCOMPARE(card.titleText(), QStringLiteral("Newest"));
}

// Runs on a QCoreApplication, so the view and card objects have to work without a window system.
QTEST_GUILESS_MAIN(HomeList)
#include "tst_home_list.moc"
