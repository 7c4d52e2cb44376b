// Kills a process that creates and deletes projects at random moments, and checks the three
// data files after each kill: every file scans cleanly, and every listed project still has
// exactly its tasks, their notes and the notes' photos. What a cut deletion leaves behind is
// unlisted only, and the next start (its photo files made older than a day first) finishes
// it: no task of a deleted project, no note of a missing task and no photo file that no note
// names is left.

#include "DeleteScript.h"
#include "KilledWriter.h"

#include "data/Dates.h"
#include "data/Recovery.h"
#include "data/RowText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <fcntl.h>
#include <sys/stat.h>

using namespace orvanta;

namespace {

constexpr int MinimumKills = 150;

QString scanProblem(const RecordStore& store, const QString& name)
{
    QFile file(store.pathOf(name));
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return name + QStringLiteral(": cannot be opened");
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype rows = rowtext::scanRows(text).size();
    if (text.count(rowtext::RowStart) != rows || text.count(rowtext::RowEnd) != rows)
        return name + QStringLiteral(": a torn row");
    return {};
}

template <typename Record> QStringList rowsOf(const QList<Record>& records)
{
    QStringList rows;
    for (const Record& record : records)
        rows << record.toRow();
    return rows;
}

// What is wrong with the listed projects; empty when each holds exactly what it must.
QString listedProblem(const RecordStore& store, int* unlistedLeftovers)
{
    const QList<ProjectRecord> projects = store.projects();
    const QList<TaskRecord> tasks = store.tasks();
    const QList<NoteRecord> notes = store.notes();
    QSet<QString> listed;
    for (const ProjectRecord& project : projects) {
        if (listed.contains(project.Task_ID))
            return QStringLiteral("project %1 listed twice").arg(project.Task_ID);
        listed.insert(project.Task_ID);
        if (project != deletescript::projectOf(project.Task_ID.toLongLong()))
            return QStringLiteral("project %1 changed").arg(project.Task_ID);

        QList<TaskRecord> own;
        for (const TaskRecord& task : tasks) {
            if (task.Main_Task_ID == project.Task_ID)
                own << task;
        }
        const QList<TaskRecord> expected = deletescript::tasksOf(project.Task_ID.toLongLong());
        if (rowsOf(own) != rowsOf(expected))
            return QStringLiteral("project %1 has %2 of its %3 tasks")
                .arg(project.Task_ID)
                .arg(own.size())
                .arg(expected.size());
        for (const TaskRecord& task : expected) {
            QList<NoteRecord> taskNotes;
            for (const NoteRecord& note : notes) {
                if (note.Task_ID == task.Task_ID)
                    taskNotes << note;
            }
            if (rowsOf(taskNotes) != rowsOf(deletescript::notesOf(task)))
                return QStringLiteral("task %1 of project %2 lost notes")
                    .arg(task.Task_ID, project.Task_ID);
            for (const NoteRecord& note : std::as_const(taskNotes)) {
                const QString base = note.photoBaseName();
                if (!base.isEmpty() && (!QFile::exists(store.pathOf(base + ".jpg")) ||
                                        !QFile::exists(store.pathOf(base + "_Small.jpg"))))
                    return QStringLiteral("note %1 lost its photo").arg(note.Note_ID);
            }
        }
    }
    *unlistedLeftovers = 0;
    for (const TaskRecord& task : tasks) {
        if (!listed.contains(task.Main_Task_ID))
            ++*unlistedLeftovers;
    }
    return {};
}

// The photo files of the folder (<digits>.jpg, <digits>_Small.jpg).
QStringList photoFiles(const RecordStore& store)
{
    static const QRegularExpression photo(QStringLiteral("^[0-9]+(_Small)?\\.jpg$"));
    QStringList photos = QDir(store.dataDir()).entryList(QDir::Files);
    photos.removeIf([](const QString& name) { return !photo.match(name).hasMatch(); });
    return photos;
}

// Makes every photo file two days old, so that the start removes it unless a note names it.
void agePhotos(const RecordStore& store)
{
    const qint64 ms = QDateTime::currentMSecsSinceEpoch() - 2 * dates::DayMs;
    const timespec times[2] = {{time_t(ms / 1000), 0}, {time_t(ms / 1000), 0}};
    for (const QString& name : photoFiles(store))
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(store.pathOf(name)).constData(), times, 0),
                 0);
}

// What a finished deletion must not leave: a task of a project that is not listed (but for
// the projects whose creation was cut, which nothing finishes), a note of a task that is not
// stored, a photo file that no note names. Empty when nothing is left.
QString leftoverProblem(const RecordStore& store, const QSet<QString>& cutCreations)
{
    QSet<QString> projects = cutCreations;
    for (const ProjectRecord& project : store.projects())
        projects.insert(project.Task_ID);
    QSet<QString> tasks;
    for (const TaskRecord& task : store.tasks()) {
        if (!projects.contains(task.Main_Task_ID))
            return QStringLiteral("task %1 of deleted project %2")
                .arg(task.Task_ID, task.Main_Task_ID);
        tasks.insert(task.Task_ID);
    }
    QSet<QString> named;
    for (const NoteRecord& note : store.notes()) {
        if (!tasks.contains(note.Task_ID))
            return QStringLiteral("note %1 of missing task %2").arg(note.Note_ID, note.Task_ID);
        if (!note.photoBaseName().isEmpty())
            named << note.photoBaseName() + ".jpg" << note.photoBaseName() + "_Small.jpg";
    }
    for (const QString& photo : photoFiles(store)) {
        if (!named.contains(photo))
            return QStringLiteral("photo %1 that no note names").arg(photo);
    }
    return {};
}

} // namespace

class DeleteCrashTest : public QObject {
    Q_OBJECT
private slots:
    void killedDeletionNeverStrandsAListedProject();
};

void DeleteCrashTest::killedDeletionNeverStrandsAListedProject()
{
    QTemporaryDir real;
    QVERIFY(real.isValid());
    RecordStore store(real.path());

    QRandomGenerator random(20240314);
    qint64 next = 1;
    int kills = 0;
    int insideDeletion = 0;
    int cutCascades = 0;
    int maxListed = 0;
    QSet<QString> cutCreations;

    // On a loaded machine the writer may finish no step before the kill: the delay then grows
    // until it does. The loop goes on past the minimum until the kills have landed where the
    // test needs them (inside deletions, some of them inside cascades, with projects listed),
    // however long that takes on this machine: it counts them, never the time.
    quint32 maxDelayUs = 30000;
    const auto covered = [&] {
        return insideDeletion >= MinimumKills / 10 && cutCascades > 0 && maxListed > 0;
    };
    while (kills < MinimumKills || !covered()) {
        test::KilledRun run;
        test::runAndKill(QStringLiteral(DELETE_WRITER), real.path(), next,
                         random.bounded(maxDelayUs), &run);
        if (QTest::currentTestFailed())
            return;
        const qint64 started = run.started;
        QVERIFY(started >= next);
        const bool cut = started > run.done;
        maxDelayUs = run.done < next ? qMin<quint32>(maxDelayUs * 2, 1000000)
                                     : qMax<quint32>(30000, maxDelayUs * 3 / 4);

        int leftovers = 0;
        const QString problem = listedProblem(store, &leftovers);
        QVERIFY2(
            problem.isEmpty(),
            qPrintable(QStringLiteral("after a kill in step %1: %2").arg(started).arg(problem)));
        maxListed = std::max(maxListed, int(store.projects().size()));

        const bool journal = QFile::exists(store.pathOf(RecordStore::DeletionJournal));
        if (cut && !deletescript::createsProject(started)) {
            ++insideDeletion;
            if (leftovers > 0 && journal)
                ++cutCascades;
        } else if (cut) {
            cutCreations.insert(QString::number(started));
        }
        QVERIFY2(!journal || (cut && !deletescript::createsProject(started)),
                 "a journal outside a deletion");

        // The next start finishes what the journal holds and sweeps the old photos.
        agePhotos(store);
        recoverAtStart(store);
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(!QFile::exists(store.pathOf(RecordStore::DeletionJournal)));
        // A kill inside an append's write may leave part of a row; the start cuts it off.
        for (const QString& name :
             {RecordStore::ProjectsFile, RecordStore::TasksFile, RecordStore::NotesFile}) {
            const QString torn = scanProblem(store, name);
            QVERIFY2(torn.isEmpty(), qPrintable(torn));
        }
        const QString left = leftoverProblem(store, cutCreations);
        QVERIFY2(left.isEmpty(),
                 qPrintable(QStringLiteral("after a kill in step %1 and the start: %2")
                                .arg(started)
                                .arg(left)));
        const QString still = listedProblem(store, &leftovers);
        QVERIFY2(still.isEmpty(), qPrintable(still));

        // A cut deletion runs again (deleting twice is harmless); a cut creation is skipped,
        // since running it again would add its rows twice.
        next = cut && !deletescript::createsProject(started) ? started : started + 1;
        ++kills;
    }

    qInfo("%d kills, %d inside a deletion, %d of them cut a cascade that the start finished, "
          "up to %d projects listed, %lld steps",
          kills, insideDeletion, cutCascades, maxListed, next - 1);
}

QTEST_GUILESS_MAIN(DeleteCrashTest)
#include "tst_delete_crash.moc"
