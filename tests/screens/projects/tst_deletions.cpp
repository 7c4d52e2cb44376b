// The project and task deletions on real files: what goes, what keeps its bytes, and which
// step a failure names.

#include "ProjectData.h"

#include "data/Deletions.h"
#include "data/RowText.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace orvanta;
using namespace projectdata;

namespace {

const QStringList DataFiles = {RecordStore::ProjectsFile, RecordStore::TasksFile,
                               RecordStore::NotesFile};

QByteArray bytesOf(const RecordStore& store, const QString& name)
{
    QFile f(store.pathOf(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file's rows whose field is none of the values, each as its stored text: a deletion
// keeps these rows byte for byte, without their separator lines.
QByteArray keptRows(const QByteArray& file, const char* field, const QStringList& values)
{
    QByteArray kept;
    const QString text = QString::fromUtf8(file);
    for (QStringView row : rowtext::scanRows(text)) {
        if (!values.contains(rowtext::getValString(QString::fromLatin1(field), row)))
            kept += row.toUtf8();
    }
    return kept;
}

// Writes more than the limit fail with EFBIG while it holds.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    bool m_ok = false;
};

} // namespace

class DeletionsTest : public QObject {
    Q_OBJECT
private slots:
    void projectGoesWithOnlyItsTasksAndTheirNotes();
    void projectWithoutTasksOrFiles();
    void failingStepIsNamed_data();
    void failingStepIsNamed();
    void taskGoesWithItsNotes();
    void taskStaysWhenItsNotesCannotBeRead();
    void interruptedDeletionIsFinished_data();
    void interruptedDeletionIsFinished();
};

void DeletionsTest::projectGoesWithOnlyItsTasksAndTheirNotes()
{
    QTemporaryDir dir;
    Clock clock(Now);
    RecordStore store(dir.path(), &clock);
    QVERIFY(writeSample(store));
    // A third project whose task carries a note of its own.
    QVERIFY(store.appendProject(project("P3", "Attic")));
    QVERIFY(store.appendTasks({task("P3", "A1", "Sort boxes")}));
    QVERIFY(store.appendNote(note("105", "A1", "Old letters")));
    QMap<QString, QByteArray> before;
    for (const QString& name : DataFiles)
        before[name] = bytesOf(store, name);

    const DeletionOutcome outcome = deleteProjectCascade(store, QStringLiteral("P1"));
    QVERIFY2(outcome.ok, qPrintable(outcome.message));
    QVERIFY(outcome.recordDeleted);
    QVERIFY(outcome.message.isEmpty());

    QCOMPARE(bytesOf(store, RecordStore::ProjectsFile),
             keptRows(before[RecordStore::ProjectsFile], "Task_ID", {"P1"}));
    QCOMPARE(bytesOf(store, RecordStore::TasksFile),
             keptRows(before[RecordStore::TasksFile], "Main_Task_ID", {"P1"}));
    QCOMPARE(bytesOf(store, RecordStore::NotesFile),
             keptRows(before[RecordStore::NotesFile], "Task_ID", {"T1", "T2", "T3", "T4"}));
    QCOMPARE(store.notes().size(), 2);
    QCOMPARE(store.tasks().size(), 2);
    QCOMPARE(store.projects().size(), 2);
    // The deleted notes' photos go with them.
    for (const char* photo : {"101.jpg", "101_Small.jpg", "103.jpg", "103_Small.jpg"})
        QVERIFY2(!QFile::exists(store.pathOf(QLatin1String(photo))), photo);

    // Deleting the same project again changes no byte.
    QMap<QString, QByteArray> after;
    for (const QString& name : DataFiles)
        after[name] = bytesOf(store, name);
    QVERIFY(deleteProjectCascade(store, QStringLiteral("P1")).ok);
    for (const QString& name : DataFiles)
        QCOMPARE(bytesOf(store, name), after[name]);
}

void DeletionsTest::projectWithoutTasksOrFiles()
{
    QTemporaryDir dir;
    RecordStore store(dir.path());
    // No files at all: nothing to do, nothing created.
    QVERIFY(deleteProjectCascade(store, QStringLiteral("P1")).ok);
    for (const QString& name : DataFiles)
        QVERIFY(!QFile::exists(store.pathOf(name)));

    // The only project without tasks: its file ends empty; an unreadable notes file does not
    // matter, since no note is touched.
    QVERIFY(store.appendProject(project("P1", "Garden")));
    QVERIFY(QDir().mkpath(store.pathOf(RecordStore::NotesFile)));
    QVERIFY(deleteProjectCascade(store, QStringLiteral("P1")).ok);
    QCOMPARE(QFileInfo(store.pathOf(RecordStore::ProjectsFile)).size(), 0);
    QVERIFY(store.projects().isEmpty());
}

void DeletionsTest::failingStepIsNamed_data()
{
    QTest::addColumn<QString>("blocked");   // a directory in place of this file
    QTest::addColumn<QString>("oversized"); // this file too large to be written
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("changed"); // files that the deletion did rewrite

    QTest::newRow("projects file unreadable") << RecordStore::ProjectsFile << ""
                                              << "The project was not deleted." << QStringList{};
    QTest::newRow("tasks file unreadable") << RecordStore::TasksFile << ""
                                           << "The project was not deleted." << QStringList{};
    QTest::newRow("notes file unreadable") << RecordStore::NotesFile << ""
                                           << "The project was not deleted." << QStringList{};
    QTest::newRow("projects file cannot be written")
        << "" << RecordStore::ProjectsFile << "The project was not deleted." << QStringList{};
    QTest::newRow("notes file cannot be written")
        << "" << RecordStore::NotesFile
        << "The project was deleted, but the notes of its tasks were not."
        << QStringList{RecordStore::ProjectsFile};
    QTest::newRow("tasks file cannot be written")
        << "" << RecordStore::TasksFile << "The project was deleted, but its tasks were not."
        << QStringList{RecordStore::ProjectsFile, RecordStore::NotesFile};
    // The journal is written first, under the lock: without either nothing is deleted.
    QTest::newRow("journal cannot be written") << RecordStore::DeletionJournal << ""
                                               << "The project was not deleted." << QStringList{};
    QTest::newRow("lock file is a folder") << RecordStore::LockFile << ""
                                           << "The project was not deleted." << QStringList{};
}

void DeletionsTest::failingStepIsNamed()
{
    QFETCH(QString, blocked);
    QFETCH(QString, oversized);
    QFETCH(QString, message);
    QFETCH(QStringList, changed);

    constexpr rlim_t Limit = 64 * 1024;
    QTemporaryDir dir;
    Clock clock(Now);
    RecordStore store(dir.path(), &clock);
    QVERIFY(writeSample(store));
    // Kitchen's rows, which every rewrite keeps, make the chosen file larger than the limit.
    const QString big = QString(QLatin1Char('x')).repeated(2 * Limit);
    if (oversized == RecordStore::ProjectsFile)
        QVERIFY(store.appendProject(project("P2b", big)));
    else if (oversized == RecordStore::TasksFile)
        QVERIFY(store.appendTasks({task("P2", "K2", big)}));
    else if (oversized == RecordStore::NotesFile)
        QVERIFY(store.appendNote(note("106", "K1", big)));
    if (!blocked.isEmpty()) {
        if (QFile::exists(store.pathOf(blocked)))
            QVERIFY(QFile::remove(store.pathOf(blocked)));
        QVERIFY(QDir().mkpath(store.pathOf(blocked) + QStringLiteral("/inside")));
    }
    QMap<QString, QByteArray> before;
    for (const QString& name : DataFiles)
        before[name] = bytesOf(store, name);

    DeletionOutcome outcome;
    {
        FileSizeLimit limit(oversized.isEmpty() ? RLIM_INFINITY : Limit);
        QVERIFY(limit.ok());
        outcome = deleteProjectCascade(store, QStringLiteral("P1"));
    }
    QVERIFY(!outcome.ok);
    QCOMPARE(outcome.recordDeleted, !changed.isEmpty());
    const QString failing = blocked.isEmpty() ? oversized : blocked;
    QVERIFY2(outcome.message.startsWith(message + QStringLiteral("\r\n")),
             qPrintable(outcome.message));
    QVERIFY2(outcome.message.contains(failing), qPrintable(outcome.message));

    for (const QString& name : DataFiles) {
        if (changed.contains(name))
            QVERIFY2(bytesOf(store, name) != before[name], qPrintable(name));
        else
            QVERIFY2(bytesOf(store, name) == before[name], qPrintable(name));
    }
    // Whatever failed, the project is either still listed with all its tasks and notes, or
    // gone; the other project keeps everything.
    const bool listed = !store.projects().isEmpty() && store.projects().at(0).Task_ID == u"P1";
    QCOMPARE(listed, changed.isEmpty() && blocked != RecordStore::ProjectsFile);
    if (blocked.isEmpty()) {
        QVERIFY(store.ReadDataFile(RecordStore::TasksFile).contains(QStringLiteral("K1")));
        QVERIFY(store.ReadDataFile(RecordStore::NotesFile).contains(QStringLiteral("White, matt")));
    }
    // Photos of notes still stored stay.
    if (!changed.contains(RecordStore::NotesFile))
        QVERIFY(QFile::exists(store.pathOf(QStringLiteral("101.jpg"))));

    // A deletion begun is left in the journal, and the next start finishes it once the
    // files can be written; one that deleted nothing is not.
    if (blocked != RecordStore::DeletionJournal)
        QCOMPARE(QFileInfo::exists(store.pathOf(RecordStore::DeletionJournal)),
                 outcome.recordDeleted);
    if (outcome.recordDeleted) {
        QVERIFY(finishPendingDeletions(store));
        QVERIFY(!QFileInfo::exists(store.pathOf(RecordStore::DeletionJournal)));
        QCOMPARE(bytesOf(store, RecordStore::TasksFile),
                 keptRows(before[RecordStore::TasksFile], "Main_Task_ID", {"P1"}));
        QCOMPARE(bytesOf(store, RecordStore::NotesFile),
                 keptRows(before[RecordStore::NotesFile], "Task_ID", {"T1", "T2", "T3", "T4"}));
        QVERIFY(!QFile::exists(store.pathOf(QStringLiteral("101.jpg"))));
    }
}

void DeletionsTest::taskGoesWithItsNotes()
{
    QTemporaryDir dir;
    Clock clock(Now);
    RecordStore store(dir.path(), &clock);
    QVERIFY(writeSample(store));
    const QByteArray tasks = bytesOf(store, RecordStore::TasksFile);
    const QByteArray notes = bytesOf(store, RecordStore::NotesFile);
    const QByteArray projects = bytesOf(store, RecordStore::ProjectsFile);

    const DeletionOutcome outcome = deleteTaskCascade(store, QStringLiteral("T1"));
    QVERIFY2(outcome.ok, qPrintable(outcome.message));
    QCOMPARE(bytesOf(store, RecordStore::TasksFile), keptRows(tasks, "Task_ID", {"T1"}));
    QCOMPARE(bytesOf(store, RecordStore::NotesFile), keptRows(notes, "Task_ID", {"T1"}));
    QCOMPARE(bytesOf(store, RecordStore::ProjectsFile), projects);
    QVERIFY(!QFile::exists(store.pathOf(QStringLiteral("101_Small.jpg"))));
    QVERIFY(QFile::exists(store.pathOf(QStringLiteral("103_Small.jpg"))));
}

void DeletionsTest::taskStaysWhenItsNotesCannotBeRead()
{
    QTemporaryDir dir;
    Clock clock(Now);
    RecordStore store(dir.path(), &clock);
    QVERIFY(writeSample(store));
    const QByteArray tasks = bytesOf(store, RecordStore::TasksFile);
    QVERIFY(QFile::remove(store.pathOf(RecordStore::NotesFile)));
    QVERIFY(QDir().mkpath(store.pathOf(RecordStore::NotesFile) + QStringLiteral("/inside")));

    const DeletionOutcome outcome = deleteTaskCascade(store, QStringLiteral("T1"));
    QVERIFY(!outcome.ok);
    QVERIFY(!outcome.recordDeleted);
    QVERIFY2(outcome.message.startsWith(QStringLiteral("The task was not deleted.\r\n")) &&
                 outcome.message.contains(RecordStore::NotesFile),
             qPrintable(outcome.message));
    QCOMPARE(bytesOf(store, RecordStore::TasksFile), tasks);
    QVERIFY(QFileInfo(store.pathOf(RecordStore::NotesFile)).isDir());
}

void DeletionsTest::interruptedDeletionIsFinished_data()
{
    QTest::addColumn<QString>("kind");      // of the journal's entry; empty: no journal
    QTest::addColumn<QString>("id");        // the entry's identifier
    QTest::addColumn<QStringList>("done");  // steps that ran before the kill
    QTest::addColumn<QStringList>("tasks"); // the tasks whose notes must be gone after
    QTest::addColumn<bool>("notesReadable");

    const QStringList garden{"T1", "T2", "T3", "T4"};
    QTest::newRow("project, killed after its row")
        << "project"
        << "P1" << QStringList{"project"} << garden << true;
    QTest::newRow("project, killed after the notes of a task")
        << "project"
        << "P1" << QStringList{"project", "notes T1"} << garden << true;
    QTest::newRow("project, killed before its row") << "project"
                                                    << "P1" << QStringList{} << garden << true;
    QTest::newRow("task, killed after its row")
        << "task"
        << "T1" << QStringList{"task T1"} << QStringList{"T1"} << true;
    // Nothing is guessed from what is missing: without a journal, a task's row gone and its
    // notes left stay as they are.
    QTest::newRow("no journal") << ""
                                << "" << QStringList{"task T1"} << QStringList{} << true;
    QTest::newRow("notes cannot be read yet")
        << "task"
        << "T1" << QStringList{"task T1"} << QStringList{"T1"} << false;
}

// The start after a kill inside a deletion finishes it from the journal: the same files as a
// deletion that ran through.
void DeletionsTest::interruptedDeletionIsFinished()
{
    QFETCH(QString, kind);
    QFETCH(QString, id);
    QFETCH(QStringList, done);
    QFETCH(QStringList, tasks);
    QFETCH(bool, notesReadable);
    QTemporaryDir dir;
    Clock clock(Now);
    RecordStore store(dir.path(), &clock);
    QVERIFY(writeSample(store));
    QMap<QString, QByteArray> before;
    for (const QString& name : DataFiles)
        before[name] = bytesOf(store, name);
    // The state a kill left: the journal's row, then the steps that had run.
    if (!kind.isEmpty())
        QVERIFY(store.appendRows(RecordStore::DeletionJournal, {DeletionRecord{kind, id}.toRow()}));
    for (const QString& step : done) {
        const QStringList parts = step.split(u' ');
        if (parts[0] == u"project")
            QVERIFY(store.DeleteRowByField(RecordStore::ProjectsFile, "Task_ID", id));
        else if (parts[0] == u"task")
            QVERIFY(store.DeleteRowByField(RecordStore::TasksFile, "Task_ID", parts[1]));
        else
            QVERIFY(store.DeleteRowByField(RecordStore::NotesFile, "Task_ID", parts[1]));
    }
    QMap<QString, QByteArray> killed;
    for (const QString& name : DataFiles)
        killed[name] = bytesOf(store, name);
    const QString notesAside = dir.filePath("notes.aside");
    if (!notesReadable) {
        QVERIFY(QFile::rename(store.pathOf(RecordStore::NotesFile), notesAside));
        QVERIFY(QDir().mkpath(store.pathOf(RecordStore::NotesFile)));
    }

    QCOMPARE(finishPendingDeletions(store), notesReadable);
    if (!notesReadable) {
        // Nothing more is done, and the journal keeps the deletion for a later start.
        QCOMPARE(bytesOf(store, RecordStore::TasksFile), killed[RecordStore::TasksFile]);
        QVERIFY(QFile::exists(store.pathOf(RecordStore::DeletionJournal)));
        QVERIFY(QDir(store.pathOf(RecordStore::NotesFile)).removeRecursively());
        QVERIFY(QFile::rename(notesAside, store.pathOf(RecordStore::NotesFile)));
        QVERIFY(finishPendingDeletions(store));
    }
    QVERIFY(!QFile::exists(store.pathOf(RecordStore::DeletionJournal)));
    if (kind.isEmpty()) {
        for (const QString& name : DataFiles)
            QCOMPARE(bytesOf(store, name), killed[name]);
        return;
    }
    for (const NoteRecord& note : store.notes())
        QVERIFY2(!tasks.contains(note.Task_ID), qPrintable(note.Note_ID));
    QCOMPARE(bytesOf(store, RecordStore::NotesFile),
             keptRows(before[RecordStore::NotesFile], "Task_ID", tasks));
    QVERIFY(!QFile::exists(store.pathOf(QStringLiteral("101_Small.jpg"))));
    if (kind == u"project") {
        QCOMPARE(bytesOf(store, RecordStore::TasksFile),
                 keptRows(before[RecordStore::TasksFile], "Main_Task_ID", {id}));
        QCOMPARE(bytesOf(store, RecordStore::ProjectsFile),
                 keptRows(before[RecordStore::ProjectsFile], "Task_ID", {id}));
    } else {
        QCOMPARE(bytesOf(store, RecordStore::TasksFile),
                 keptRows(before[RecordStore::TasksFile], "Task_ID", {id}));
    }
}

QTEST_GUILESS_MAIN(DeletionsTest)
#include "tst_deletions.moc"
