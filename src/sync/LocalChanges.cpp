// The first phase of a sync: this device's changes since the last sync, found by comparing the
// data files with the state, stamped and put into the outbox as the next batch.

#include "sync/SyncRun.h"

#include "data/SafeFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace orvanta::sync {

bool findLocalChanges(SyncRun& run)
{
    SyncState& state = run.state;
    // The changes are stamped once: the state that includes them is kept at once with the
    // batch that carries them (the outbox), so an interrupted sync sends the same batch again
    // instead of stamping the changes anew.
    QList<Change> own;
    QList<RecordKind> based;
    for (RecordKind kind : AllKinds) {
        QByteArray& bytes = run.localBytes[int(kind)];
        if (!safefile::readAll(run.store.pathOf(fileOf(kind)), &bytes, &run.error))
            return run.fail(run.error);
        run.localHashes[int(kind)] = digestOf(bytes);
        // A file an interrupted sync could not finish, as it was edited since: the state holds
        // merged values the file never got, so only what differs from the file as the state
        // took it in is a change here.
        const QString basePath = syncBasePath(run.store, kind);
        QByteArray baseBytes;
        const bool hasBase = QFileInfo::exists(basePath);
        if (hasBase && !safefile::readAll(basePath, &baseBytes, &run.error))
            return run.fail(run.error);
        if (!hasBase) {
            // A file as last synced is not read at all.
            if (!state.fileHashes[int(kind)].isEmpty() &&
                state.fileHashes[int(kind)] == run.localHashes[int(kind)])
                continue;
        } else if (baseBytes == bytes) {
            continue;
        }
        // Only the rows that differ from the state's are read as records; the commit writes
        // them again from the state, as it writes the records the merge changes.
        QHash<QString, QByteArray> known;
        LocalRecords changed;
        QStringList gone;
        if (!run.database.rowDigests(kind, &known, &run.error))
            return run.fail(run.error);
        if (!readChangedRecords(kind, bytes, std::move(known), &changed, &gone, &run.error,
                                &run.relayout[int(kind)]))
            return run.fail(run.error +
                            QCoreApplication::translate("orvanta::sync", "; nothing was synced"));
        run.relayout[int(kind)] = !run.relayout[int(kind)];
        QSet<QString>& rewrite = run.rewrite[int(kind)];
        for (auto it = changed.cbegin(); it != changed.cend(); ++it)
            rewrite.insert(it.key());
        for (const QString& id : std::as_const(gone))
            rewrite.insert(id);
        QList<Change> changes;
        if (hasBase) {
            LocalRecords local;
            LocalRecords base;
            if (!readLocalRecords(kind, bytes, &local, &run.error) ||
                !readLocalRecords(kind, baseBytes, &base, &run.error))
                return run.fail(run.error + QCoreApplication::translate("orvanta::sync",
                                                                        "; nothing was synced"));
            changes = diffRecords(kind, local, state, run.now, &base);
        } else if (!changed.isEmpty() || !gone.isEmpty()) {
            changes = diffRecords(kind, changed, state, run.now, nullptr, &gone);
        }
        if (hasBase && !changes.isEmpty())
            based.append(kind);
        own += changes;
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
    // Once the state holds them, these changes are no longer the file's difference from its
    // base: a sync cut from here on must not stamp them again.
    for (RecordKind kind : std::as_const(based)) {
        if (!safefile::writeAll(syncBasePath(run.store, kind), run.localBytes[int(kind)],
                                &run.error))
            return run.fail(run.error);
    }
    return true;
}

} // namespace orvanta::sync
