/*
 * Runs the record store against real files in a temporary folder and compares the bytes left on
 * disk, the return values and the error texts. A typical test writes raw bytes or rows with the
 * small builders, calls the store, and checks the file itself as well as what the store reads
 * back. The failure tests swap the process-wide system calls for functions that record, refuse or
 * cut a write; these share file-level variables, which have to be set before the swap, and the old
 * calls are put back before the checks. The kill tests do the same inside a forked child, so that
 * the parent can look at the half-written files and try the repair. Every test and every data row
 * starts with an empty folder and a clock fixed at one time.
 */
#include "HostileTexts.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "data/Deletions.h"
#include "data/RecordStore.h"
#include "data/Recovery.h"
#include "data/RowText.h"
#include "data/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <memory>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvanta;

namespace {

// The clock stands at this value for every test, so a row that a change stamped must hold exactly
// this number in LastUpdate.
constexpr qint64 Now = 1700000000000;
// Expected file contents are put together with the store's own separator, so which rows are
// followed by one is what the byte comparisons check, not the separator's text.
const QString Sep = rowtext::Separator.toString();

// A missing or unreadable file gives the same empty result as a file of size 0. Tests that need to
// tell these apart also ask QFile::exists.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Replaces the whole file, and the bytes are on their way to the store's next read once the QFile
// closes at the end. A failed check here returns from this helper only: the failure is recorded,
// but the calling test runs on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Builds a task in the record's field order; the parameters are the values that tests vary. No
// field it fills by itself equals Now, so a stamped LastUpdate stands out against an untouched
// row.
TaskRecord task(const QString& project, const QString& id, const QString& progress = "0",
                const QString& expenses = "0")
{
    return TaskRecord{project, id, "Task " + id, "1", "1600000000000", "0", progress, expenses};
}

// A project that is not done has "0" in Done, the tenth field. The record has no Progress field,
// which getFieldVal uses to ask for a field that the row lacks.
ProjectRecord project(const QString& id, const QString& done = "0")
{
    return ProjectRecord{id,   "Project " + id, "1",  "3",     "4",   "2024", "31",
                         "12", "2025",          done, "false", "1000"};
}

// The identifier serves as the note's time too. An attachment of "0" names no photo:
// unnamedOldPhotosAreRemoved expects 0.jpg to go although a note holds that value.
NoteRecord note(const QString& id, const QString& taskId, const QString& attachment = "0")
{
    return NoteRecord{id, taskId, "txt", "Note " + id, id, "0", attachment};
}

} // namespace

// The store keeps a pointer to m_clock, and its files live in m_dir. Members are destroyed in
// reverse order, so the store, declared last, goes before both; keep it last when adding members.
class RecordStoreTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    Clock m_clock{Now};
    std::unique_ptr<RecordStore> m_store;

    // Asks the store for the place of a file, so that test and store cannot disagree about it. It
    // needs a live m_store and so works only between init() and cleanup().
    QString path(const QString& name) const { return m_store->pathOf(name); }
    // Appends the tasks in a child process that dies after writing dieAfter bytes (the note
    // of several rows' append counted), or after the rows' sync when dieAfter is -1.
    void killInsideAppend(const QList<TaskRecord>& added, qint64 dieAfter);

private slots:
    // Qt Test calls this before each test function and, for tests with data, before each data row.
    // Rows therefore don't see each other's files, lock or error state.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Fixed again for each test, so that a test which moves the clock would not change the
        // stamps that the next one expects.
        m_clock.fix(Now);
        m_store = std::make_unique<RecordStore>(m_dir->path(), &m_clock);
    }
    void cleanup()
    {
        // The store goes first, while its folder still exists; resetting m_dir then deletes the
        // folder with everything in it.
        m_store.reset();
        m_dir.reset();
    }

    void readDataFile();
    void changeSubTaskVal_data();
    void changeSubTaskVal();
    void changeMainTaskValWritesNoLastUpdate();
    void rewritesWithoutMatchDropSeparators();
    void longRewriteKeepsEveryRow();
    void emptyFileRule_data();
    void emptyFileRule();
    void deletingLastRowLeavesEmptyFile();
    void identifiersComparedAsText();
    void getFieldVal_data();
    void getFieldVal();
    void totals();
    void cutOffLastRow();
    void unchangedRowsKeepTheirBytes();
    void appendKeepsOldBytes();
    void rewriteProject();
    void deleteNoteRebuildsOtherRows();
    void deletedNotesTakeTheirPhotos();
    void settingsDefaults();
    void settings_data();
    void settings();
    void fontSize_data();
    void fontSize();
    void markers();
    void failuresAreReported();
    void leftoverTemporaries();
    void specialFilesAreRefused_data();
    void specialFilesAreRefused();
    void rewritesKeepModeAndLinks_data();
    void rewritesKeepModeAndLinks();
    void syncFailures_data();
    void syncFailures();
    void emptyFileRuleBoundary_data();
    void emptyFileRuleBoundary();
    void hostileTextThroughEveryWriter_data();
    void hostileTextThroughEveryWriter();
    void appendNeedsOnlyItsOwnRoom_data();
    void appendNeedsOnlyItsOwnRoom();
    void appendPastTheLimitIsRefused();
    void tornRowsCutAtStart_data();
    void tornRowsCutAtStart();
    void killedAppendIsUndoneAtStart_data();
    void killedAppendIsUndoneAtStart();
    void fileRewrittenAfterAKilledAppendIsKept();
    void lockFileThatIsNoFile_data();
    void lockFileThatIsNoFile();
    void pictureRead_data();
    void pictureRead();
    void unnamedOldPhotosAreRemoved();
};

// A missing notes file and one of size 0 both read as an empty text, and the missing one leaves no
// error: a fresh installation is not a failure. The last part checks that UTF-8 beyond ASCII and
// the line break come back unchanged.
void RecordStoreTest::readDataFile()
{
    QCOMPARE(m_store->ReadDataFile(RecordStore::NotesFile), QString());
    QVERIFY(m_store->lastError().isEmpty());
    writeBytes(path(RecordStore::NotesFile), {});
    QCOMPARE(m_store->ReadDataFile(RecordStore::NotesFile), QString());
    writeBytes(path(RecordStore::NotesFile), QString("Küche 🏠\r\n").toUtf8());
    QCOMPARE(m_store->ReadDataFile(RecordStore::NotesFile), QString("Küche 🏠\r\n"));
}

void RecordStoreTest::changeSubTaskVal_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("rebuiltRow");

    const QString stamp = QString::number(Now);
    // Starts from the same T2 row, with progress 40 and expenses 10, that changeSubTaskVal()
    // writes to the file. The two must stay equal, or the expected row differs in fields that the
    // change did not touch.
    auto changed = [&](const QString& field, const QString& value) {
        TaskRecord t = task("P1", "T2", "40", "10");
        t.setField(field, value);
        t.LastUpdate = stamp;
        return t.toRow();
    };
    QTest::newRow("expenses") << "Expenses"
                              << "250" << changed("Expenses", "250");
    QTest::newRow("progress") << "Progress"
                              << "100" << changed("Progress", "100");
    // The value 5 must lose against the clock. The expected row sets Expenses to the 10 it already
    // has, so it differs from the stored row in LastUpdate alone; the unknown field in the next
    // case gives the same row for the same reason.
    QTest::newRow("LastUpdate itself gets the current time") << "LastUpdate"
                                                             << "5" << changed("Expenses", "10");
    QTest::newRow("unknown field only stamps") << "Budget"
                                               << "9" << changed("Expenses", "10");
    // The expected row has to hold the encoded form &lt;b&gt;. The replace makes sure of that
    // whether or not toRow() has already encoded the name.
    QTest::newRow("name with markers is encoded")
        << "Task_Name"
        << "<b>" << changed("Task_Name", "<b>").replace("<b>", "&lt;b&gt;");
}

void RecordStoreTest::changeSubTaskVal()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, rebuiltRow);

    const QString r1 = task("P1", "T1").toRow();
    const QString r2 = task("P1", "T2", "40", "10").toRow();
    const QString r3 = task("P2", "T3").toRow();
    writeBytes(path(RecordStore::TasksFile), (r1 + Sep + r2 + Sep + r3 + Sep).toUtf8());

    // All three rows go in with a separator behind them and one comes out: the changed row is
    // rebuilt with its separator, while the rows around it are copied without theirs. The layout
    // of the file is part of what is compared, not just the field values.
    QVERIFY(m_store->ChangeSubTaskVal("T2", field, value));
    QCOMPARE(QString::fromUtf8(readBytes(path(RecordStore::TasksFile))),
             r1 + rebuiltRow + Sep + r3);
}

// Changes Done on the second project and back again. Unlike ChangeSubTaskVal, this change adds no
// time stamp; since the expected text has just been found equal to the file, looking for
// LastUpdate in it covers the file as well.
void RecordStoreTest::changeMainTaskValWritesNoLastUpdate()
{
    const QString r1 = project("100").toRow();
    const QString r2 = project("200").toRow();
    writeBytes(path(RecordStore::ProjectsFile), (r1 + Sep + r2 + Sep).toUtf8());

    QVERIFY(m_store->ChangeMainTaskVal("200", "Done", QString::number(Now)));
    const QString expected = r1 + project("200", QString::number(Now)).toRow() + Sep;
    QCOMPARE(QString::fromUtf8(readBytes(path(RecordStore::ProjectsFile))), expected);
    QVERIFY(!expected.contains("LastUpdate"));

    // Resuming writes "0" back; other fields stay as they were.
    QVERIFY(m_store->ChangeMainTaskVal("200", "Done", "0"));
    QCOMPARE(m_store->projects(), (QList<ProjectRecord>{project("100"), project("200")}));
}

// A change or deletion that finds no matching row still succeeds and still writes the file: it
// copies the rows and nothing between them. Both the separators and the junk text are gone
// afterwards, leaving r1 directly followed by r2.
void RecordStoreTest::rewritesWithoutMatchDropSeparators()
{
    const QString r1 = task("P1", "T1").toRow();
    const QString r2 = task("P1", "T2").toRow();
    const QString sepOnly = r1 + Sep + "junk between rows" + r2 + Sep;

    writeBytes(path(RecordStore::TasksFile), sepOnly.toUtf8());
    QVERIFY(m_store->ChangeSubTaskVal("nope", "Progress", "5"));
    QCOMPARE(QString::fromUtf8(readBytes(path(RecordStore::TasksFile))), r1 + r2);

    // The first call has already stripped the file, so it is written anew to give the deletion the
    // same start.
    writeBytes(path(RecordStore::TasksFile), sepOnly.toUtf8());
    QVERIFY(m_store->DeleteRowByField(RecordStore::TasksFile, "Task_ID", "nope"));
    QCOMPARE(QString::fromUtf8(readBytes(path(RecordStore::TasksFile))), r1 + r2);
}

void RecordStoreTest::longRewriteKeepsEveryRow()
{
    // Thousands of rows, each apart from the next: the rewrite hands them over in many pieces.
    QString text;
    QString expected;
    // Each row has its own identifier, so the deletion takes out exactly one of the 3000. The
    // other 2999 must come out in their old order and without separators; a piece lost, doubled or
    // swapped at a boundary would show in the comparison.
    for (int i = 0; i < 3000; ++i) {
        const QString row = task("P" + QString::number(i % 7), QString::number(i)).toRow();
        text += row + Sep;
        if (i != 1234)
            expected += row;
    }
    writeBytes(path(RecordStore::TasksFile), text.toUtf8());
    QVERIFY(m_store->DeleteRowByField(RecordStore::TasksFile, "Task_ID", "1234"));
    QCOMPARE(QString::fromUtf8(readBytes(path(RecordStore::TasksFile))), expected);
}

void RecordStoreTest::emptyFileRule_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << false << QByteArray();
    QTest::newRow("size 0") << true << QByteArray();
    QTest::newRow("9 characters") << true << QByteArray("<row></ro");
    // Nine characters, but 18 bytes: the rule for a file too short to hold rows counts characters
    // after decoding, not bytes.
    QTest::newRow("9 two-byte characters") << true << QString(9, QChar(0xe9)).toUtf8();
}

// Runs the readers, changes and deletions against files that are missing or too short to hold a
// row. Readers answer with zeros and empty lists, changes report success, and the rewrites with an
// outcome say NothingToWrite.
void RecordStoreTest::emptyFileRule()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    const QStringList files{RecordStore::ProjectsFile, RecordStore::TasksFile,
                            RecordStore::NotesFile};
    if (exists) {
        for (const QString& f : files)
            writeBytes(path(f), content);
    }

    QCOMPARE(m_store->GetFieldVal(RecordStore::TasksFile, "T1", "Done"), QStringLiteral("0"));
    QCOMPARE(m_store->GetAllProgressVal("P1"), (std::pair<int, qint64>(0, 0)));
    QCOMPARE(m_store->GetAllExpensesVal("P1"), qint64(0));
    QVERIFY(m_store->allProjectTotals().isEmpty());
    QVERIFY(m_store->rowsOf(RecordStore::TasksFile).isEmpty());
    QVERIFY(m_store->ChangeSubTaskVal("T1", "Progress", "5"));
    QVERIFY(m_store->ChangeMainTaskVal("P1", "Done", "5"));
    for (const QString& f : files)
        QVERIFY(m_store->DeleteRowByField(f, "Task_ID", "T1"));
    QCOMPARE(m_store->rewriteProject(project("P1")), RewriteOutcome::NothingToWrite);
    QCOMPARE(m_store->deleteNote("N1"), RewriteOutcome::NothingToWrite);

    // Success here must not mean that something was written: a missing file stays missing and
    // short content stays byte for byte. The check for existence is needed because readBytes()
    // gives an empty result for a missing file too.
    for (const QString& f : files) {
        QCOMPARE(QFile::exists(path(f)), exists);
        QCOMPARE(readBytes(path(f)), content);
    }
}

// When the last row goes, the file is kept with size 0 rather than removed, and its separator goes
// as well. The append that follows shows that such a file can be used again as if it were new.
void RecordStoreTest::deletingLastRowLeavesEmptyFile()
{
    writeBytes(path(RecordStore::TasksFile), (task("P1", "T1").toRow() + Sep).toUtf8());
    QVERIFY(m_store->DeleteRowByField(RecordStore::TasksFile, "Task_ID", "T1"));
    QVERIFY(QFile::exists(path(RecordStore::TasksFile)));
    QCOMPARE(QFileInfo(path(RecordStore::TasksFile)).size(), qint64(0));
    QVERIFY(m_store->rowsOf(RecordStore::TasksFile).isEmpty());

    QVERIFY(m_store->appendTasks({task("P1", "T9")}));
    QCOMPARE(m_store->tasks(), QList<TaskRecord>{task("P1", "T9")});
}

// Compared as numbers, 0456 and 456 would be the same task and 0123 and 123 the same project. Here
// the short forms find nothing in a lookup, in the totals of one project, in the totals of all,
// and in a deletion, which leaves the one task in place.
void RecordStoreTest::identifiersComparedAsText()
{
    writeBytes(path(RecordStore::TasksFile),
               (task("0123", "0456", "50", "7").toRow() + Sep).toUtf8());
    QCOMPARE(m_store->GetFieldVal(RecordStore::TasksFile, "456", "Progress"), QStringLiteral("0"));
    QCOMPARE(m_store->GetFieldVal(RecordStore::TasksFile, "0456", "Progress"),
             QStringLiteral("50"));
    QCOMPARE(m_store->GetAllProgressVal("123"), (std::pair<int, qint64>(0, 0)));
    QCOMPARE(m_store->GetAllProgressVal("0123"), (std::pair<int, qint64>(1, 50)));
    QVERIFY(!m_store->allProjectTotals().contains("123"));
    QVERIFY(m_store->DeleteRowByField(RecordStore::TasksFile, "Main_Task_ID", "123"));
    QCOMPARE(m_store->tasks().size(), 1);
}

void RecordStoreTest::getFieldVal_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    QTest::newRow("project Done") << RecordStore::ProjectsFile << "200"
                                  << "Done"
                                  << "77";
    QTest::newRow("project Budget") << RecordStore::ProjectsFile << "100"
                                    << "Budget"
                                    << "1000";
    // No row with the identifier gives "0", whereas the next case finds its row but not the field
    // and gives an empty string. Callers can tell the two apart, so the values must not be merged.
    QTest::newRow("no such identifier") << RecordStore::ProjectsFile << "300"
                                        << "Done"
                                        << "0";
    QTest::newRow("field the row lacks") << RecordStore::ProjectsFile << "100"
                                         << "Progress"
                                         << "";
    // Both tasks in the file belong to project 100, but neither has 100 as its own Task_ID. A
    // lookup that matched on Main_Task_ID would answer 30 here.
    QTest::newRow("task matched on its own Task_ID") << RecordStore::TasksFile << "100"
                                                     << "Progress"
                                                     << "0";
    QTest::newRow("task by own identifier") << RecordStore::TasksFile << "T1"
                                            << "Progress"
                                            << "30";
    // Two rows carry the identifier T2, with progress 1 and 2; the lookup stops at the first and
    // gives 1.
    QTest::newRow("first of two equal identifiers") << RecordStore::TasksFile << "T2"
                                                    << "Progress"
                                                    << "1";
}

void RecordStoreTest::getFieldVal()
{
    QFETCH(QString, file);
    QFETCH(QString, id);
    QFETCH(QString, field);
    QFETCH(QString, value);
    writeBytes(path(RecordStore::ProjectsFile),
               (project("100").toRow() + Sep + project("200", "77").toRow()).toUtf8());
    writeBytes(path(RecordStore::TasksFile),
               (task("100", "T1", "30").toRow() + task("100", "T2", "1").toRow() + Sep +
                task("100", "T2", "2").toRow())
                   .toUtf8());
    QCOMPARE(m_store->GetFieldVal(file, id, field), value);
}

void RecordStoreTest::totals()
{
    // Tasks of a project need not be next to each other; odd values read as the number rule
    // says; a row without Main_Task_ID belongs to the empty identifier.
    const QString rows =
        task("P1", "T1", "50", "10").toRow() + Sep + task("P2", "T2", "abc", "-5").toRow() +
        task("P1", "T3", "100", "1e2").toRow() + Sep + task("P2", "T4", "12.7", "x").toRow() +
        "<row><Task_ID==T5><Progress==3><Expenses==4></row>" +
        task("P3", "T6", "0", "9223372036854775807").toRow() +
        task("P3", "T7", "0", "9223372036854775807").toRow() + task("a&b", "T8", "1", "1").toRow() +
        task("x<y", "T9", "2", "2").toRow() + task("Küche", "T10", "3", "3").toRow() +
        // Written unencoded by an older version: the first "<Main_Task_ID==" counts.
        "<row><Task_Name==a<Main_Task_ID==P1><Main_Task_ID==P9><Progress==7><Expenses==1></row>" +
        // The same identifier stored encoded and unencoded is one project.
        "<row><Main_Task_ID==x<y><Progress==5><Expenses==6></row>" +
        "<row><Main_Task_ID==P&#49;><Progress==1><Expenses==1></row>" + Sep;
    writeBytes(path(RecordStore::TasksFile), rows.toUtf8());

    // P1 has three rows: T1, T3 and the unencoded one, whose first project marker says P1.
    // Progress is 50 + 100 + 7 = 157 and expenses are 10 + 100 + 1 = 111, with 1e2 read as 100.
    QCOMPARE(m_store->GetAllProgressVal("P1"), (std::pair<int, qint64>(3, 157)));
    QCOMPARE(m_store->GetAllExpensesVal("P1"), qint64(111));
    // Text that is no number counts as 0 and a fraction is cut, so P2 has 0 + 12 = 12 for progress
    // and -5 + 0 = -5 for expenses. Its two rows are counted all the same.
    QCOMPARE(m_store->GetAllProgressVal("P2"), (std::pair<int, qint64>(2, 12)));
    QCOMPARE(m_store->GetAllExpensesVal("P2"), qint64(-5));
    // Two expenses of the largest 64-bit value must stop at that value: a plain sum would
    // overflow, which for signed numbers is undefined behaviour.
    QCOMPARE(m_store->GetAllExpensesVal("P3"), std::numeric_limits<qint64>::max());
    QCOMPARE(m_store->GetAllProgressVal("none"), (std::pair<int, qint64>(0, 0)));

    const QHash<QString, ProjectTotals> all = m_store->allProjectTotals();
    // The eight are P1, P2, P3, the empty identifier, a&b, x<y, Küche and P&#49;. The last one
    // stays apart from P1, as that encoded form is not decoded, and P9 is missing because its row
    // counts for P1.
    QCOMPARE(all.size(), 8);
    // One row stores this identifier encoded and one unencoded. Together they make two tasks,
    // progress 2 + 5 = 7 and expenses 2 + 6 = 8.
    QCOMPARE(all.value("x<y"), (ProjectTotals{2, 7, 8}));
    // Compares the one pass over all projects with the separate lookups, for every identifier in
    // the file and for two that have no rows. Those two, P9 and none, give a default entry from
    // value(), which must equal the zeros of the single lookups.
    for (const QString& id :
         QStringList{"P1", "P2", "P3", "", "a&b", "x<y", "Küche", "P9", "P&#49;", "none"}) {
        const auto [count, progress] = m_store->GetAllProgressVal(id);
        const ProjectTotals expected{count, progress, m_store->GetAllExpensesVal(id)};
        QCOMPARE(all.value(id), expected);
    }
    // The same sums when read and summed apart from the store, as the home screen does on a
    // worker thread.
    QCOMPARE(m_store->acceptTotals(RecordStore::readTotals(path(RecordStore::TasksFile))), all);
    QVERIFY(m_store->lastError().isEmpty());
}

void RecordStoreTest::cutOffLastRow()
{
    const QString r1 = task("P1", "T1", "20").toRow();
    writeBytes(path(RecordStore::TasksFile),
               (r1 + Sep + "<row><Main_Task_ID==P1><Task_ID==T2><Progr").toUtf8());
    // The second row has a start and no end, so it is not a row for any reader. Its P1 must not be
    // counted either: the total stays at one task with progress 20.
    QCOMPARE(m_store->rowsOf(RecordStore::TasksFile), QStringList{r1});
    QCOMPARE(m_store->GetAllProgressVal("P1"), (std::pair<int, qint64>(1, 20)));

    // An append cuts the torn row first, so it cannot pair with the new row's end.
    QVERIFY(m_store->appendTasks({task("P9", "T3", "5")}));
    QCOMPARE(QString::fromUtf8(readBytes(path(RecordStore::TasksFile))),
             r1 + Sep + task("P9", "T3", "5").toRow() + Sep);
    QCOMPARE(m_store->GetAllProgressVal("P1"), (std::pair<int, qint64>(1, 20)));
}

void RecordStoreTest::unchangedRowsKeepTheirBytes()
{
    // Rows that a change or deletion copies keep their stored bytes, even bytes that are no
    // valid UTF-8.
    const QByteArray odd = "<row><Main_Task_ID==P1><Task_ID==T1><Task_Name==\xff\xfe bad></row>";
    const QByteArray other = task("P1", "T2").toRow().toUtf8();
    // Decoding the bytes ff fe and encoding them again would put replacement characters in their
    // place. The odd row therefore has to be copied from the raw file, in a change of another row
    // and in a deletion of another row; it loses only its separator.
    writeBytes(path(RecordStore::TasksFile), odd + Sep.toUtf8() + other + Sep.toUtf8());
    QVERIFY(m_store->ChangeSubTaskVal("T2", "Progress", "9"));
    TaskRecord changed = task("P1", "T2", "9");
    changed.LastUpdate = QString::number(Now);
    QCOMPARE(readBytes(path(RecordStore::TasksFile)), odd + (changed.toRow() + Sep).toUtf8());
    QVERIFY(m_store->DeleteRowByField(RecordStore::TasksFile, "Task_ID", "T2"));
    QCOMPARE(readBytes(path(RecordStore::TasksFile)), odd);
}

void RecordStoreTest::appendKeepsOldBytes()
{
    // An append leaves everything before it as it is, including separators and text outside rows
    // that a rewrite would drop.
    const QByteArray old = (project("1").toRow() + Sep + "text outside rows\n").toUtf8();
    writeBytes(path(RecordStore::ProjectsFile), old);
    QVERIFY(m_store->appendProject(project("2")));
    QCOMPARE(readBytes(path(RecordStore::ProjectsFile)),
             old + (project("2").toRow() + Sep).toUtf8());

    // The tasks file does not exist yet, so this append also creates it. Each row of the list gets
    // its own separator behind it, not one for the whole list.
    QVERIFY(m_store->appendTasks({task("2", "10"), task("2", "30")}));
    QCOMPARE(QString::fromUtf8(readBytes(path(RecordStore::TasksFile))),
             task("2", "10").toRow() + Sep + task("2", "30").toRow() + Sep);
    QVERIFY(m_store->lastError().isEmpty());
}

void RecordStoreTest::rewriteProject()
{
    QCOMPARE(m_store->rewriteProject(project("1")), RewriteOutcome::NothingToWrite);
    // This text has 19 characters and so is long enough to be scanned, yet without a row there is
    // no project to replace and the file stays as it is. The changes and deletions in
    // emptyFileRuleBoundary() differ: they empty such a file.
    writeBytes(path(RecordStore::ProjectsFile), "no rows here at all");
    QCOMPARE(m_store->rewriteProject(project("1")), RewriteOutcome::NothingToWrite);
    QCOMPARE(readBytes(path(RecordStore::ProjectsFile)), QByteArray("no rows here at all"));

    const QString r1 = project("1").toRow();
    const QString r3 = project("3").toRow();
    writeBytes(path(RecordStore::ProjectsFile),
               (r1 + Sep + project("2", "1699999999999").toRow() + Sep + r3 + Sep).toUtf8());
    // The edit carries "0" for Done while the file holds a finishing time. The store must take
    // Done from the stored row, or editing the name of a finished project would open it again; the
    // other edited fields are taken over.
    ProjectRecord edited = project("2", "0");
    edited.Task_Name = "Renamed";
    edited.Unlimited = "true";
    QCOMPARE(m_store->rewriteProject(edited), RewriteOutcome::Rewritten);
    ProjectRecord kept = edited;
    kept.Done = "1699999999999";
    QCOMPARE(QString::fromUtf8(readBytes(path(RecordStore::ProjectsFile))),
             r1 + kept.toRow() + Sep + r3);
}

void RecordStoreTest::deleteNoteRebuildsOtherRows()
{
    // Other rows are rebuilt in field order with their separator, whatever order they had.
    const QString odd = "<row><Attachment==0><Note_ID==N2><Task_ID==T1><Note_Type==txt>"
                        "<Note_Text==x><Note_Time==N2><Note_Done==0></row>";
    writeBytes(path(RecordStore::NotesFile), (note("N1", "T1").toRow() + odd).toUtf8());
    // deleteNote works differently from DeleteRowByField: the rows it keeps are read into records
    // and written out again with a separator, whereas the other copies their bytes without one.
    // The odd row had no separator and gets one here.
    QCOMPARE(m_store->deleteNote("N1"), RewriteOutcome::Rewritten);
    NoteRecord n2{"N2", "T1", "txt", "x", "N2", "0", "0"};
    QCOMPARE(QString::fromUtf8(readBytes(path(RecordStore::NotesFile))), n2.toRow() + Sep);
    QCOMPARE(m_store->deleteNote("N2"), RewriteOutcome::Rewritten);
    QCOMPARE(QFileInfo(path(RecordStore::NotesFile)).size(), qint64(0));
}

void RecordStoreTest::deletedNotesTakeTheirPhotos()
{
    // The store works in data/ so that a name escaping it would be visible in the parent.
    const QString dataDir = m_dir->filePath("data");
    QVERIFY(QDir().mkpath(dataDir));
    // A second store of its own, since the one made in init() works directly in the temporary
    // folder, whose parent is outside the test's reach.
    RecordStore store(dataDir, &m_clock);
    auto touch = [](const QString& p) { writeBytes(p, "jpeg"); };
    for (const QString& base : QStringList{"111", "222", "333"}) {
        touch(store.pathOf(base + ".jpg"));
        touch(store.pathOf(base + "_Small.jpg"));
    }
    touch(m_dir->filePath("evil.jpg"));
    touch(m_dir->filePath("evil_Small.jpg"));

    QVERIFY(store.appendNote(note("111", "T1", "111")));
    QVERIFY(store.appendNote(note("222", "T2", "222")));
    // Read as a path, this attachment would lead from data/ to evil.jpg in the folder above. The
    // note is stored as given, but deleting it must not delete that file.
    QVERIFY(store.appendNote(note("444", "T2", "../evil")));
    QVERIFY(store.appendNote(note("333", "T3", "333")));
    QVERIFY(store.appendNote(note("555", "T3", "333"))); // names the same photo

    // A note's photo consists of the picture and its _Small thumbnail, and both go with the note.
    // Photos of the other notes stay.
    QCOMPARE(store.deleteNote("111"), RewriteOutcome::Rewritten);
    QVERIFY(!QFile::exists(store.pathOf("111.jpg")));
    QVERIFY(!QFile::exists(store.pathOf("111_Small.jpg")));
    QVERIFY(QFile::exists(store.pathOf("222.jpg")));

    // Takes two notes at once, 222 and the one that points outside. The first loses its two files;
    // the second is deleted without touching anything in the parent folder.
    QVERIFY(store.DeleteRowByField(RecordStore::NotesFile, "Task_ID", "T2"));
    QVERIFY(!QFile::exists(store.pathOf("222.jpg")));
    QVERIFY(!QFile::exists(store.pathOf("222_Small.jpg")));
    QVERIFY(QFile::exists(m_dir->filePath("evil.jpg")));
    QVERIFY(QFile::exists(m_dir->filePath("evil_Small.jpg")));

    // A photo that a remaining note still names stays; it goes with the last one.
    QVERIFY(store.DeleteRowByField(RecordStore::NotesFile, "Note_ID", "333"));
    QVERIFY(QFile::exists(store.pathOf("333.jpg")));
    QVERIFY(store.DeleteRowByField(RecordStore::NotesFile, "Note_ID", "555"));
    QVERIFY(!QFile::exists(store.pathOf("333.jpg")));
    QVERIFY(!QFile::exists(store.pathOf("333_Small.jpg")));

    // Deleting tasks touches no photo.
    touch(store.pathOf("666.jpg"));
    // Both the identifier and the last field are 666, so a photo clean-up that ran for any file,
    // not just for notes, would remove 666.jpg.
    writeBytes(store.pathOf(RecordStore::TasksFile),
               TaskRecord{"P", "666", "n", "0", "1", "0", "0", "666"}.toRow().toUtf8());
    QVERIFY(store.DeleteRowByField(RecordStore::TasksFile, "Task_ID", "666"));
    QVERIFY(QFile::exists(store.pathOf("666.jpg")));
}

void RecordStoreTest::settingsDefaults()
{
    // The settings file is missing at this point, and reading one setting creates it with all
    // three fields at 0. A file that exists but is empty or damaged is not filled in this way;
    // settings() checks that.
    QCOMPARE(m_store->AppGetSettings("HideProjects"), QStringLiteral("0"));
    QCOMPARE(readBytes(path(RecordStore::SettingsFile)),
             QByteArray("<row><HideProjects==0><HideJobs==0><BackUp==0></row>"));
    QVERIFY(!m_store->settingOn("HideJobs"));

    // Each call writes all three values as one new row, so a caller that changes one setting has
    // to pass the current values of the others.
    QVERIFY(m_store->AppSetSettings("1", "0", "0"));
    QCOMPARE(readBytes(path(RecordStore::SettingsFile)),
             QByteArray("<row><HideProjects==1><HideJobs==0><BackUp==0></row>"));
    QVERIFY(m_store->settingOn("HideProjects"));
    QVERIFY(!m_store->settingOn("HideJobs"));
}

void RecordStoreTest::settings_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("on");

    QTest::newRow("on") << QByteArray("<row><HideProjects==1><HideJobs==0><BackUp==0></row>")
                        << "HideProjects"
                        << "1" << true;
    // Only the value 1 turns a setting on. AppGetSettings hands back the stored text as it is, and
    // settingOn compares it.
    QTest::newRow("true is off") << QByteArray("<row><HideProjects==true></row>") << "HideProjects"
                                 << "true" << false;
    // The row is there and the field is not, which gives an empty string; without any row the
    // answer is "0", as in the next cases. A setting counts as off in both.
    QTest::newRow("field missing") << QByteArray("<row><HideProjects==1></row>") << "HideJobs"
                                   << "" << false;
    QTest::newRow("no row") << QByteArray("HideJobs==1") << "HideJobs"
                            << "0" << false;
    QTest::newRow("empty file") << QByteArray() << "HideJobs"
                                << "0" << false;
    // A settings row has to stand on one line. The start and the end are both present, but the
    // line break between them means that no row is found.
    QTest::newRow("row over two lines")
        << QByteArray("<row><HideProjects==1>\r\n<HideJobs==1></row>") << "HideJobs"
        << "0" << false;
    // Row starts on lines of their own before a whole row: each start fails, the row is found.
    QTest::newRow("many broken rows, then one")
        << QByteArray("<row>\n").repeated(20000) + "<row><HideJobs==1></row>"
        << "HideJobs"
        << "1" << true;
    // The 20000 starts take 6 bytes each, so the end lies 120000 bytes in. A search that ran on to
    // that end from every start would pass over about 1.2 billion characters; stopping at the line
    // break keeps it short.
    QTest::newRow("many row starts, one end at the end")
        << QByteArray("<row>\n").repeated(20000) + "</row>"
        << "HideJobs"
        << "0" << false;
    // Here the line break comes after all the starts, so stopping at the end of the line is not
    // enough by itself: each of the 20000 starts has the rest of a 100000-byte line before it. The
    // case guards against work that grows with the square of the length.
    QTest::newRow("many row starts on one line, the end on the next")
        << QByteArray("<row>").repeated(20000) + "\n</row>"
        << "HideJobs"
        << "0" << false;
    QTest::newRow("a broken start on the row's own line")
        << QByteArray("<row>\n<row><row><HideJobs==1></row>") << "HideJobs"
        << "1" << true;
}

void RecordStoreTest::settings()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(bool, on);
    writeBytes(path(RecordStore::SettingsFile), content);
    QCOMPARE(m_store->AppGetSettings(name), value);
    QCOMPARE(m_store->settingOn(name), on);
    // Reading must leave the file alone, however damaged it is. The defaults are written for a
    // missing file only.
    QCOMPARE(readBytes(path(RecordStore::SettingsFile)), content);
}

void RecordStoreTest::fontSize_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("size");
    QTest::newRow("saved size") << QByteArray("<row><fontsize==28></row>") << 28;
    QTest::newRow("nine is read as nine") << QByteArray("<row><fontsize==9></row>") << 9;
    // The fraction is cut off, not rounded: 22.9 gives 22.
    QTest::newRow("fraction") << QByteArray("<row><fontsize==22.9></row>") << 22;
    QTest::newRow("no number") << QByteArray("<row><fontsize==big></row>") << 0;
    QTest::newRow("empty value") << QByteArray("<row><fontsize==></row>") << 0;
    QTest::newRow("value over two lines") << QByteArray("<row><fontsize==2\n8></row>") << 0;
    QTest::newRow("no row") << QByteArray("fontsize==28") << 0;
    QTest::newRow("empty file") << QByteArray() << 0;
    // 48 is still accepted and 49 in the next case is not. An unusable value gives 0, the same
    // answer as for a missing file, so the caller needs only one check for "no saved size".
    QTest::newRow("largest offered") << QByteArray("<row><fontsize==48></row>") << 48;
    QTest::newRow("above largest") << QByteArray("<row><fontsize==49></row>") << 0;
    QTest::newRow("five digits") << QByteArray("<row><fontsize==99999></row>") << 0;
    QTest::newRow("int maximum") << QByteArray("<row><fontsize==2147483647></row>") << 0;
    // 4294967318 is 2^32 + 22. Cut to 32 bits it would pass as the ordinary size 22, so the range
    // has to be checked on the wide number before it becomes an int.
    QTest::newRow("22 when cut to 32 bits") << QByteArray("<row><fontsize==4294967318></row>") << 0;
}

void RecordStoreTest::fontSize()
{
    QFETCH(QByteArray, content);
    QFETCH(int, size);
    QCOMPARE(m_store->AppReadFontSize(), 0);
    writeBytes(path(RecordStore::FontFile), content);
    QCOMPARE(m_store->AppReadFontSize(), size);

    // Saving a size replaces the whole file whatever was in it, so each damaged content above ends
    // as one clean row that reads back as 31.
    QVERIFY(m_store->AppSetFontSize(31));
    QCOMPARE(readBytes(path(RecordStore::FontFile)), QByteArray("<row><fontsize==31></row>"));
    QCOMPARE(m_store->AppReadFontSize(), 31);
}

void RecordStoreTest::markers()
{
    // A marker counts by the existence of its file: one of size 0 is as good as one with text.
    // Writing a marker that is already there succeeds and leaves the text ok in it.
    QVERIFY(!m_store->markerExists(RecordStore::AdsMarker));
    writeBytes(path(RecordStore::AdsMarker), {});
    QVERIFY(m_store->markerExists(RecordStore::AdsMarker));

    QVERIFY(m_store->writeMarker(RecordStore::RatingMarker));
    QVERIFY(m_store->markerExists(RecordStore::RatingMarker));
    QCOMPARE(readBytes(path(RecordStore::RatingMarker)), QByteArray("ok"));
    QVERIFY(m_store->writeMarker(RecordStore::AdsMarker));
    QCOMPARE(readBytes(path(RecordStore::AdsMarker)), QByteArray("ok"));
}

void RecordStoreTest::failuresAreReported()
{
    // A file name taken by a folder can be neither read nor replaced.
    QVERIFY(QDir(m_dir->path()).mkdir(RecordStore::NotesFile));
    QVERIFY(!m_store->appendNote(note("1", "T")));
    QVERIFY(m_store->lastError().contains(RecordStore::NotesFile));
    QVERIFY(!m_store->rewriteFile(RecordStore::NotesFile, "x"));
    QVERIFY(!m_store->lastError().isEmpty());
    // A failed read must not look like a file without notes. NothingToWrite would tell the caller
    // that there was no note to delete, so the outcome has to be Failed.
    QCOMPARE(m_store->deleteNote("1"), RewriteOutcome::Failed);
    QVERIFY(!m_store->DeleteRowByField(RecordStore::NotesFile, "Note_ID", "1"));
    QCOMPARE(m_store->ReadDataFile(RecordStore::NotesFile), QString());
    QVERIFY(!m_store->lastError().isEmpty());
    QVERIFY(m_store->lastReadFailed());
    QVERIFY(QFileInfo(path(RecordStore::NotesFile)).isDir());

    // A success clears the reason, a good read the failed read too.
    QCOMPARE(m_store->ReadDataFile(RecordStore::TasksFile), QString());
    // The tasks file is missing, which is a good read with an empty result. It clears both the
    // error text and the failed-read state that the notes file left behind.
    QVERIFY(!m_store->lastReadFailed());
    QVERIFY(m_store->lastError().isEmpty());
    QVERIFY(m_store->appendTasks({task("P", "T")}));
    QVERIFY(m_store->lastError().isEmpty());

    // A replacement that fails keeps the old content.
    const QByteArray before = readBytes(path(RecordStore::TasksFile));
    // The tasks file is moved into this folder, and then a folder takes its place under the old
    // name. The change and the append now fail on a path that is no file, and the moved content
    // can be compared afterwards.
    const QString blocked = path(RecordStore::TasksFile) + ".tmp-blocked";
    QVERIFY(QDir().mkdir(blocked));
    QVERIFY(QFile::rename(path(RecordStore::TasksFile), blocked + "/kept"));
    QVERIFY(QDir().mkdir(path(RecordStore::TasksFile)));
    QVERIFY(!m_store->ChangeSubTaskVal("T", "Progress", "5"));
    QVERIFY(!m_store->appendTasks({task("P", "U")}));
    QCOMPARE(readBytes(blocked + "/kept"), before);

    // A storage folder that cannot be made.
    writeBytes(m_dir->filePath("plainfile"), "x");
    // The parent of this storage folder is an ordinary file, so the folder cannot be created. All
    // four kinds of write report it, and a setting still reads as its default.
    RecordStore broken(m_dir->filePath("plainfile/data"), &m_clock);
    QVERIFY(!broken.AppSetSettings("0", "0", "0"));
    QVERIFY(!broken.lastError().isEmpty());
    QVERIFY(!broken.AppSetFontSize(20));
    QVERIFY(!broken.writeMarker(RecordStore::AdsMarker));
    QVERIFY(!broken.appendProject(project("1")));
    QCOMPARE(broken.AppGetSettings("HideJobs"), QStringLiteral("0"));
}

void RecordStoreTest::leftoverTemporaries()
{
    QVERIFY(m_store->appendProject(project("1")));
    QVERIFY(m_store->AppSetSettings("0", "1", "0"));
    // The lock file appears with the first write and stays between writes. It has a leading dot,
    // so the listing needs QDir::Hidden to show it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{".store.lock", "Settings.dat", "taskdata.dat"}));

    writeBytes(path("taskdata.dat.tmp-0123abcd"), "half");
    writeBytes(path("notedata.dat.tmp-zz"), "other");
    writeBytes(path("photo.jpg"), "jpeg");
    // Only the file with the 0123abcd suffix goes. The zz suffix does not qualify although it also
    // follows .tmp-, so something else that happens to have a similar name is kept.
    m_store->removeLeftoverTemporaries();
    QStringList left = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
    // Sorts by character code, which puts the capital S of Settings.dat before the names in small
    // letters, as in the expected list.
    left.sort();
    QCOMPARE(left, (QStringList{".store.lock", "Settings.dat", "notedata.dat.tmp-zz", "photo.jpg",
                                "taskdata.dat"}));
}

namespace {

// A UNIX socket's file at path; it stays when the socket is closed.
bool makeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path has a small fixed size. The comparison with >= leaves room for the closing zero
    // byte that the zeroed structure provides; a longer path is turned down instead of being cut,
    // which would make the socket somewhere else.
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding is what creates the file, so the socket needs no listener, and closing it afterwards
    // leaves the file in place.
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

// Ends the test process if it blocks for a minute (on a pipe, say), instead of hanging.
struct HangGuard {
    // Relies on the default action of SIGALRM, which ends the process. A process has a single
    // alarm, so guards must not be nested: the end of the inner one would turn off the outer one.
    // The destructor also runs when a failed check returns early.
    HangGuard() { ::alarm(60); }
    ~HangGuard() { ::alarm(0); }
};

} // namespace

// The forms a file can take in place of an ordinary readable one. The tests for data files and for
// the lock file each use a subset and fail on a kind they have no case for.
enum class Special {
    Fifo,
    Socket,
    LinkToPipe,
    DanglingLink,
    Folder,
    Sparse,
    JustTooLarge,
    NoPermission
};

void RecordStoreTest::specialFilesAreRefused_data()
{
    // The reason is the complete end of the store's message, since the test compares whole texts.
    // A change of wording in the store has to be made here too.
    QTest::addColumn<Special>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("pipe") << Special::Fifo << "Not a regular file";
    QTest::newRow("socket") << Special::Socket << "Not a regular file";
    QTest::newRow("link to a pipe") << Special::LinkToPipe << "Not a regular file";
    QTest::newRow("folder") << Special::Folder << "Is a directory";
    QTest::newRow("8 GB sparse file") << Special::Sparse << "File too large";
    QTest::newRow("one byte above the limit") << Special::JustTooLarge << "File too large";
    QTest::newRow("no permission") << Special::NoPermission << "Permission denied";
}

// Every file the store reads, in each unreadable form: the reads report it, no write replaces
// it, nothing hangs.
void RecordStoreTest::specialFilesAreRefused()
{
    QFETCH(Special, kind);
    QFETCH(QString, reason);
    if (kind == Special::NoPermission && ::geteuid() == 0)
        QSKIP("root reads every file");
    const HangGuard guard;

    const QStringList files{RecordStore::ProjectsFile, RecordStore::TasksFile,
                            RecordStore::NotesFile, RecordStore::SettingsFile,
                            RecordStore::FontFile};
    // Puts the unusual file in place of one data file. The checks inside return from the lambda
    // only, so a failed set-up is recorded while the test carries on to the store calls.
    auto make = [&](const QString& name) {
        const QByteArray p = QFile::encodeName(path(name));
        switch (kind) {
        case Special::Fifo:
            QCOMPARE(::mkfifo(p.constData(), 0600), 0);
            break;
        case Special::Socket:
            QVERIFY(makeSocket(path(name)));
            break;
        case Special::LinkToPipe: {
            // Everything stays inside the temporary folder, whatever the code does.
            const QString pipe = m_dir->filePath("elsewhere/" + name);
            QVERIFY(QDir().mkpath(m_dir->filePath("elsewhere")));
            QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
            QVERIFY(QFile::link(pipe, path(name)));
            break;
        }
        case Special::Folder:
            QVERIFY(QDir(m_dir->path()).mkdir(name));
            break;
        case Special::DanglingLink:
            QFAIL("a dangling link reads as a missing file");
            break;
        case Special::Sparse:
        case Special::JustTooLarge: {
            QFile f(path(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Growing the file without writing to it takes next to no room on the disk, so 8 GB (8
            // times 2^30 bytes) can be tried quickly. The other size is a single byte past the
            // limit and pins the exact boundary.
            QVERIFY(f.resize(kind == Special::Sparse ? 8LL << 30 : safefile::MaxFileSize + 1));
            break;
        }
        case Special::NoPermission:
            writeBytes(path(name), project("1").toRow().toUtf8() + Sep.toUtf8());
            // The owner may write but not read. A store that opened the file for writing alone
            // would get through and lose rows it could not see, so this case needs the refusal of
            // every write.
            QVERIFY(QFile::setPermissions(path(name), QFile::WriteOwner));
            break;
        }
    };
    // Sums up a file without opening it, as reading from a pipe would block. Size, mode and kind
    // are enough to notice a replacement, a cut or an added row.
    auto describe = [&](const QString& name) {
        const QFileInfo info(path(name));
        return QStringLiteral("%1 %2 %3 %4")
            .arg(info.isSymLink())
            .arg(info.isDir())
            .arg(info.size())
            .arg(int(info.permissions()));
    };
    auto refused = [&](const QString& name) {
        return m_store->lastReadFailed() &&
               m_store->lastError() == QStringLiteral("Could not read %1: %2").arg(name, reason);
    };
    for (const QString& name : files)
        make(name);
    QMap<QString, QString> before;
    for (const QString& name : files)
        before.insert(name, describe(name));

    for (const QString& name : files) {
        QCOMPARE(m_store->ReadDataFile(name), QString());
        QVERIFY2(refused(name), qPrintable(m_store->lastError()));
    }
    QVERIFY(m_store->projects().isEmpty());
    QVERIFY(refused(RecordStore::ProjectsFile));
    QCOMPARE(m_store->GetFieldVal(RecordStore::TasksFile, "T1", "Done"), QStringLiteral("0"));
    QVERIFY(refused(RecordStore::TasksFile));
    QVERIFY(m_store->allProjectTotals().isEmpty());
    QVERIFY(refused(RecordStore::TasksFile));
    // readTotals works without a store and so cannot set its error state. The failure travels in
    // the result, and acceptTotals reports it as if the store had read the file itself.
    QVERIFY(m_store->acceptTotals(RecordStore::readTotals(path(RecordStore::TasksFile))).isEmpty());
    QVERIFY(refused(RecordStore::TasksFile));
    QCOMPARE(m_store->AppGetSettings("HideJobs"), QStringLiteral("0"));
    QVERIFY(refused(RecordStore::SettingsFile));
    QCOMPARE(m_store->AppReadFontSize(), 0);
    QVERIFY(refused(RecordStore::FontFile));

    QVERIFY(!m_store->appendProject(project("2")));
    QVERIFY(refused(RecordStore::ProjectsFile));
    QVERIFY(!m_store->ChangeMainTaskVal("1", "Done", "5"));
    QVERIFY(!m_store->ChangeSubTaskVal("1", "Done", "5"));
    QVERIFY(!m_store->DeleteRowByField(RecordStore::NotesFile, "Task_ID", "1"));
    QCOMPARE(m_store->rewriteProject(project("1")), RewriteOutcome::Failed);
    QCOMPARE(m_store->deleteNote("1"), RewriteOutcome::Failed);
    QVERIFY(refused(RecordStore::NotesFile));
    // Writes that do not read first refuse as well.
    QVERIFY(!m_store->rewriteFile(RecordStore::ProjectsFile, "x"));
    QVERIFY(!m_store->AppSetSettings("1", "1", "0"));
    QVERIFY(!m_store->AppSetFontSize(20));
    QVERIFY(m_store->lastError().contains(RecordStore::FontFile));

    // None of the refused writes may have had an effect: the link is still a link, the folder a
    // folder, and sizes and modes are as before.
    for (const QString& name : files)
        QCOMPARE(describe(name), before.value(name));
    QVERIFY(m_store->lastError().endsWith(reason));
}

void RecordStoreTest::rewritesKeepModeAndLinks_data()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("mode 600") << false;
    QTest::newRow("symbolic link to a file elsewhere") << true;
}

void RecordStoreTest::rewritesKeepModeAndLinks()
{
    QFETCH(bool, link);
    constexpr mode_t mode = 0600;
    // Follows links, so it gives the mode of the file that holds the data. The mask drops the bits
    // for the file type; a missing file gives 0 and fails the comparison with 0600.
    auto modeOf = [](const QString& file) {
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    QTemporaryDir elsewhere;
    const QStringList files{RecordStore::ProjectsFile, RecordStore::TasksFile,
                            RecordStore::NotesFile, RecordStore::SettingsFile,
                            RecordStore::FontFile};
    // The place where the data really is: in the second case a file in another temporary folder,
    // which the store knows only through the link in its own.
    auto real = [&](const QString& name) { return link ? elsewhere.filePath(name) : path(name); };
    for (const QString& name : files) {
        writeBytes(real(name), {});
        QCOMPARE(::chmod(QFile::encodeName(real(name)).constData(), mode), 0);
        if (link)
            QVERIFY(QFile::link(real(name), path(name)));
    }

    // Goes through appends, changes and deletions on the row files and the whole-file writes of
    // settings and font size. A rewrite puts a new file in place of the old one, so each of them
    // could lose the mode or turn the link into an ordinary file.
    QVERIFY(m_store->appendProject(project("1")));
    QVERIFY(m_store->ChangeMainTaskVal("1", "Done", "5"));
    QVERIFY(m_store->appendTasks({task("1", "T1"), task("1", "T2")}));
    QVERIFY(m_store->ChangeSubTaskVal("T1", "Progress", "50"));
    QVERIFY(m_store->DeleteRowByField(RecordStore::TasksFile, "Task_ID", "T2"));
    QVERIFY(m_store->appendNote(note("N1", "T1")));
    QVERIFY(m_store->appendNote(note("N2", "T1")));
    QCOMPARE(m_store->deleteNote("N2"), RewriteOutcome::Rewritten);
    QVERIFY(m_store->AppSetSettings("1", "0", "0"));
    QVERIFY(m_store->AppSetFontSize(30));

    for (const QString& name : files) {
        QCOMPARE(QFileInfo(path(name)).isSymLink(), link);
        QCOMPARE(modeOf(real(name)), mode);
    }
    QCOMPARE(m_store->GetFieldVal(RecordStore::ProjectsFile, "1", "Done"), QStringLiteral("5"));
    QCOMPARE(m_store->tasks().size(), 1);
    QCOMPARE(m_store->GetFieldVal(RecordStore::TasksFile, "T1", "Progress"), QStringLiteral("50"));
    QCOMPARE(m_store->notes().size(), 1);
    QVERIFY(m_store->settingOn("HideProjects"));
    QCOMPARE(m_store->AppReadFontSize(), 30);
    // Looks at the target directly, so the new size must have reached the file behind the link.
    QVERIFY(readBytes(real(RecordStore::FontFile)).contains("30"));
}

namespace {

// What the replaced system calls saw, and how they fail.
struct SyncRecorder {
    // Each of the three numbers is an errno value that the matching call fails with; 0 lets the
    // call go through to the system.
    int failFileSync = 0;
    int failDirectorySync = 0;
    int failRename = 0;
    QStringList calls;
    QByteArray syncedContent;
};
// The replaced calls are plain function pointers and can't carry an object with them, so they find
// their recorder here. It has to be set before they are installed, and it points to a local
// variable of the test.
SyncRecorder* recorder = nullptr;

// The content of the file open as fd (write-only) at the moment of the call.
QByteArray contentOf(int fd)
{
    // A descriptor opened for writing can't be read from, so the file is opened a second time
    // through the path that /proc gives for the descriptor. This ties the helper to Linux.
    return readBytes(QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd)));
}

int recordFileSync(int fd)
{
    // Call and content are noted before the failure is decided, so a sync that fails is still in
    // the list and its content can be compared.
    recorder->calls << QStringLiteral("sync file");
    recorder->syncedContent = contentOf(fd);
    if (recorder->failFileSync) {
        errno = recorder->failFileSync;
        return -1;
    }
    return ::fsync(fd);
}

int recordDirectorySync(int fd)
{
    struct stat st {};
    // Asks the descriptor itself what it is. If the store synced the file again in place of its
    // folder, the list would say so.
    recorder->calls << (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)
                            ? QStringLiteral("sync folder")
                            : QStringLiteral("sync something else"));
    if (recorder->failDirectorySync) {
        errno = recorder->failDirectorySync;
        return -1;
    }
    return ::fsync(fd);
}

int recordRename(const char* from, const char* to)
{
    recorder->calls << QStringLiteral("rename");
    // A refused rename does nothing at all: the old file stays and so does the temporary one,
    // which the store then has to clean up.
    if (recorder->failRename) {
        errno = recorder->failRename;
        return -1;
    }
    return ::rename(from, to);
}

} // namespace

void RecordStoreTest::syncFailures_data()
{
    QTest::addColumn<bool>("append");
    QTest::addColumn<int>("fileSync");
    QTest::addColumn<int>("directorySync");
    QTest::addColumn<int>("rename");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("error");
    QTest::newRow("all succeed") << false << 0 << 0 << 0 << true << "";
    QTest::newRow("file sync fails")
        << false << EIO << 0 << 0 << false << "Could not write taskdata.dat: Input/output error";
    QTest::newRow("rename fails") << false << 0 << 0 << ENOSPC << false
                                  << "Could not write taskdata.dat: No space left on device";
    // The new content is in place: the write has happened and a retry would store it twice.
    QTest::newRow("folder sync after the rename fails") << false << 0 << EIO << 0 << true << "";
    // An append writes its rows in place and syncs them; a failed sync takes them out again.
    QTest::newRow("append, all succeed") << true << 0 << 0 << 0 << true << "";
    QTest::newRow("append, file sync fails")
        << true << EIO << 0 << 0 << false << "Could not write taskdata.dat: Input/output error";
}

void RecordStoreTest::syncFailures()
{
    QFETCH(bool, append);
    QFETCH(int, fileSync);
    QFETCH(int, directorySync);
    QFETCH(int, rename);
    QFETCH(bool, stored);
    QFETCH(QString, error);

    QVERIFY(m_store->appendProject(project("1")));
    const QByteArray before = readBytes(path(RecordStore::ProjectsFile));
    // The append and the rewrite are set up to end in the same bytes, so one expected content
    // serves both.
    const QByteArray wanted = before + (project("2").toRow() + Sep).toUtf8();
    SyncRecorder seen{fileSync, directorySync, rename, {}, {}};
    recorder = &seen;
    safefile::SystemCalls calls = safefile::defaultSystemCalls();
    calls.syncFile = &recordFileSync;
    calls.syncDirectory = &recordDirectorySync;
    calls.rename = &recordRename;
    // From here until the old calls are back there is no check that could return early. Otherwise
    // the pointers to the recording functions would stay installed for the following tests, with a
    // recorder that no longer exists.
    const safefile::SystemCalls previous = safefile::setSystemCalls(calls);
    // A failed folder sync is told to the log and not to the caller. Qt Test also fails the test
    // when an announced message does not come, so this checks that the warning is really given.
    if (directorySync)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("Could not sync the folder .* after writing "
                                                "taskdata.dat: Input/output error"));
    const bool ok =
        append ? m_store->appendProject(project("2"))
               : m_store->rewriteFile(RecordStore::ProjectsFile, QString::fromUtf8(wanted));
    safefile::setSystemCalls(previous);
    recorder = nullptr;

    QCOMPARE(ok, stored);
    QCOMPARE(m_store->lastError(), error);
    QVERIFY(!m_store->lastReadFailed());
    const QByteArray after = readBytes(path(RecordStore::ProjectsFile));
    QCOMPARE(after, stored ? wanted : before);
    // The content is synced before it is renamed into place, and the folder after that.
    QCOMPARE(seen.syncedContent, wanted);
    // The list ends at the first failure: no rename after a failed file sync, no folder sync after
    // a failed rename. An append stops after its one sync, as a single row needs no note of the
    // old length and nothing is renamed.
    QStringList expected{"sync file"};
    if (!fileSync && !append)
        expected << "rename";
    if (!fileSync && !rename && !append)
        expected << "sync folder";
    QCOMPARE(seen.calls, expected);
    // No temporary file is left either way.
    QCOMPARE(safefile::removeTemporaries(m_dir->path()), 0);
}

void RecordStoreTest::emptyFileRuleBoundary_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("scanned");
    QTest::newRow("9 characters") << QByteArray("123456789") << false;
    // One character more than the case before, and the file is scanned. The content has no row, so
    // the rewrite leaves nothing of it.
    QTest::newRow("10 characters") << QByteArray("1234567890") << true;
    QTest::newRow("9 two-byte characters") << QString(9, QChar(0xe9)).toUtf8() << false;
    QTest::newRow("10 two-byte characters") << QString(10, QChar(0xe9)).toUtf8() << true;
    // Four emoji take two UTF-16 units each and the digit one, which makes 9 in a QString and 17
    // bytes in the file. The limit is applied to the first number.
    QTest::newRow("9 four-byte characters")
        << QString::fromUcs4(U"\U0001F600").repeated(4).toUtf8() + "9" << false;
}

// A file that holds no rows is left as it is below 10 characters and rewritten from its
// (no) rows from 10 on.
void RecordStoreTest::emptyFileRuleBoundary()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, scanned);
    const QStringList files{RecordStore::ProjectsFile, RecordStore::TasksFile,
                            RecordStore::NotesFile};
    for (const QString& f : files)
        writeBytes(path(f), content);
    // Each of the three calls works on its own file, and each returns true on both sides of the
    // limit. Only the content shows whether the file was rewritten.
    QVERIFY(m_store->ChangeMainTaskVal("1", "Done", "5"));
    QVERIFY(m_store->ChangeSubTaskVal("1", "Done", "5"));
    QVERIFY(m_store->DeleteRowByField(RecordStore::NotesFile, "Task_ID", "1"));
    for (const QString& f : files)
        QCOMPARE(readBytes(path(f)), scanned ? QByteArray() : content);
}

void RecordStoreTest::hostileTextThroughEveryWriter_data()
{
    QTest::addColumn<QString>("text");
    // Makes one data row per text, so a failure names the text that caused it and each text gets a
    // fresh folder.
    for (const auto& [name, text] : hostileTexts())
        QTest::newRow(name) << text;
}

void RecordStoreTest::hostileTextThroughEveryWriter()
{
    QFETCH(QString, text);

    // Projects: append, change, edit-project rewrite.
    QList<ProjectRecord> projects{project("1"), project("2"), project("3")};
    projects[1].Task_Name = text;
    for (const ProjectRecord& p : projects)
        QVERIFY(m_store->appendProject(p));
    QCOMPARE(m_store->projects(), projects);
    QCOMPARE(m_store->GetFieldVal(RecordStore::ProjectsFile, "2", "Task_Name"), text);
    // One of the texts contains a complete <Done==5> marker. Stored unencoded in the name, it
    // could be taken for the field itself; the answer has to remain 0.
    QCOMPARE(m_store->GetFieldVal(RecordStore::ProjectsFile, "2", "Done"), QStringLiteral("0"));

    QVERIFY(m_store->ChangeMainTaskVal("3", "Task_Name", text));
    projects[2].Task_Name = text;
    QCOMPARE(m_store->projects(), projects);

    ProjectRecord edited = project("1");
    edited.Budget = text;
    // Puts the text into another field of another row while the two rows with the text in their
    // names are carried through the rewrite. All three must still read back exactly.
    QCOMPARE(m_store->rewriteProject(edited), RewriteOutcome::Rewritten);
    projects[0] = edited;
    QCOMPARE(m_store->projects(), projects);

    // Tasks: append, change, delete by the hostile value.
    QList<TaskRecord> tasks{task("1", "10"), task("1", "20"), task("2", "30")};
    tasks[0].Task_Name = text;
    QVERIFY(m_store->appendTasks(tasks));
    QCOMPARE(m_store->tasks(), tasks);
    QVERIFY(m_store->ChangeSubTaskVal("20", "Task_Name", text));
    tasks[1].Task_Name = text;
    tasks[1].LastUpdate = QString::number(Now);
    QCOMPARE(m_store->tasks(), tasks);
    // The text now stands in both tasks of project 1. Whatever markers it contains, the project
    // has two tasks and no progress.
    QCOMPARE(m_store->GetAllProgressVal("1"), (std::pair<int, qint64>(2, 0)));
    // Matches on the decoded value and so removes both tasks with this name in one call, leaving
    // the third. It holds for the empty text as well, since the third task has a name.
    QVERIFY(m_store->DeleteRowByField(RecordStore::TasksFile, "Task_Name", text));
    QCOMPARE(m_store->tasks(), QList<TaskRecord>{tasks[2]});

    // Notes: append, note-screen deletion, deletion by field.
    QList<NoteRecord> notes{note("100", "10"), note("200", "10"), note("300", "30")};
    notes[0].Note_Text = text;
    notes[2].Note_Text = text;
    for (const NoteRecord& n : notes)
        QVERIFY(m_store->appendNote(n));
    QCOMPARE(m_store->notes(), notes);
    QCOMPARE(m_store->deleteNote("200"), RewriteOutcome::Rewritten);
    notes.removeAt(1);
    QCOMPARE(m_store->notes(), notes);
    QVERIFY(m_store->DeleteRowByField(RecordStore::NotesFile, "Note_ID", "100"));
    // After the removal of the second note, index 1 is the note 300. It carries the text too and
    // must survive the deletion of the note 100.
    QCOMPARE(m_store->notes(), QList<NoteRecord>{notes[1]});

    // Preference rows are single-line by format and hold no typed text: line breaks aside,
    // the value still comes back.
    QString oneLine = text;
    oneLine.remove(u'\r').remove(u'\n');
    QVERIFY(m_store->AppSetSettings(oneLine, "1", "0"));
    QCOMPARE(m_store->AppGetSettings("HideProjects"), oneLine);
    // The fields behind the text must still be found, so markers inside the first value may not
    // hide or replace them.
    QCOMPARE(m_store->AppGetSettings("HideJobs"), QStringLiteral("1"));
    QCOMPARE(m_store->AppGetSettings("BackUp"), QStringLiteral("0"));
}

namespace {

// A disk with freeBytes left: each write takes from it, one that does not fit writes what
// fits, the next fails with ENOSPC. writtenBytes counts what all writes wrote.
qint64 freeBytes = 0;
qint64 writtenBytes = 0;

ssize_t writeOnSmallDisk(int fd, const void* data, size_t size)
{
    // A full disk refuses before anything is written. With 500 bytes free and 1100 to write, the
    // first call writes 500 and returns that number; the next one ends here with ENOSPC. The store
    // has to handle the short write in between.
    if (freeBytes <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t n = ::write(fd, data, size_t(std::min<qint64>(qint64(size), freeBytes)));
    if (n > 0) {
        freeBytes -= n;
        writtenBytes += n;
    }
    return n;
}

ssize_t writevOnSmallDisk(int fd, const iovec* vectors, int count)
{
    qint64 total = 0;
    for (int k = 0; k < count; ++k)
        total += qint64(vectors[k].iov_len);
    // When the parts do not all fit, just the first one is handed on, possibly cut. The short
    // count is allowed for writev, and the caller has to go on from there. Parts that fill the
    // free room exactly still go through in one call.
    if (total > freeBytes)
        return count > 0 ? writeOnSmallDisk(fd, vectors[0].iov_base, vectors[0].iov_len) : 0;
    const ssize_t n = ::writev(fd, vectors, count);
    if (n > 0) {
        freeBytes -= n;
        writtenBytes += n;
    }
    return n;
}

// Sets the file's modification time, in milliseconds since 1970; for a link, the link's own.
bool setModified(const QString& file, qint64 ms)
{
    // Sets the access time and the modification time to the same value. Milliseconds are split
    // into seconds and nanoseconds: 1500 becomes 1 second and 500000000 nanoseconds.
    const timespec times[2] = {{time_t(ms / 1000), long(ms % 1000) * 1000000},
                               {time_t(ms / 1000), long(ms % 1000) * 1000000}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, AT_SYMLINK_NOFOLLOW) ==
           0;
}

} // namespace

void RecordStoreTest::appendNeedsOnlyItsOwnRoom_data()
{
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<QByteArray>("tornTail");
    QTest::addColumn<qint64>("free");
    QTest::addColumn<QString>("error");
    // The free 98 KB are more than the new note needs and less than half of the existing file. A
    // store that copied the file to add a row would run out of room here.
    QTest::newRow("a 1 KB note beside 200 KB with 98 KB free")
        << true << QByteArray() << qint64(98 * 1024) << "";
    QTest::newRow("a torn row is cut first")
        << true << QByteArray("<row><Note_ID==9><Task_ID==T") << qint64(98 * 1024) << "";
    QTest::newRow("a new file") << false << QByteArray() << qint64(98 * 1024) << "";
    QTest::newRow("less room than the note")
        << true << QByteArray() << qint64(500)
        << "Could not write notedata.dat: No space left on device";
    // With no byte left the append fails, but the torn row is cut all the same, because making a
    // file shorter needs no room.
    QTest::newRow("no room at all, a torn row")
        << true << QByteArray("<row><Note_ID==9>") << qint64(0)
        << "Could not write notedata.dat: No space left on device";
}

// An append writes its new rows and nothing else: it needs only their room on the disk, and a
// failed one leaves the old rows exactly (without a torn row, which is cut first).
void RecordStoreTest::appendNeedsOnlyItsOwnRoom()
{
    QFETCH(bool, oldFile);
    QFETCH(QByteArray, tornTail);
    QFETCH(qint64, free);
    QFETCH(QString, error);
    QByteArray rows;
    // Adds whole rows until the old content has passed 200 KB, about twice the free room. Without
    // an old file the loop does not run and the expected old content stays empty.
    for (int k = 0; oldFile && rows.size() < 200 * 1024; ++k)
        rows += (note(QString::number(k), "T1", QString::number(k)).toRow() + Sep).toUtf8();
    if (oldFile)
        writeBytes(path(RecordStore::NotesFile), rows + tornTail);
    NoteRecord added = note("N1", "T2");
    added.Note_Text = QString(QLatin1Char('w')).repeated(1024);
    const QByteArray addedBytes = (added.toRow() + Sep).toUtf8();

    freeBytes = free;
    writtenBytes = 0;
    safefile::SystemCalls calls = safefile::defaultSystemCalls();
    calls.write = &writeOnSmallDisk;
    calls.writev = &writevOnSmallDisk;
    const safefile::SystemCalls previous = safefile::setSystemCalls(calls);
    const bool ok = m_store->appendNote(added);
    safefile::setSystemCalls(previous);

    QCOMPARE(ok, error.isEmpty());
    QCOMPARE(m_store->lastError(), error);
    QVERIFY(!m_store->lastReadFailed());
    // A failed append has to take back the part that did fit: with 500 bytes free, a piece of the
    // note was already in the file. The torn tail is missing from the expected content in both
    // outcomes.
    QCOMPARE(readBytes(path(RecordStore::NotesFile)), ok ? rows + addedBytes : rows);
    // The count covers all writes in the process, so it would show a copy of the old rows or any
    // extra file written along the way.
    if (ok)
        QCOMPARE(writtenBytes, qint64(addedBytes.size()));
    QCOMPARE(safefile::removeTemporaries(m_dir->path()), 0);
}

void RecordStoreTest::appendPastTheLimitIsRefused()
{
    // Rows at the end of a file just below the limit; the note would take it past: it could
    // never be read again.
    const QByteArray last = (note("1", "T").toRow() + Sep).toUtf8();
    {
        QFile f(path(RecordStore::NotesFile));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file ends up exactly 100 bytes below the limit. Its front is a hole that takes no
        // room on the disk, and the real row at the end is there for the store's look at the last
        // row.
        QVERIFY(f.resize(safefile::MaxFileSize - 100 - last.size()));
        QVERIFY(f.seek(f.size()));
        QCOMPARE(f.write(last), last.size());
    }
    const qint64 size = QFileInfo(path(RecordStore::NotesFile)).size();
    NoteRecord added = note("2", "T");
    added.Note_Text = QString(QLatin1Char('w')).repeated(200);
    QVERIFY(!m_store->appendNote(added));
    QCOMPARE(m_store->lastError(), QStringLiteral("Could not write notedata.dat: File too large"));
    // The refusal comes without any change to the file. The small row after it still fits in the
    // 100 bytes, so it is the resulting size that counts, not the closeness to the limit.
    QCOMPARE(QFileInfo(path(RecordStore::NotesFile)).size(), size);
    // A smaller one still fits.
    QVERIFY(m_store->appendRows(RecordStore::NotesFile, {"<row></row>"}));
}

void RecordStoreTest::tornRowsCutAtStart_data()
{
    const QByteArray r1 = (task("P1", "T1").toRow() + Sep).toUtf8();
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("whole rows") << r1 << r1;
    QTest::newRow("a torn row") << r1 + "<row><Task_ID==T2><Progr" << r1;
    // The last 20 bytes belong to the separator, so the row before it is complete. Nothing is cut,
    // not even the rest of the separator line.
    QTest::newRow("a torn separator line") << r1.chopped(20) << r1.chopped(20);
    QTest::newRow("text after the last row") << r1 + "text\n" << r1 + "text\n";
    // The start of the torn row lies more than 200 KB before the end of the file, so a look at a
    // short piece of the end would miss it.
    QTest::newRow("a torn row of 200 KB")
        << r1 + "<row><Task_Name==" + QByteArray(200 * 1024, 'x') << r1;
    QTest::newRow("only a torn row") << QByteArray("<row><Task_ID==T") << QByteArray();
    // Long text without any row start gives no reason to cut and has to be kept whole, after a
    // search that finds nothing.
    QTest::newRow("100 KB of text, no row")
        << QByteArray(100 * 1024, 'y') << QByteArray(100 * 1024, 'y');
}

void RecordStoreTest::tornRowsCutAtStart()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, kept);
    const QStringList planning{RecordStore::ProjectsFile, RecordStore::TasksFile,
                               RecordStore::NotesFile};
    for (const QString& name : planning)
        writeBytes(path(name), content);
    // A settings file in the same torn state is not touched: the repair covers the three files
    // that grow by appends, whereas settings are written whole.
    writeBytes(path(RecordStore::SettingsFile), "<row><HideJobs==1>");
    QVERIFY(m_store->repairInterruptedAppends());
    for (const QString& name : planning)
        QCOMPARE(readBytes(path(name)), kept);
    QCOMPARE(readBytes(path(RecordStore::SettingsFile)), QByteArray("<row><HideJobs==1>"));
}

namespace {

// How a writing child process dies: after writing this many bytes, or after this many syncs.
qint64 dieAfterBytes = -1;
// These counters are set in the child after the fork. The parent has its own copies, so one kill
// leaves nothing behind for the next.
qint64 bytesBeforeDeath = 0;
int syncsBeforeDeath = -1;

ssize_t writeThenDie(int fd, const void* data, size_t size)
{
    // The write that reaches the limit is cut to what is missing. With a limit of 100 and a first
    // write of more than that, 100 bytes are written and the child ends; a write that fits exactly
    // is done in full before the end.
    if (dieAfterBytes >= 0 && bytesBeforeDeath + qint64(size) >= dieAfterBytes) {
        const size_t part = size_t(dieAfterBytes - bytesBeforeDeath);
        // A cut that could not be written as planned gives exit code 3, so the parent fails the
        // test instead of checking a file in an unknown state.
        if (part > 0 && ::write(fd, data, part) != ssize_t(part))
            std::_Exit(3);
        // Leaves without destructors or exit handlers, so the store has no chance to tidy up, much
        // as in a real kill. The system still closes the files.
        std::_Exit(0);
    }
    bytesBeforeDeath += qint64(size);
    return ::write(fd, data, size);
}

int syncThenDie(int fd)
{
    const int synced = ::fsync(fd);
    // The sync is carried out before the child ends. Starting from 1, the first sync takes the
    // counter to 0 and returns; the second takes it to -1 and ends the process with the rows on
    // the disk and the note still there.
    if (--syncsBeforeDeath < 0)
        std::_Exit(0);
    return synced;
}

} // namespace

void RecordStoreTest::killInsideAppend(const QList<TaskRecord>& added, qint64 dieAfter)
{
    // The child gets copies of the clock and the folder's path and works on the same files as the
    // parent. It must leave through _Exit, or it would go on to run the rest of the tests as a
    // second process.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        safefile::SystemCalls calls = safefile::defaultSystemCalls();
        dieAfterBytes = dieAfter;
        bytesBeforeDeath = 0;
        calls.write = &writeThenDie;
        syncsBeforeDeath = 1; // the note's, then the rows'
        if (dieAfter < 0)
            calls.syncFile = &syncThenDie;
        safefile::setSystemCalls(calls);
        // A store of its own, opened after the calls were replaced, as another instance of the
        // program would have.
        RecordStore writer(m_dir->path(), &m_clock);
        writer.appendTasks(added);
        std::_Exit(4); // never reached: the child dies inside
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // Only the planned deaths end with 0; codes 3 and 4 and a crash fail here. The check returns
    // from this helper alone, which is why its callers ask currentTestFailed() before they go on.
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void RecordStoreTest::killedAppendIsUndoneAtStart_data()
{
    QTest::addColumn<int>("rows");
    // Bytes written (the note of the length before the rows first, about 40 bytes, when there
    // are several), or -1: after the rows' sync.
    QTest::addColumn<qint64>("dieAfter");
    QTest::addColumn<bool>("tornRowLeft");
    // The note of the old length takes the first bytes of the 250, so the rows get about 210. The
    // first new row is then complete in the file and must go as well, which cutting the torn row
    // alone would not do.
    QTest::newRow("three tasks, killed inside the second") << 3 << qint64(250) << false;
    // A new project's two tasks go together, or not at all.
    QTest::newRow("two tasks, killed inside the second") << 2 << qint64(250) << false;
    QTest::newRow("three tasks, killed before the note is gone") << 3 << qint64(-1) << false;
    // A single row is written without a note. The repair recognises it by its missing end, as in
    // tornRowsCutAtStart().
    QTest::newRow("one task, killed inside it") << 1 << qint64(100) << true;
}

// A process killed inside an append: at the next start the file holds its rows before, not a
// part of the ones appended together.
void RecordStoreTest::killedAppendIsUndoneAtStart()
{
    QFETCH(int, rows);
    QFETCH(qint64, dieAfter);
    QFETCH(bool, tornRowLeft);
    QVERIFY(m_store->appendTasks({task("P1", "T1"), task("P1", "T2")}));
    const QByteArray before = readBytes(path(RecordStore::TasksFile));
    QList<TaskRecord> added;
    for (int k = 0; k < rows; ++k)
        added.append(task("P2", QStringLiteral("U%1").arg(k)));
    killInsideAppend(added, dieAfter);
    if (QTest::currentTestFailed())
        return;
    const QByteArray killed = readBytes(path(RecordStore::TasksFile));
    // Makes sure that the child got as far as the tasks file. Without this, a child that died too
    // early would pass the test with nothing to repair.
    QVERIFY(killed.size() > before.size());

    QVERIFY(m_store->repairInterruptedAppends());
    QCOMPARE(readBytes(path(RecordStore::TasksFile)), before);
    QVERIFY(!QFile::exists(path(RecordStore::TasksFile + ".append-pending")));
    QCOMPARE(m_store->tasks().size(), 2);
    // Asks about the file as the child left it: at least the start of a new row was there, so the
    // repair had something to take out.
    QCOMPARE(killed.contains("<row><Main_Task_ID==P2>"), tornRowLeft || rows > 1);
}

// The note of a killed append names the very file it was made on: a file written anew since
// (by another instance of the app, a sync or a restore) is a new file, whose length says
// nothing about those rows, and is kept whole at the next start.
void RecordStoreTest::fileRewrittenAfterAKilledAppendIsKept()
{
    QVERIFY(m_store->appendTasks({task("P1", "T1"), task("P1", "T2")}));
    // With -1 the three rows are complete and synced, and the child dies before it can remove the
    // note.
    killInsideAppend({task("P2", "U0"), task("P2", "U1"), task("P2", "U2")}, -1);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QFile::exists(path(RecordStore::TasksFile + ".append-pending")));
    // Rewritten whole, a task longer than before: its length falls inside the rows the note
    // names.
    const QByteArray killed = readBytes(path(RecordStore::TasksFile));
    const qsizetype second = killed.indexOf("<row><Main_Task_ID==P2><Task_ID==U1>");
    QVERIFY(second > 0);
    // Keeps the two old tasks and U0. The noted length ends before U0, so a repair that went by
    // the length alone would cut this task from a file that is in order.
    const QByteArray rewritten = killed.left(second);
    QString error;
    QVERIFY2(safefile::writeAll(path(RecordStore::TasksFile), rewritten, &error),
             qPrintable(error));

    QVERIFY(m_store->repairInterruptedAppends());
    QCOMPARE(readBytes(path(RecordStore::TasksFile)), rewritten);
    // A note that no longer fits its file is removed without being applied, so it can't be held
    // against the file at a later start.
    QVERIFY(!QFile::exists(path(RecordStore::TasksFile + ".append-pending")));
}

void RecordStoreTest::lockFileThatIsNoFile_data()
{
    QTest::addColumn<Special>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("pipe") << Special::Fifo << "Not a regular file";
    QTest::newRow("folder") << Special::Folder << "Is a directory";
    QTest::newRow("socket") << Special::Socket << "Not a regular file";
    QTest::newRow("link to a pipe") << Special::LinkToPipe << "Not a regular file";
    // For a data file this form reads as a missing file. For the lock it is refused, since opening
    // it to create the lock would make a file at the place the link points to.
    QTest::newRow("dangling link") << Special::DanglingLink << "Not a regular file";
}

// A lock file in any other form stops every write with a message that names it, and blocks
// nothing: neither the start nor a write waits for ever.
void RecordStoreTest::lockFileThatIsNoFile()
{
    QFETCH(Special, kind);
    QFETCH(QString, reason);
    const HangGuard guard;
    const QString lock = path(RecordStore::LockFile);
    const QString elsewhere = m_dir->filePath("elsewhere/target");
    QVERIFY(QDir().mkpath(m_dir->filePath("elsewhere")));
    switch (kind) {
    case Special::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
        break;
    case Special::Folder:
        QVERIFY(QDir().mkpath(lock));
        break;
    case Special::Socket:
        QVERIFY(makeSocket(lock));
        break;
    case Special::LinkToPipe:
        QCOMPARE(::mkfifo(QFile::encodeName(elsewhere).constData(), 0600), 0);
        QVERIFY(QFile::link(elsewhere, lock));
        break;
    case Special::DanglingLink:
        QVERIFY(QFile::link(elsewhere, lock));
        break;
    default:
        QFAIL("no lock file case");
    }
    const QByteArray projects = (project("1").toRow() + Sep).toUtf8();
    writeBytes(path(RecordStore::ProjectsFile), projects);
    // The same text is expected from every kind of write, and it names the lock file instead of
    // the data file: the lock comes first, before the data file is opened.
    const QString message = QStringLiteral("Could not lock .store.lock: ") + reason;

    QVERIFY(!m_store->appendProject(project("2")));
    QCOMPARE(m_store->lastError(), message);
    QVERIFY(!m_store->ChangeMainTaskVal("1", "Done", "5"));
    QCOMPARE(m_store->lastError(), message);
    QVERIFY(!m_store->DeleteRowByField(RecordStore::ProjectsFile, "Task_ID", "1"));
    QCOMPARE(m_store->rewriteProject(project("1")), RewriteOutcome::Failed);
    QCOMPARE(m_store->deleteNote("1"), RewriteOutcome::Failed);
    QVERIFY(!m_store->AppSetSettings("1", "0", "0"));
    QVERIFY(!m_store->AppSetFontSize(20));
    QVERIFY(!m_store->writeMarker(RecordStore::AdsMarker));
    QCOMPARE(m_store->lastError(), message);
    // The deletion in several steps has to stop at its first one and pass the store's reason on to
    // the user behind its own sentence. The checks below show that it left no journal either.
    const DeletionOutcome deletion = deleteProjectCascade(*m_store, "1");
    QVERIFY(!deletion.ok);
    QCOMPARE(deletion.message, QStringLiteral("The project was not deleted.\r\n") + message);
    // Reads go on; the start neither hangs nor changes anything.
    QCOMPARE(m_store->projects(), QList<ProjectRecord>{project("1")});
    recoverAtStart(*m_store);
    // The recovery hands part of its work to the thread pool. It has to be finished before the
    // files are compared and before the store and its folder go away.
    QThreadPool::globalInstance()->waitForDone();

    QCOMPARE(readBytes(path(RecordStore::ProjectsFile)), projects);
    QVERIFY(!QFile::exists(path(RecordStore::SettingsFile)));
    QVERIFY(!QFile::exists(path(RecordStore::DeletionJournal)));
    struct stat st {};
    // Looks at the link itself and not at its target, so a lock file that was removed and made
    // anew as an ordinary file would be noticed.
    QCOMPARE(::lstat(QFile::encodeName(lock).constData(), &st), 0);
    switch (kind) {
    case Special::Fifo:
        QVERIFY(S_ISFIFO(st.st_mode));
        break;
    case Special::Folder:
        QVERIFY(S_ISDIR(st.st_mode));
        break;
    case Special::Socket:
        QVERIFY(S_ISSOCK(st.st_mode));
        break;
    default:
        QVERIFY(S_ISLNK(st.st_mode));
    }
    // Nothing was made through the link.
    QCOMPARE(QFileInfo::exists(elsewhere), kind == Special::LinkToPipe);
}

void RecordStoreTest::pictureRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // empty: read
    QTest::newRow("photo at the limit") << "regular"
                                        << "";
    QTest::newRow("one byte above the limit") << "large"
                                              << "File too large";
    QTest::newRow("missing") << "missing"
                             << "No such file or directory";
    QTest::newRow("pipe") << "pipe"
                          << "Not a regular file";
    QTest::newRow("socket") << "socket"
                            << "Not a regular file";
    // The link points to a readable picture of an allowed size, so it is refused for being a link
    // and for nothing else.
    QTest::newRow("link to a photo") << "link"
                                     << "Not a regular file";
    QTest::newRow("folder") << "folder"
                            << "Is a directory";
}

// The one read of picture files: regular files up to a limit, never through a link, and a
// pipe in a picture's place refuses at once.
void RecordStoreTest::pictureRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const HangGuard guard;
    // The limit itself is allowed: 4096 bytes are read and 4097 are refused.
    constexpr qint64 Limit = 4096;
    const QString picture = path("17_Small.jpg");
    const QByteArray jpeg(Limit, 'j');
    const QString real = m_dir->filePath("elsewhere.jpg");
    writeBytes(real, jpeg);
    if (kind == "regular")
        writeBytes(picture, jpeg);
    else if (kind == "large")
        writeBytes(picture, jpeg + "j");
    else if (kind == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(picture).constData(), 0600), 0);
    else if (kind == "socket")
        QVERIFY(makeSocket(picture));
    else if (kind == "link")
        QVERIFY(QFile::link(real, picture));
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(picture));

    // Filled beforehand, so that a failed read which left the caller's old bytes in place would be
    // noticed.
    QByteArray bytes = "left over";
    QString error;
    const bool read = safefile::readPicture(picture, Limit, &bytes, &error);
    QCOMPARE(read, reason.isEmpty());
    if (read) {
        QCOMPARE(bytes, jpeg);
        QVERIFY(error.isEmpty());
    } else {
        QVERIFY(bytes.isEmpty());
        QCOMPARE(error, QStringLiteral("Could not read 17_Small.jpg: ") + reason);
    }
}

void RecordStoreTest::unnamedOldPhotosAreRemoved()
{
    // Two days old and so past the limit of one day that the calls below pass; the young photo is
    // one hour old.
    const qint64 old = Now - 2 * dates::DayMs;
    const qint64 young = Now - dates::DayMs / 24;
    QVERIFY(m_store->appendNote(note("5", "T", "5")));
    QVERIFY(m_store->appendNote(note("7", "T", "7")));
    // This note has the identifier 8 and no attachment. It keeps neither 8.jpg nor 0.jpg: a photo
    // is kept by the attachment field, not by the note's identifier.
    QVERIFY(m_store->appendNote(note("8", "T", "0")));
    // Writing sets the modification time to the present, so the wanted time has to be set after
    // it.
    const auto make = [&](const QString& name, qint64 modified) {
        writeBytes(path(name), "jpeg");
        QVERIFY(setModified(path(name), modified));
    };
    // Named photos stay, even a lone thumbnail; so does what is no photo of a note.
    for (const char* name : {"5.jpg", "5_Small.jpg", "7_Small.jpg", "photo.jpg", "9.png", "x9.jpg",
                             "9.jpg.tmp-0123abcd", "9_small.jpg"})
        make(QLatin1String(name), old);
    // A photo younger than a day may be one whose note is being saved.
    make("6_Small.jpg", young);
    // A folder or a link of a photo's name is left alone.
    QVERIFY(QDir().mkpath(path("10.jpg")));
    // Made old on purpose, like the link below, so that it is the kind of entry and not its age
    // that keeps them.
    QVERIFY(setModified(path("10.jpg"), old));
    QVERIFY(QFile::link(path("5.jpg"), path("11.jpg")));
    QVERIFY(setModified(path("11.jpg"), old));
    // What no note names and is older than a day goes.
    for (const char* name : {"6.jpg", "60_Small.jpg", "0.jpg", "8.jpg", "08_Small.jpg"})
        make(QLatin1String(name), old);
    const QStringList before =
        QDir(m_dir->path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);

    // The five are exactly the names made last. The comparison of the whole listing then shows
    // that nothing else went and nothing was added.
    QCOMPARE(m_store->removeUnnamedPhotos(Now - dates::DayMs), 5);
    QStringList expected = before;
    for (const char* name : {"6.jpg", "60_Small.jpg", "0.jpg", "8.jpg", "08_Small.jpg"})
        expected.removeOne(QLatin1String(name));
    QCOMPARE(QDir(m_dir->path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             expected);
    QCOMPARE(m_store->removeUnnamedPhotos(Now - dates::DayMs), 0);

    // A notes file that cannot be read names nothing that is known: nothing goes.
    make("12.jpg", old);
    // The notes are moved aside and a folder takes their name, which makes the read fail. Treating
    // that as a list without notes would delete every old photo, so the result has to be 0 with
    // the failure reported.
    QVERIFY(QFile::rename(path(RecordStore::NotesFile), path("notes.kept")));
    QVERIFY(QDir().mkpath(path(RecordStore::NotesFile)));
    QCOMPARE(m_store->removeUnnamedPhotos(Now - dates::DayMs), 0);
    QVERIFY(m_store->lastReadFailed());
    QVERIFY(QFile::exists(path("12.jpg")));
    QVERIFY(QFile::exists(path("5.jpg")));
    // Without notes at all, no photo is named.
    QVERIFY(QDir().rmdir(path(RecordStore::NotesFile)));
    // A missing notes file is a good read without notes, so no photo is named any more. The four
    // are 5.jpg, 5_Small.jpg, 7_Small.jpg and 12.jpg; the thumbnail 6_Small.jpg is still too
    // young.
    QCOMPARE(m_store->removeUnnamedPhotos(Now - dates::DayMs), 4);
    QVERIFY(!QFile::exists(path("12.jpg")));
    QVERIFY(!QFile::exists(path("5.jpg")));
    QVERIFY(!QFile::exists(path("7_Small.jpg")));
}

// Makes a main() without an application object, so tests added here can't rely on an event loop.
// The moc output has to be included below because the class with Q_OBJECT is defined in this
// source file.
QTEST_APPLESS_MAIN(RecordStoreTest)
#include "tst_recordstore.moc"
