#pragma once

#include <QString>

namespace orvanta {

class RecordStore;

// How a deletion that rewrites several files ended. The steps run in an order that never
// leaves a listed record without some of what belongs to it: the record itself goes first,
// then what hangs on it, so an interruption leaves at most unlisted leftovers.
struct DeletionOutcome {
    bool ok = true;
    // Empty when ok; otherwise a sentence for the message box naming the step that failed
    // and the store's reason.
    QString message;
    // Whether the record itself is gone: true when ok, and when a later step failed.
    bool recordDeleted = true;
};

// A project, then the notes of each of its tasks (with their photo files), then its tasks.
// Nothing is deleted when the tasks or notes file cannot be read.
DeletionOutcome deleteProjectCascade(RecordStore& store, const QString& projectId);
// A task, then its notes (with their photo files).
DeletionOutcome deleteTaskCascade(RecordStore& store, const QString& taskId);

} // namespace orvanta
