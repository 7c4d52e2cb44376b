#pragma once

namespace orvanta {

class RecordStore;

// What every start does to the storage folder, before the first screen reads it: removes the
// temporary files of interrupted rewrites, undoes what interrupted appends left, finishes the
// deletions that the journal holds, and finishes or drops what the trash holds
// (Trash::recover). Then a worker thread, with a store of its own, removes the photo files that
// no note names and that are older than a day (RecordStore::removeUnnamedPhotos);
// QThreadPool::globalInstance() runs it, so waiting for that pool waits for it too.
void recoverAtStart(RecordStore& store);

} // namespace orvanta
