// The first phase of a sync: this device's changes since the last sync, found by comparing the
// data files with the state, stamped and put into the outbox as the next batch.

#include "sync/SyncRun.h"

#include "data/SafeFile.h"

#include <QCoreApplication>

namespace orvanta::sync {

bool findLocalChanges(SyncRun& run)
{
    SyncState& state = run.state;
    // The changes are stamped once: the state that includes them is kept at once with the
    // batch that carries them (the outbox), so an interrupted sync sends the same batch again
    // instead of stamping the changes anew.
    QList<Change> own;
    for (RecordKind kind : AllKinds) {
        QByteArray& bytes = run.localBytes[int(kind)];
        if (!safefile::readAll(run.store.pathOf(fileOf(kind)), &bytes, &run.error))
            return run.fail(run.error);
        // A file as last synced is not parsed, nor is the state's text of it built.
        run.localHashes[int(kind)] = digestOf(bytes);
        if (!state.fileHashes[int(kind)].isEmpty() &&
            state.fileHashes[int(kind)] == run.localHashes[int(kind)]) {
            state.adoptFile(kind, bytes);
            continue;
        }
        if (bytes == state.materialize(kind))
            continue;
        LocalRecords local;
        if (!readLocalRecords(kind, bytes, &local, &run.error))
            return run.fail(run.error +
                            QCoreApplication::translate("orvanta::sync", "; nothing was synced"));
        own += diffRecords(kind, local, state, run.now);
    }
    for (const Change& change : own) {
        for (const auto& [index, value] : change.fields)
            run.pending.insert(pendingKey(change.kind, change.id, index));
    }
    if (own.isEmpty())
        return true;
    for (const Change& change : own)
        state.apply(change);
    // The state is ahead of the files it last wrote now: until a commit writes them again, no
    // file may pass for "as last synced" by its hash. Else a sync that ends after this, then
    // an edit that brings a file back to those very bytes (a note added, then deleted), would
    // leave the state holding what the file no longer has, and the edit would never travel.
    for (QByteArray& hash : state.fileHashes)
        hash.clear();
    Batch batch;
    batch.device = state.device;
    batch.number = state.nextBatch;
    // The first batch, and one in every so many, is a snapshot a new device starts from.
    batch.snapshot = batch.number == 1 || batch.number % run.options.snapshotEvery == 0;
    batch.changes = batch.snapshot ? state.snapshotChanges() : own;
    if (batch.snapshot)
        batch.covers = state.read;
    ++state.nextBatch;
    addPhotoChecks(run.store.dataDir(), &batch.changes);
    const QByteArray bytes = serializeBatch(batch);
    state.sent.insert(batch.number, bytes.size());
    if (!safefile::writeAll(outboxPath(run.store, batch.number, batch.snapshot), bytes,
                            &run.error) ||
        !run.saveState())
        return run.fail(run.error);
    return true;
}

} // namespace orvanta::sync
