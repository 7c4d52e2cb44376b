#include "data/Deletions.h"

#include "data/RecordStore.h"

#include <QCoreApplication>

namespace orvanta {

namespace {

DeletionOutcome failed(const char* step, const RecordStore& store)
{
    return {false, QCoreApplication::translate("Deletions", step) + QStringLiteral("\r\n") +
                       store.lastError()};
}

} // namespace

DeletionOutcome deleteProjectCascade(RecordStore& store, const QString& projectId)
{
    // The task list is read before anything changes: an unreadable tasks file stops the
    // deletion before the project is gone, so its tasks are never stranded unseen.
    const QList<TaskRecord> tasks = store.tasks();
    if (!store.lastError().isEmpty())
        return failed(QT_TRANSLATE_NOOP("Deletions", "The project was not deleted."), store);
    if (!store.DeleteRowByField(RecordStore::ProjectsFile, QStringLiteral("Task_ID"), projectId))
        return failed(QT_TRANSLATE_NOOP("Deletions", "The project was not deleted."), store);
    for (const TaskRecord& task : tasks) {
        if (task.Main_Task_ID != projectId)
            continue;
        if (!store.DeleteRowByField(RecordStore::NotesFile, QStringLiteral("Task_ID"),
                                    task.Task_ID))
            return failed(
                QT_TRANSLATE_NOOP("Deletions",
                                  "The project was deleted, but the notes of its tasks were not."),
                store);
    }
    if (!store.DeleteRowByField(RecordStore::TasksFile, QStringLiteral("Main_Task_ID"), projectId))
        return failed(
            QT_TRANSLATE_NOOP("Deletions", "The project was deleted, but its tasks were not."),
            store);
    return {};
}

DeletionOutcome deleteTaskCascade(RecordStore& store, const QString& taskId)
{
    if (!store.DeleteRowByField(RecordStore::TasksFile, QStringLiteral("Task_ID"), taskId))
        return failed(QT_TRANSLATE_NOOP("Deletions", "The task was not deleted."), store);
    if (!store.DeleteRowByField(RecordStore::NotesFile, QStringLiteral("Task_ID"), taskId))
        return failed(
            QT_TRANSLATE_NOOP("Deletions", "The task was deleted, but its notes were not."), store);
    return {};
}

} // namespace orvanta
