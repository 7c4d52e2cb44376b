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

QTEST_GUILESS_MAIN(DeletionsTest)
#include "tst_deletions.moc"
