#include "data/Deletions.h"

#include "data/RecordStore.h"
#include "data/RowText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

namespace orvanta {

namespace {

DeletionOutcome failed(const char* step, const RecordStore& store, bool recordDeleted)
{
    return {false,
            QCoreApplication::translate("Deletions", step) + QStringLiteral("\r\n") +
                store.lastError(),
            recordDeleted};
}

const char* const ProjectNotDeleted =
    QT_TRANSLATE_NOOP("Deletions", "The project was not deleted.");
const char* const TaskNotDeleted = QT_TRANSLATE_NOOP("Deletions", "The task was not deleted.");

// Whether a file that a later step rewrites can be read now. A file that cannot be read
// stops the deletion before anything is gone, so no step fails on it halfway.
bool readable(const RecordStore& store, const QString& fileName)
{
    store.ReadDataFile(fileName);
    return store.lastError().isEmpty();
}

// The project's tasks, read before anything changes: an unreadable tasks or notes file stops
// the deletion before the project is gone, so its tasks are never stranded unseen.
bool prepareProject(const RecordStore& store, const QString& projectId, QStringList* taskIds)
{
    const QList<TaskRecord> tasks = store.tasks();
    if (!store.lastError().isEmpty())
        return false;
    QSet<QString> seen;
    for (const TaskRecord& task : tasks) {
        if (task.Main_Task_ID == projectId && !seen.contains(task.Task_ID)) {
            seen.insert(task.Task_ID);
            taskIds->append(task.Task_ID);
        }
    }
    return taskIds->isEmpty() || readable(store, RecordStore::NotesFile);
}

// The project's row, then the notes of each of its tasks, then its tasks. Run again after an
// interruption it finishes the work: the tasks go last, so they are all still listed.
DeletionOutcome projectSteps(RecordStore& store, const QString& projectId,
                             const QStringList& taskIds)
{
    if (!store.DeleteRowByField(RecordStore::ProjectsFile, QStringLiteral("Task_ID"), projectId))
        return failed(ProjectNotDeleted, store, false);
    for (const QString& taskId : taskIds) {
        if (!store.DeleteRowByField(RecordStore::NotesFile, QStringLiteral("Task_ID"), taskId))
            return failed(
                QT_TRANSLATE_NOOP("Deletions",
                                  "The project was deleted, but the notes of its tasks were not."),
                store, true);
    }
    if (!store.DeleteRowByField(RecordStore::TasksFile, QStringLiteral("Main_Task_ID"), projectId))
        return failed(
            QT_TRANSLATE_NOOP("Deletions", "The project was deleted, but its tasks were not."),
            store, true);
    return {};
}

// The task's row, then its notes.
DeletionOutcome taskSteps(RecordStore& store, const QString& taskId)
{
    if (!store.DeleteRowByField(RecordStore::TasksFile, QStringLiteral("Task_ID"), taskId))
        return failed(TaskNotDeleted, store, false);
    if (!store.DeleteRowByField(RecordStore::NotesFile, QStringLiteral("Task_ID"), taskId))
        return failed(
            QT_TRANSLATE_NOOP("Deletions", "The task was deleted, but its notes were not."), store,
            true);
    return {};
}

// Rewrites the journal with the rows of entries kept; removes it when none is.
bool rewriteJournal(RecordStore& store, const QList<DeletionRecord>& kept)
{
    if (kept.isEmpty())
        return store.removeFile(RecordStore::DeletionJournal);
    QString text;
    for (const DeletionRecord& entry : kept) {
        text += entry.toRow();
        text += rowtext::Separator;
    }
    return store.rewriteFile(RecordStore::DeletionJournal, text);
}

// The journal's entries; false when it cannot be read.
bool readJournal(const RecordStore& store, QList<DeletionRecord>* entries)
{
    const QStringList rows = store.rowsOf(RecordStore::DeletionJournal);
    if (store.lastReadFailed())
        return false;
    for (const QString& row : rows)
        entries->append(DeletionRecord::fromRow(row));
    return true;
}

// Takes a finished (or never begun) deletion off the journal.
void unjournal(RecordStore& store, const DeletionRecord& done)
{
    QList<DeletionRecord> entries;
    if (!readJournal(store, &entries))
        return;
    entries.removeAll(done);
    rewriteJournal(store, entries);
}

// Runs a deletion under the store's lock, its journal row written first: a kill or a failure
// part way leaves the row for the next start to finish.
template <typename Prepare, typename Steps>
DeletionOutcome journaled(RecordStore& store, const DeletionRecord& entry, const char* notDeleted,
                          Prepare prepare, Steps steps)
{
    const RecordStore::Lock lock(store);
    if (!lock.held() || !prepare())
        return failed(notDeleted, store, false);
    if (!store.appendRows(RecordStore::DeletionJournal, {entry.toRow()}))
        return failed(notDeleted, store, false);
    const DeletionOutcome outcome = steps();
    // Done, or nothing deleted at all: nothing is left to finish.
    if (outcome.ok || !outcome.recordDeleted)
        unjournal(store, entry);
    return outcome;
}

} // namespace

DeletionOutcome deleteProjectCascade(RecordStore& store, const QString& projectId)
{
    QStringList taskIds;
    return journaled(
        store, {DeletionRecord::ProjectKind, projectId}, ProjectNotDeleted,
        [&] { return prepareProject(store, projectId, &taskIds); },
        [&] { return projectSteps(store, projectId, taskIds); });
}

DeletionOutcome deleteTaskCascade(RecordStore& store, const QString& taskId)
{
    // An unreadable notes file stops the deletion before the task is gone, so its notes are
    // never stranded where nothing lists them.
    return journaled(
        store, {DeletionRecord::TaskKind, taskId}, TaskNotDeleted,
        [&] { return readable(store, RecordStore::NotesFile); },
        [&] { return taskSteps(store, taskId); });
}

bool finishPendingDeletions(RecordStore& store)
{
    // What every start pays: one look for the file.
    if (!QFileInfo::exists(store.pathOf(RecordStore::DeletionJournal)))
        return true;
    const RecordStore::Lock lock(store);
    QList<DeletionRecord> entries;
    if (!lock.held() || !readJournal(store, &entries))
        return false;
    QList<DeletionRecord> unfinished;
    for (const DeletionRecord& entry : std::as_const(entries)) {
        bool done = true; // an entry of no known kind has nothing to finish
        if (entry.Kind == DeletionRecord::ProjectKind) {
            QStringList taskIds;
            done = prepareProject(store, entry.Task_ID, &taskIds) &&
                   projectSteps(store, entry.Task_ID, taskIds).ok;
        } else if (entry.Kind == DeletionRecord::TaskKind) {
            done = readable(store, RecordStore::NotesFile) && taskSteps(store, entry.Task_ID).ok;
        }
        if (!done && !unfinished.contains(entry))
            unfinished.append(entry);
    }
    return rewriteJournal(store, unfinished) && unfinished.isEmpty();
}

} // namespace orvanta
