// The first phase of a sync: this device's changes since the last sync, found by comparing the
// data files with the state, stamped and put into the outbox as the next batch.

#include "sync/SyncRun.h"

#include "data/RowText.h"
#include "data/SafeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace orvanta::sync {

FileStat statOf(const QString& path)
{
    struct stat st {};
    FileStat file;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return file;
    file.size = qint64(st.st_size);
    file.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    file.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    file.inode = quint64(st.st_ino);
    file.device = quint64(st.st_dev);
    return file;
}

bool writeSnapshot(SyncRun& run, const Batch& head, qint64* size)
{
    // The batch's first row and its end row as the batch writer makes them; the rows between
    // are written here a piece at a time, each piece's photos checked as it goes.
    Batch empty = head;
    empty.changes.clear();
    empty.snapshot = true;
    const QByteArray frame = serializeBatch(empty);
    const qsizetype headEnd = frame.indexOf('\n') + 1;
    const qsizetype endAt = frame.lastIndexOf("<row>");
    QList<std::pair<QStringView, QStringView>> endFields;
    const QString endRow = QString::fromUtf8(frame.sliced(std::max<qsizetype>(endAt, 0))).trimmed();
    if (headEnd <= 0 || endAt < headEnd || !splitRow(endRow, &endFields) || endFields.size() != 1) {
        // A frame of another shape: the snapshot is written whole, as the batch writer makes it.
        Batch whole = empty;
        whole.changes = run.state.snapshotChanges();
        addPhotoChecks(run.store.dataDir(), &whole.changes);
        const QByteArray bytes = serializeBatch(whole);
        *size = bytes.size();
        return safefile::writeAll(outboxPath(run.store, head.number, true), bytes, &run.error);
    }
    // Each piece is written as soon as it is made and let go, so the snapshot's rows are never
    // all held at once.
    return safefile::writeStreamed(
        outboxPath(run.store, head.number, true),
        [&](const safefile::PieceSink& sink) {
            const QByteArrayView first = QByteArrayView(frame).first(headEnd);
            bool written = sink(first);
            *size = first.size();
            qsizetype count = 0;
            run.state.forEachSnapshotPiece([&](QList<Change>& changes) {
                if (!written)
                    return;
                addPhotoChecks(run.store.dataDir(), &changes);
                QString rows;
                for (const Change& change : std::as_const(changes))
                    appendChangeRow(rows, change);
                const QByteArray piece = rows.toUtf8();
                written = sink(piece);
                *size += piece.size();
                count += changes.size();
            });
            if (!written)
                return true; // the sink's failure is the write's
            if (!run.state.loadError().isEmpty()) {
                run.error = run.state.loadError();
                return false;
            }
            QString end = rowtext::RowStart.toString();
            rowtext::appendField(end, endFields.first().first, QString::number(count));
            end += rowtext::RowEnd;
            end += u'\n';
            const QByteArray endBytes = end.toUtf8();
            *size += endBytes.size();
            return sink(endBytes);
        },
        &run.error);
}

bool findLocalChanges(SyncRun& run)
{
    SyncState& state = run.state;
    // The first batch, and one in every so many, is a snapshot a new device starts from. Its
    // changes are taken into the state kind by kind as they are found (the snapshot is written
    // from the state), so that all of them are never held at once beside it.
    const bool snapshot = state.nextBatch == 1 || state.nextBatch % run.options.snapshotEvery == 0;
    bool anyOwn = false;
    // The changes are stamped once: the state that includes them is kept at once with the
    // batch that carries them (the outbox), so an interrupted sync sends the same batch again
    // instead of stamping the changes anew.
    QList<Change> own;
    QList<RecordKind> based;
    for (RecordKind kind : AllKinds) {
        QByteArray& bytes = run.localBytes[int(kind)];
        const QString path = run.store.pathOf(fileOf(kind));
        // A file an interrupted sync could not finish, as it was edited since: the state holds
        // merged values the file never got, so only what differs from the file as the state
        // took it in is a change here.
        const QString basePath = syncBasePath(run.store, kind);
        QByteArray baseBytes;
        const bool hasBase = QFileInfo::exists(basePath);
        // A file as this engine's last commit left it is not even read (the commit reads it
        // if it must write it).
        run.localStats[int(kind)] = statOf(path);
        if (!hasBase && run.localStats[int(kind)].known() &&
            run.localStats[int(kind)] == run.knownStats[int(kind)] &&
            !state.fileHashes[int(kind)].isEmpty() &&
            state.fileHashes[int(kind)] == run.knownHashes[int(kind)]) {
            run.unread[int(kind)] = true;
            run.localHashes[int(kind)] = state.fileHashes[int(kind)];
            continue;
        }
        if (!safefile::readAll(path, &bytes, &run.error))
            return run.fail(run.error);
        run.localHashes[int(kind)] = digestOf(bytes);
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
        // A snapshot's changes go into the state one by one as they are found.
        bool anyHere = false;
        const std::function<void(Change &&)> take = [&](Change&& change) {
            for (const auto& [index, value] : change.fields)
                run.pending.insert(change.kind, change.id, index);
            state.apply(change);
            anyHere = true;
        };
        const std::function<void(Change &&)>* sink = snapshot ? &take : nullptr;
        if (hasBase) {
            LocalRecords local;
            LocalRecords base;
            if (!readLocalRecords(kind, bytes, &local, &run.error) ||
                !readLocalRecords(kind, baseBytes, &base, &run.error))
                return run.fail(run.error + QCoreApplication::translate("orvanta::sync",
                                                                        "; nothing was synced"));
            changes = diffRecords(kind, local, state, run.now, &base, nullptr, sink);
        } else if (!changed.isEmpty() || !gone.isEmpty()) {
            changes = diffRecords(kind, changed, state, run.now, nullptr, &gone, sink);
        }
        if (hasBase && (!changes.isEmpty() || anyHere))
            based.append(kind);
        for (const Change& change : std::as_const(changes)) {
            for (const auto& [index, value] : change.fields)
                run.pending.insert(change.kind, change.id, index);
        }
        anyOwn = anyOwn || anyHere || !changes.isEmpty();
        // A kind's changes read only the state of its own kind and the kinds below it (the
        // records that keep it), which come later: taking them in now changes nothing found.
        if (snapshot) {
            for (const Change& change : std::as_const(changes))
                state.apply(change);
        } else {
            own += changes;
        }
    }
    if (!anyOwn)
        return true;
    for (const Change& change : std::as_const(own))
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
    batch.snapshot = snapshot;
    ++state.nextBatch;
    if (snapshot) {
        batch.covers = state.read;
        qint64 size = 0;
        if (!writeSnapshot(run, batch, &size))
            return run.fail(run.error);
        state.sent.insert(batch.number, size);
    } else {
        batch.changes = std::move(own);
        addPhotoChecks(run.store.dataDir(), &batch.changes);
        const QByteArray bytes = serializeBatch(batch);
        state.sent.insert(batch.number, bytes.size());
        if (!safefile::writeAll(outboxPath(run.store, batch.number, false), bytes, &run.error))
            return run.fail(run.error);
    }
    if (!run.saveState())
        return run.fail(run.error);
    // The saved records are read again by key when needed: a new device's every record is
    // not held through the rest of the sync.
    state.dropSavedRecords();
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
