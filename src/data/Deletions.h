#pragma once

#include <QString>

namespace orvanta {

class RecordStore;

// How a deletion that rewrites several files ended. The steps run in an order that never
// leaves a listed record without some of what belongs to it: the record itself goes first,
// then what hangs on it. Each deletion writes its row in RecordStore::DeletionJournal first
// and takes it off when done, under the store's lock throughout; what a kill or a failure
// part way leaves is finished from the journal at the next start (finishPendingDeletions).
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

// Finishes every deletion that the journal holds, in the order they began, by running its
// steps again (deleting twice is harmless), and removes the journal; what cannot be finished
// now (a file that cannot be read or written) stays in it. Only the journal says what to
// delete, never what is missing. Without a journal it costs one look for the file. False
// when a deletion is still unfinished.
bool finishPendingDeletions(RecordStore& store);

} // namespace orvanta
