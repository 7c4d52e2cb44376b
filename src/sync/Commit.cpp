// The last phase of a sync: under the store's lock, while the data files are as they were read,
// the journal, the state and the merged data files; and the recovery that finishes a commit an
// interruption cut.

#include "sync/SyncRun.h"

#include "data/RowText.h"
#include "data/SafeFile.h"
#include "data/Trash.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace orvanta::sync {

namespace {

// The token of the state the commit saves; a journal of an earlier version names the hash of
// its state file instead.
constexpr QStringView TokenField = u"Token";
constexpr QStringView StateHashField = u"State";

bool removeIfThere(const QString& path, QString* error)
{
    if (!QFileInfo::exists(path) || QFile::remove(path))
        return true;
    *error = QCoreApplication::translate("orvanta::sync", "Could not remove %1")
                 .arg(QFileInfo(path).fileName());
    return false;
}

// Past so many rows to write again, the file's rows are compared with their saved digests
// first: reading every record back costs more than one pass over the file.
constexpr qsizetype RowsWorthComparing = 1000;

// Takes out of rows the records whose row the file holds as the last save left it (its digest
// is the saved one) and that have not changed since: their rows stay as they lie, and their
// records are not read again (after a new device's first save, that is every row).
bool keepRowsAsSaved(SyncRun& run, RecordKind kind, QSet<QString>* rows)
{
    // A file with no rows (a new device taking in the others' records) keeps none.
    if (run.relayout[int(kind)] || rows->size() < RowsWorthComparing ||
        rowtext::bytesHoldNoRows(run.localBytes[int(kind)]))
        return true;
    QSet<QString> candidates = *rows;
    candidates.subtract(run.state.touchedRows(kind, true));
    if (candidates.size() < RowsWorthComparing)
        return true;
    QHash<QString, QByteArray> known;
    if (!run.database.rowDigests(kind, &known, &run.error))
        return false;
    for (auto it = candidates.begin(); it != candidates.end();) {
        if (known.contains(*it))
            ++it;
        else
            it = candidates.erase(it);
    }
    LocalRecords differing;
    QStringList gone;
    if (!readChangedRecords(kind, run.localBytes[int(kind)], std::move(known), &differing, &gone,
                            &run.error))
        return false;
    for (auto it = differing.cbegin(); it != differing.cend(); ++it)
        candidates.remove(it.key());
    for (const QString& id : std::as_const(gone))
        candidates.remove(id);
    rows->subtract(candidates);
    return true;
}

} // namespace

bool commitSync(SyncRun& run, bool* retry)
{
    if (run.stop(QStringLiteral("write")))
        return run.interrupted();
    SyncState& state = run.state;
    RecordStore& store = run.store;
    const QByteArray* localBytes = run.localBytes;
    QByteArray merged[3];
    for (RecordKind kind : AllKinds) {
        // Only the rows of the records changed since the files were read, and of those whose
        // rows were not the state's, are written again.
        QSet<QString> rows = state.touchedRows(kind);
        rows.unite(run.rewrite[int(kind)]);
        // A file not read at the start is read now when it is to be written, or when the
        // photos of the changes read are to be weighed against its notes.
        const bool needed = !rows.isEmpty() || run.relayout[int(kind)] ||
                            (kind == RecordKind::Note && !run.photosOfChanges.isEmpty());
        if (run.unread[int(kind)] && needed) {
            QByteArray& bytes = run.localBytes[int(kind)];
            if (!safefile::readAll(store.pathOf(fileOf(kind)), &bytes, &run.error))
                return run.fail(run.error);
            if (digestOf(bytes) != run.localHashes[int(kind)]) {
                *retry = true;
                return run.fail(QCoreApplication::translate(
                    "orvanta::sync", "the data files changed during the sync"));
            }
            run.unread[int(kind)] = false;
        }
        if (!keepRowsAsSaved(run, kind, &rows))
            return run.fail(run.error);
        merged[int(kind)] =
            state.patchedFile(kind, localBytes[int(kind)], rows, run.relayout[int(kind)]);
        state.fileHashes[int(kind)] = merged[int(kind)] == localBytes[int(kind)]
                                          ? run.localHashes[int(kind)]
                                          : digestOf(merged[int(kind)]);
    }
    if (!state.loadError().isEmpty())
        return run.fail(state.loadError());
    // The token the state is saved under: the journal names it, so that a recovery knows
    // whether the state was written.
    const QString token = newStateToken();
    bool changedMeanwhile = false;
    bool written = false;
    QString writeError;
    const bool locked = store.runLocked([&] {
        QList<RecordKind> changed;
        for (RecordKind kind : AllKinds) {
            bool same = false;
            if (run.unread[int(kind)])
                same = statOf(store.pathOf(fileOf(kind))) == run.localStats[int(kind)];
            else if (!safefile::holdsExactly(store.pathOf(fileOf(kind)), localBytes[int(kind)],
                                             &same, &writeError))
                return;
            if (!same) {
                changedMeanwhile = true;
                return;
            }
            if (merged[int(kind)] != localBytes[int(kind)])
                changed.append(kind);
        }
        // Photos of notes that a later change deleted, not held back and named by no note here
        // before either (fetched now, or left by a sync interrupted before it removed them):
        // removed before anything is written, so that a sync interrupted from here on, which
        // reads the same batches again, removes them then.
        if (!run.photosOfChanges.isEmpty()) {
            const QSet<QString> named = photoNamesIn(merged[int(RecordKind::Note)]);
            const QSet<QString> namedBefore = photoNamesIn(localBytes[int(RecordKind::Note)]);
            QSet<QString> waiting;
            for (const Change& change : state.held)
                waiting.insert(photoOfChange(change));
            for (const QString& name : std::as_const(run.photosOfChanges)) {
                const QString base = name.section(u'_', 0, 0).section(u'.', 0, 0);
                if (!named.contains(base) && !waiting.contains(base) && !namedBefore.contains(base))
                    QFile::remove(store.pathOf(name));
            }
        }
        // Each file as found beside the journal: a recovery that cannot write the merged file
        // over an edit made since keeps it as the base the next sync finds the edit against.
        for (RecordKind kind : changed) {
            if (!safefile::writeAll(journalBasePath(store, kind), localBytes[int(kind)],
                                    &writeError))
                return;
        }
        // The journal first, so that an interruption after the state is finished later.
        QString journal = rowtext::RowStart.toString();
        rowtext::appendField(journal, TokenField, token);
        for (RecordKind kind : changed)
            rowtext::appendField(journal, kindName(kind),
                                 QString::fromLatin1(run.localHashes[int(kind)]));
        journal += rowtext::RowEnd;
        if (!changed.isEmpty() && !safefile::writeAll(store.pathOf(SyncEngine::JournalFile),
                                                      journal.toUtf8(), &writeError))
            return;
        if (run.stop(QStringLiteral("journal")))
            return;
        // Nothing to save when neither the files nor the state changed.
        if ((!changed.isEmpty() || SyncDatabase::needsSave(state)) &&
            !run.database.save(state, &writeError, token))
            return;
        for (RecordKind kind : changed) {
            if (run.stop(QStringLiteral("file")))
                return;
            if (!safefile::writeAll(store.pathOf(fileOf(kind)), merged[int(kind)], &writeError))
                return;
        }
        if (changed.contains(RecordKind::Note))
            removePhotosOfGoneNotes(store, localBytes[int(RecordKind::Note)],
                                    merged[int(RecordKind::Note)]);
        // Every file is the state's text now: no base is needed any more.
        for (RecordKind kind : AllKinds) {
            if (!removeIfThere(syncBasePath(store, kind), &writeError) ||
                !removeIfThere(journalBasePath(store, kind), &writeError))
                return;
        }
        if (!changed.isEmpty() && !QFile::remove(store.pathOf(SyncEngine::JournalFile))) {
            writeError = QCoreApplication::translate("orvanta::sync", "Could not remove %1")
                             .arg(SyncEngine::JournalFile);
            return;
        }
        // A deletion still offered for undo was made on the files just merged over: its undo
        // would put rows from before the merge back over it.
        if (!changed.isEmpty())
            Trash(store).discard();
        run.out->localChanged = !changed.isEmpty();
        // The files as this commit leaves them, taken while no screen can write them.
        for (RecordKind kind : AllKinds)
            run.localStats[int(kind)] = statOf(store.pathOf(fileOf(kind)));
        written = true;
    });
    run.countBytes();
    if (!locked)
        return run.fail(store.lastError());
    if (changedMeanwhile) {
        *retry = true;
        return run.fail(
            QCoreApplication::translate("orvanta::sync", "the data files changed during the sync"));
    }
    if (!written)
        return writeError.isEmpty() ? run.interrupted() : run.fail(writeError);
    return true;
}

bool recoverInterruptedSync(const QString& dataDir, QString* error)
{
    RecordStore store(dataDir);
    const QString journalPath = store.pathOf(SyncEngine::JournalFile);
    if (!QFileInfo::exists(journalPath))
        return true;
    bool ok = true;
    const bool locked = store.runLocked([&] {
        QByteArray journal;
        if (!safefile::readAll(journalPath, &journal, error)) {
            ok = false;
            return;
        }
        const QString text = QString::fromUtf8(journal);
        const QStringView row = rowtext::firstSingleLineRow(text);
        std::optional<SyncState> state;
        const QString token = rowtext::getValString(TokenField, row);
        const QString stateHash = rowtext::getValString(StateHashField, row);
        if (!token.isEmpty()) {
            SyncDatabase db;
            if (!db.open(store.pathOf(SyncDatabase::FileName), error)) {
                ok = false;
                return;
            }
            QString readError;
            const QString saved = db.token(&readError);
            if (!readError.isEmpty()) {
                *error = readError;
                ok = false;
                return;
            }
            if (saved == token) {
                state = db.load(error);
                if (!state) {
                    ok = false;
                    return;
                }
            }
        } else if (!stateHash.isEmpty()) {
            // A journal of an earlier version, over the state's files.
            QByteArray stateBytes;
            QByteArray wholeBytes;
            if (!safefile::readAll(store.pathOf(SyncState::RecentFileName), &stateBytes, error) ||
                !safefile::readAll(store.pathOf(SyncState::FileName), &wholeBytes, error)) {
                ok = false;
                return;
            }
            if (stateHash.toLatin1() == digestOf(stateBytes)) {
                state = SyncState::parseFiles(wholeBytes, stateBytes, error);
                if (!state) {
                    ok = false;
                    return;
                }
            }
        }
        if (state) {
            // The new state was written: finish the data files it had not reached.
            for (RecordKind kind : AllKinds) {
                const QString oldHash = rowtext::getValString(kindName(kind), row);
                if (oldHash.isEmpty())
                    continue;
                QByteArray current;
                if (!safefile::readAll(store.pathOf(fileOf(kind)), &current, error)) {
                    ok = false;
                    return;
                }
                const QByteArray merged = state->materialize(kind);
                if (current == merged) {
                    if (!removeIfThere(syncBasePath(store, kind), error)) {
                        ok = false;
                        return;
                    }
                    continue;
                }
                if (digestOf(current) != oldHash.toLatin1()) {
                    // Edited since: the edit stays, and the file as the commit found it is the
                    // base the next sync finds the edit against, so that the merged values the
                    // state holds are not taken back as this device's change.
                    const QString from = journalBasePath(store, kind);
                    QByteArray base;
                    if (QFileInfo::exists(from) && !safefile::readAll(from, &base, error)) {
                        ok = false;
                        return;
                    }
                    if (digestOf(base) == oldHash.toLatin1() &&
                        !safefile::writeAll(syncBasePath(store, kind), base, error)) {
                        ok = false;
                        return;
                    }
                    continue;
                }
                if (!safefile::writeAll(store.pathOf(fileOf(kind)), merged, error) ||
                    !removeIfThere(syncBasePath(store, kind), error)) {
                    ok = false;
                    return;
                }
                if (kind == RecordKind::Note)
                    removePhotosOfGoneNotes(store, current, merged);
            }
        }
        for (RecordKind kind : AllKinds) {
            if (!removeIfThere(journalBasePath(store, kind), error)) {
                ok = false;
                return;
            }
        }
        if (!QFile::remove(journalPath)) {
            *error = QCoreApplication::translate("orvanta::sync", "Could not remove %1")
                         .arg(SyncEngine::JournalFile);
            ok = false;
        }
    });
    if (!locked) {
        *error = store.lastError();
        return false;
    }
    return ok;
}

} // namespace orvanta::sync
