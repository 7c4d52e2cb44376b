// Kills a process that creates and deletes projects at random moments, and checks the three
// data files after each kill: every file scans cleanly, and every listed project still has
// exactly its tasks, their notes and the notes' photos. What a cut deletion leaves behind is
// unlisted only.

#include "DeleteScript.h"
#include "KilledWriter.h"

#include "data/RowText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace orvanta;

namespace {

constexpr int MinimumKills = 150;
constexpr qint64 TimeBudgetMs = 40000;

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
    QElapsedTimer timer;
    timer.start();
    qint64 next = 1;
    int kills = 0;
    int insideDeletion = 0;
    int cutCascades = 0;
    int maxListed = 0;

    while (kills < MinimumKills && timer.elapsed() < TimeBudgetMs) {
        test::KilledRun run;
        test::runAndKill(QStringLiteral(DELETE_WRITER), real.path(), next, random.bounded(30000),
                         &run);
        if (QTest::currentTestFailed())
            return;
        const qint64 started = run.started;
        QVERIFY(started >= next);
        const bool cut = started > run.done;

        for (const QString& name :
             {RecordStore::ProjectsFile, RecordStore::TasksFile, RecordStore::NotesFile}) {
            const QString problem = scanProblem(store, name);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        int leftovers = 0;
        const QString problem = listedProblem(store, &leftovers);
        QVERIFY2(
            problem.isEmpty(),
            qPrintable(QStringLiteral("after a kill in step %1: %2").arg(started).arg(problem)));
        maxListed = std::max(maxListed, int(store.projects().size()));

        if (cut && !deletescript::createsProject(started)) {
            ++insideDeletion;
            if (leftovers > 0)
                ++cutCascades;
        }
        store.removeLeftoverTemporaries();
        // A cut deletion runs again (deleting twice is harmless); a cut creation is skipped,
        // since running it again would add its rows twice.
        next = cut && !deletescript::createsProject(started) ? started : started + 1;
        ++kills;
    }

    qInfo("%d kills in %lld ms, %d inside a deletion, %d of them cut a cascade, up to %d "
          "projects listed, %lld steps",
          kills, timer.elapsed(), insideDeletion, cutCascades, maxListed, next - 1);
    QVERIFY2(kills >= MinimumKills, "time budget ran out before enough kills");
    // The kills must land inside cascades, or the test shows nothing.
    QVERIFY(insideDeletion > kills / 10);
    QVERIFY(cutCascades > 0);
    QVERIFY(maxListed > 0);
}

QTEST_GUILESS_MAIN(DeleteCrashTest)
#include "tst_delete_crash.moc"
