#include "data/Deletions.h"

#include "data/RecordStore.h"

#include <QCoreApplication>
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

// Whether a file that a later step rewrites can be read now. A file that cannot be read
// stops the deletion before anything is gone, so no step fails on it halfway.
bool readable(const RecordStore& store, const QString& fileName)
{
    store.ReadDataFile(fileName);
    return store.lastError().isEmpty();
}

} // namespace

DeletionOutcome deleteProjectCascade(RecordStore& store, const QString& projectId)
{
    const char* notDeleted = QT_TRANSLATE_NOOP("Deletions", "The project was not deleted.");
    // The task list is read before anything changes: an unreadable tasks file stops the
    // deletion before the project is gone, so its tasks are never stranded unseen.
    const QList<TaskRecord> tasks = store.tasks();
    if (!store.lastError().isEmpty())
        return failed(notDeleted, store, false);
    QStringList taskIds;
    QSet<QString> seen;
    for (const TaskRecord& task : tasks) {
        if (task.Main_Task_ID == projectId && !seen.contains(task.Task_ID)) {
            seen.insert(task.Task_ID);
            taskIds.append(task.Task_ID);
        }
    }
    if (!taskIds.isEmpty() && !readable(store, RecordStore::NotesFile))
        return failed(notDeleted, store, false);

    if (!store.DeleteRowByField(RecordStore::ProjectsFile, QStringLiteral("Task_ID"), projectId))
        return failed(notDeleted, store, false);
    for (const QString& taskId : std::as_const(taskIds)) {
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

DeletionOutcome deleteTaskCascade(RecordStore& store, const QString& taskId)
{
    const char* notDeleted = QT_TRANSLATE_NOOP("Deletions", "The task was not deleted.");
    // An unreadable notes file stops the deletion before the task is gone, so its notes are
    // never stranded where nothing lists them.
    if (!readable(store, RecordStore::NotesFile))
        return failed(notDeleted, store, false);
    if (!store.DeleteRowByField(RecordStore::TasksFile, QStringLiteral("Task_ID"), taskId))
        return failed(notDeleted, store, false);
    if (!store.DeleteRowByField(RecordStore::NotesFile, QStringLiteral("Task_ID"), taskId))
        return failed(
            QT_TRANSLATE_NOOP("Deletions", "The task was deleted, but its notes were not."), store,
            true);
    return {};
}

} // namespace orvanta
