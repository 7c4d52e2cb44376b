#include "sync/SyncEngine.h"

#include "data/Clock.h"
#include "data/RecordStore.h"
#include "data/Records.h"
#include "data/RowText.h"
#include "data/SafeFile.h"
#include "data/Trash.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <utility>

namespace orvanta::sync {

namespace {

const QString DevicesFolder = SyncEngine::AppFolder + QStringLiteral("devices/");
const QString PhotosFolder = SyncEngine::AppFolder + QStringLiteral("photos/");
constexpr QStringView StateHashField = u"State";

QByteArray digestOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

bool isJpeg(const QByteArray& bytes)
{
    return bytes.size() >= 4 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 &&
           static_cast<unsigned char>(bytes[2]) == 0xFF;
}

QStringList photoFilesOf(const QString& base)
{
    return {base + QStringLiteral(".jpg"), base + QStringLiteral("_Small.jpg")};
}

QString photoOfChange(const Change& change)
{
    if (change.kind != RecordKind::Note || change.deleted)
        return {};
    const int attachment = int(fieldsOf(RecordKind::Note).indexOf(u"Attachment"));
    for (const auto& [index, value] : change.fields) {
        if (index == attachment)
            return photoBaseNameOf(value);
    }
    return {};
}

QString durationText(qint64 ms)
{
    if (ms >= 3600LL * 1000 * 48) {
        const int days = int(ms / (3600LL * 1000 * 24));
        return QCoreApplication::translate("orvanta::sync", "%n days", nullptr, days);
    }
    if (ms >= 3600LL * 1000)
        return QCoreApplication::translate("orvanta::sync", "%1 h").arg(ms / (3600LL * 1000));
    return QCoreApplication::translate("orvanta::sync", "%1 min").arg(ms / 60000);
}

// The names of the photo files that the notes of a notes file name.
QSet<QString> photoNamesIn(const QByteArray& notes)
{
    QSet<QString> names;
    const QString text = QString::fromUtf8(notes);
    if (rowtext::holdsNoRows(text))
        return names;
    rowtext::forEachRow(text, [&names](QStringView row) {
        const QString base = photoBaseNameOf(rowtext::getValString(u"Attachment", row));
        if (!base.isEmpty())
            names.insert(base);
    });
    return names;
}

// The state's files as the next write leaves them: the whole state only now and then.
struct StateFiles {
    QByteArray whole; // empty: kept as it is
    QByteArray recent;
};

StateFiles prepareState(SyncState& state)
{
    StateFiles files;
    if (state.recentCount() > SyncState::FoldAfter) {
        files.whole = state.serialize();
        state.clearRecent();
    }
    files.recent = state.serializeRecent();
    return files;
}

bool writeState(const RecordStore& store, const StateFiles& files, QString* error)
{
    if (!files.whole.isEmpty() &&
        !safefile::writeAll(store.pathOf(SyncState::FileName), files.whole, error))
        return false;
    return safefile::writeAll(store.pathOf(SyncState::RecentFileName), files.recent, error);
}

// The photos of notes that are gone go with them.
void removePhotosOfGoneNotes(const RecordStore& store, const QByteArray& before,
                             const QByteArray& after)
{
    const QSet<QString> kept = photoNamesIn(after);
    for (const QString& base : photoNamesIn(before)) {
        if (kept.contains(base))
            continue;
        for (const QString& name : photoFilesOf(base))
            QFile::remove(store.pathOf(name));
    }
}

enum class PutKind { AlreadyThere, Written, WrittenOver };

// Puts the file name into folder, a file written once: only where the server does not hold
// these very bytes under its name already. listing is what the folder's listing told, name
// to size (-1: not told). Anything else under the name, a part of a cut upload that the
// server kept, is written over: the caller is the only one writing it, or every other writer
// writes the same bytes.
DavResult putWhole(WebDavClient& dav, const QString& folder, const QString& name,
                   const QByteArray& bytes, const QHash<QString, qint64>& listing, PutKind* kind)
{
    const QString path = folder + name;
    const auto found = listing.constFind(name);
    const std::optional<qint64> listed =
        found == listing.cend() ? std::nullopt : std::optional(found.value());
    *kind = PutKind::Written;
    DavResult r;
    if (!listed) {
        r = dav.put(path, bytes, true);
        if (!r.ok() || r.status != 412)
            return r;
    }
    if (!listed || *listed < 0 || *listed == bytes.size()) {
        r = dav.get(path);
        if (r.ok() && r.body == bytes) {
            *kind = PutKind::AlreadyThere;
            return r;
        }
        if (!r.ok() && r.failure != DavFailure::FolderMissing &&
            r.failure != DavFailure::TooLarge && r.failure != DavFailure::BadReply)
            return r;
    }
    *kind = PutKind::WrittenOver;
    return dav.put(path, bytes, false);
}

QString outboxPath(const RecordStore& store, qint64 number, bool snapshot)
{
    return store.pathOf(QStringLiteral("SyncOutbox-") + batchFileName(number, snapshot));
}

// The batches written but not yet known to be on the server, by number.
QList<std::pair<qint64, bool>> outboxOf(const RecordStore& store)
{
    QList<std::pair<qint64, bool>> batches;
    const QStringList names =
        QDir(store.dataDir()).entryList({QStringLiteral("SyncOutbox-*.txt")}, QDir::Files);
    for (const QString& name : names) {
        if (const auto parsed = parseBatchFileName(QStringView(name).sliced(11)))
            batches.append(*parsed);
    }
    std::sort(batches.begin(), batches.end());
    return batches;
}

} // namespace

QString SyncOutcome::summary() const
{
    if (!ok)
        return QCoreApplication::translate("orvanta::sync", "Sync failed: %1").arg(reason);
    QStringList parts;
    parts.append(
        QCoreApplication::translate("orvanta::sync", "sent %n changes", nullptr, changesSent));
    parts.append(QCoreApplication::translate("orvanta::sync", "received %n changes", nullptr,
                                             changesReceived));
    if (photosSent || photosReceived)
        parts.append(QCoreApplication::translate("orvanta::sync", "photos %1 sent, %2 received")
                         .arg(photosSent)
                         .arg(photosReceived));
    if (conflicts)
        parts.append(QCoreApplication::translate("orvanta::sync", "%n conflicts resolved", nullptr,
                                                 conflicts));
    if (restored)
        parts.append(QCoreApplication::translate(
            "orvanta::sync", "%n deleted records restored by later edits", nullptr, restored));
    if (refilled)
        parts.append(QCoreApplication::translate(
            "orvanta::sync", "the server's copy was filled again from this device"));
    QString text =
        QCoreApplication::translate("orvanta::sync", "Synced: ") + parts.join(QStringLiteral(", "));
    if (!warnings.isEmpty())
        text += QStringLiteral(" (") + warnings.join(QStringLiteral("; ")) + u')';
    return text;
}

SyncEngine::SyncEngine(Options options) : m_options(std::move(options)) {}

QString SyncEngine::device() const
{
    return m_cached ? m_cached->device : QString();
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
        QByteArray stateBytes;
        QByteArray wholeBytes;
        if (!safefile::readAll(journalPath, &journal, error) ||
            !safefile::readAll(store.pathOf(SyncState::RecentFileName), &stateBytes, error) ||
            !safefile::readAll(store.pathOf(SyncState::FileName), &wholeBytes, error)) {
            ok = false;
            return;
        }
        const QString text = QString::fromUtf8(journal);
        const QStringView row = rowtext::firstSingleLineRow(text);
        const QString stateHash = rowtext::getValString(StateHashField, row);
        if (!stateHash.isEmpty() && stateHash.toLatin1() == digestOf(stateBytes)) {
            // The new state was written: finish the data files it had not reached.
            const auto state = SyncState::parseFiles(wholeBytes, stateBytes, error);
            if (!state) {
                ok = false;
                return;
            }
            for (RecordKind kind : AllKinds) {
                const QString oldHash = rowtext::getValString(kindName(kind), row);
                if (oldHash.isEmpty())
                    continue;
                QByteArray current;
                if (!safefile::readAll(store.pathOf(fileOf(kind)), &current, error)) {
                    ok = false;
                    return;
                }
                if (digestOf(current) != oldHash.toLatin1())
                    continue;
                const QByteArray merged = state->materialize(kind);
                if (!safefile::writeAll(store.pathOf(fileOf(kind)), merged, error)) {
                    ok = false;
                    return;
                }
                if (kind == RecordKind::Note)
                    removePhotosOfGoneNotes(store, current, merged);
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

SyncOutcome SyncEngine::run()
{
    SyncOutcome outcome;
    const QString problem = WebDavClient::addressProblem(m_options.account.server);
    if (problem.isEmpty()) {
        // A screen's write between reading the files and writing the merge starts it again.
        for (int attempt = 0; attempt < 4; ++attempt) {
            outcome = SyncOutcome{};
            bool retry = false;
            runOnce(&outcome, &retry);
            if (!retry)
                break;
            m_cached.reset();
        }
    } else {
        outcome.reason = problem;
    }
    if (!outcome.ok)
        m_cached.reset(); // an interrupted sync may have written the state: read it again
    const Clock& clock = Clock::orSystem(m_options.clock);
    outcome.finishedMs = clock.nowMs();
    return outcome;
}

bool SyncEngine::runOnce(SyncOutcome* out, bool* retry)
{
    const Clock& clock = Clock::orSystem(m_options.clock);
    RecordStore store(m_options.dataDir, &clock);
    auto fail = [out](const QString& reason, DavFailure failure = DavFailure::None) {
        out->ok = false;
        out->reason = reason;
        out->failure = failure;
        return false;
    };
    auto failDav = [out](const DavResult& r) {
        out->ok = false;
        out->reason = r.reason;
        out->failure = r.failure;
        out->fingerprint = r.fingerprint;
        return false;
    };
    auto stop = [this](const QString& step) {
        return m_options.interrupt && m_options.interrupt(step);
    };
    auto interrupted = [&fail] {
        return fail(QCoreApplication::translate("orvanta::sync", "the sync was interrupted"));
    };

    QString error;
    if (!recoverInterruptedSync(m_options.dataDir, &error))
        return fail(error);

    // The state of the last sync.
    const QString statePath = store.pathOf(SyncState::RecentFileName);
    const QString wholePath = store.pathOf(SyncState::FileName);
    const QFileInfo stateInfo(statePath);
    if (!m_cached || !stateInfo.exists() || stateInfo.size() != m_cachedSize ||
        stateInfo.lastModified().toMSecsSinceEpoch() != m_cachedMtime) {
        m_cached.reset();
        QByteArray whole;
        QByteArray recent;
        if (!safefile::readAll(wholePath, &whole, &error) ||
            !safefile::readAll(statePath, &recent, &error))
            return fail(error);
        if (!whole.isEmpty() || !recent.isEmpty()) {
            auto parsed = SyncState::parseFiles(whole, recent, &error);
            if (!parsed)
                return fail(QCoreApplication::translate("orvanta::sync", "%1 cannot be read: %2")
                                .arg(SyncState::FileName, error));
            m_cached = std::move(*parsed);
        } else {
            m_cached = SyncState{};
            m_cached->device = newDeviceId();
        }
    }
    SyncState state = *m_cached;
    const qint64 now = clock.nowMs();

    // This device's changes since the last sync. They are stamped once: the state that
    // includes them is kept at once with the batch that carries them (the outbox), so an
    // interrupted sync sends the same batch again instead of stamping the changes anew.
    QByteArray localBytes[3];
    QList<Change> own;
    for (RecordKind kind : AllKinds) {
        if (!safefile::readAll(store.pathOf(fileOf(kind)), &localBytes[int(kind)], &error))
            return fail(error);
        if (localBytes[int(kind)] == state.materialize(kind))
            continue;
        LocalRecords local;
        if (!readLocalRecords(kind, localBytes[int(kind)], &local, &error))
            return fail(error +
                        QCoreApplication::translate("orvanta::sync", "; nothing was synced"));
        own += diffRecords(kind, local, state, now);
    }
    QSet<QString> pending;
    for (const Change& change : own) {
        for (const auto& [index, value] : change.fields)
            pending.insert(pendingKey(change.kind, change.id, index));
    }
    if (!own.isEmpty()) {
        for (const Change& change : own)
            state.apply(change);
        Batch batch;
        batch.device = state.device;
        batch.number = state.nextBatch;
        // The first batch, and one in every so many, is a snapshot a new device starts from.
        batch.snapshot = batch.number == 1 || batch.number % m_options.snapshotEvery == 0;
        batch.changes = batch.snapshot ? state.snapshotChanges() : own;
        if (batch.snapshot)
            batch.covers = state.read;
        ++state.nextBatch;
        const QByteArray bytes = serializeBatch(batch);
        state.sent.insert(batch.number, bytes.size());
        const StateFiles files = prepareState(state);
        if (!safefile::writeAll(outboxPath(store, batch.number, batch.snapshot), bytes, &error) ||
            !writeState(store, files, &error))
            return fail(error);
    }
    // A snapshot of everything this device holds, into the outbox with the state that
    // counts it, so that an interrupted sync sends it rather than reusing its number.
    auto queueSnapshot = [&] {
        Batch batch;
        batch.device = state.device;
        batch.number = state.nextBatch;
        batch.snapshot = true;
        batch.changes = state.snapshotChanges();
        batch.covers = state.read;
        ++state.nextBatch;
        const QByteArray bytes = serializeBatch(batch);
        state.sent.insert(batch.number, bytes.size());
        const StateFiles files = prepareState(state);
        return safefile::writeAll(outboxPath(store, batch.number, true), bytes, &error) &&
               writeState(store, files, &error);
    };

    WebDavClient::Options davOptions;
    davOptions.base = m_options.account.server;
    davOptions.user = m_options.account.user;
    davOptions.password = m_options.password;
    davOptions.acceptedFingerprint = m_options.account.fingerprint;
    davOptions.timeoutMs = m_options.timeoutMs;
    davOptions.attempts = m_options.attempts;
    davOptions.backoffMs = m_options.backoffMs;
    WebDavClient dav(davOptions);
    auto countBytes = [&] {
        out->bytesSent = dav.bytesSent();
        out->bytesReceived = dav.bytesReceived();
    };

    if (stop(QStringLiteral("list-own")))
        return interrupted();
    // This device's folder; made when missing. A server that lost it is filled again.
    const QString ownFolder = DevicesFolder + state.device + u'/';
    QList<DavEntry> entries;
    DavResult r = dav.list(ownFolder, &entries);
    if (r.failure == DavFailure::FolderMissing && r.status == 404) {
        for (const QString& folder : {AppFolder, DevicesFolder, ownFolder, PhotosFolder}) {
            r = dav.makeFolder(folder);
            if (!r.ok())
                return failDav(r);
        }
        entries.clear();
    } else if (!r.ok()) {
        return failDav(r);
    }
    qint64 newestOwn = 0;
    QMap<qint64, bool> ownNumbers; // number -> snapshot
    QHash<QString, qint64> ownSizes;
    for (const DavEntry& entry : entries) {
        if (const auto parsed = parseBatchFileName(entry.name)) {
            newestOwn = std::max(newestOwn, parsed->first);
            ownNumbers.insert(parsed->first, parsed->second);
            ownSizes.insert(entry.name, entry.size);
        }
    }
    const QList<std::pair<qint64, bool>> outbox = outboxOf(store);
    qint64 sentBefore = state.nextBatch - 1;
    for (const auto& [number, snapshot] : outbox)
        sentBefore = std::min(sentBefore, number - 1);
    const bool refill = sentBefore > 0 && newestOwn < sentBefore;

    // Photos go before the notes that name them.
    if (stop(QStringLiteral("photos")))
        return interrupted();
    QList<DavEntry> photoEntries;
    r = dav.list(PhotosFolder, &photoEntries);
    if (r.failure == DavFailure::FolderMissing && r.status == 404) {
        r = dav.makeFolder(PhotosFolder);
        if (!r.ok())
            return failDav(r);
        photoEntries.clear();
    } else if (!r.ok()) {
        return failDav(r);
    }
    QHash<QString, qint64> photosOnServer; // name -> size
    for (const DavEntry& entry : photoEntries)
        photosOnServer.insert(entry.name, entry.size);
    // The photos to send: those the server lacks, and those whose upload had begun at an
    // earlier sync and may have been cut.
    QList<std::pair<QString, QByteArray>> photoUploads;
    for (const auto& [id, record] : state.records(RecordKind::Note).asKeyValueRange()) {
        if (!record.alive())
            continue;
        const int attachment = int(fieldsOf(RecordKind::Note).indexOf(u"Attachment"));
        const QString base = photoBaseNameOf(record.fields.at(attachment).value);
        if (base.isEmpty() || base != id)
            continue;
        for (const QString& name : photoFilesOf(base)) {
            if (photosOnServer.contains(name) && !state.sending.contains(name))
                continue;
            // A picture is read as every picture of the app is: a regular file, no link, and
            // no larger than the other devices take from the server. Anything else in its
            // place (a pipe, a link, a huge file) is not sent and stops nothing else.
            const QString path = store.pathOf(name);
            const QFileInfo info(path);
            QByteArray photo;
            if ((info.exists() || info.isSymLink()) &&
                !safefile::readPicture(path, davOptions.maxResponseBytes, &photo, &error)) {
                out->warnings.append(
                    QCoreApplication::translate("orvanta::sync", "the photo %1 was not sent: %2")
                        .arg(name, error));
                continue;
            }
            if (photo.isEmpty()) {
                out->warnings.append(
                    QCoreApplication::translate("orvanta::sync", "the photo %1 is missing here")
                        .arg(name));
                continue;
            }
            photoUploads.append({name, photo});
        }
    }
    // Kept before the first upload, so that one cut off is checked at the next sync.
    QSet<QString> sending;
    for (const auto& [name, photo] : photoUploads)
        sending.insert(name);
    if (sending != state.sending) {
        state.sending = sending;
        if (!sending.isEmpty() && !writeState(store, prepareState(state), &error))
            return fail(error);
    }
    for (const auto& [name, photo] : photoUploads) {
        PutKind kind = PutKind::Written;
        r = putWhole(dav, PhotosFolder, name, photo, photosOnServer, &kind);
        if (!r.ok())
            return failDav(r);
        state.sending.remove(name);
        // Counted as a person sees them: a photo, not its thumbnail.
        if (kind != PutKind::AlreadyThere && !name.endsWith(QLatin1String("_Small.jpg")))
            ++out->photosSent;
    }

    // The batches waiting in the outbox, in order; a file already there was sent before.
    if (refill) {
        // The server lost this device's batches: one snapshot of everything replaces them.
        if (!queueSnapshot())
            return fail(error);
        out->refilled = true;
    } else {
        // This device's batches that another device may still read, from its newest snapshot
        // on, are checked against the sizes they were sent with. One that is cut short or
        // gone (a server that kept a part of a cut upload, a damaged disk) would stop the
        // others there; one held in the outbox is written again below, for any other a fresh
        // snapshot lets them read on past it.
        QSet<qint64> waiting;
        for (const auto& [number, snapshot] : outbox)
            waiting.insert(number);
        qint64 floor = 1;
        for (auto it = ownNumbers.cbegin(); it != ownNumbers.cend(); ++it) {
            if (it.value())
                floor = it.key();
        }
        qint64 damaged = 0;
        for (qint64 number = floor; number < state.nextBatch && damaged == 0; ++number) {
            if (waiting.contains(number))
                continue;
            const auto listed = ownNumbers.constFind(number);
            if (listed == ownNumbers.cend()) {
                damaged = number;
                break;
            }
            const QString name = batchFileName(number, listed.value());
            const qint64 size = ownSizes.value(name, -1);
            const auto recorded = state.sent.constFind(number);
            if (recorded != state.sent.cend() && (size < 0 || size == recorded.value()))
                continue;
            // Another size, or sent before sizes were kept: read back. The size only points
            // at damage; a batch that reads whole is kept with the size the server tells.
            r = dav.get(ownFolder + name);
            if (!r.ok() && r.failure != DavFailure::FolderMissing &&
                r.failure != DavFailure::TooLarge && r.failure != DavFailure::BadReply)
                return failDav(r);
            const auto batch = r.ok() ? parseBatch(r.body, {}, &error) : std::nullopt;
            if (!batch || batch->device != state.device || batch->number != number)
                damaged = number;
            else
                state.sent.insert(number, size >= 0 ? size : r.body.size());
        }
        // Sizes of batches before the newest snapshot are not needed any more.
        state.sent.erase(state.sent.cbegin(), std::as_const(state.sent).lowerBound(floor));
        if (damaged > 0) {
            out->warnings.append(
                QCoreApplication::translate(
                    "orvanta::sync",
                    "batch %1 on the server was damaged; a fresh snapshot was sent past it")
                    .arg(damaged));
            if (!queueSnapshot())
                return fail(error);
        }
    }
    for (const auto& [number, snapshot] : outboxOf(store)) {
        if (stop(QStringLiteral("upload")))
            return interrupted();
        const QString path = outboxPath(store, number, snapshot);
        QByteArray bytes;
        if (!safefile::readAll(path, &bytes, &error))
            return fail(error);
        // A batch is written once, unless what the server holds under its name is not it:
        // a part of an upload that was cut, kept by the server. Only this device writes its
        // folder, so writing over its own damaged batch is safe.
        const QString name = batchFileName(number, snapshot);
        PutKind kind = PutKind::Written;
        r = putWhole(dav, ownFolder, name, bytes, ownSizes, &kind);
        if (!r.ok())
            return failDav(r);
        if (kind == PutKind::WrittenOver) {
            out->warnings.append(
                QCoreApplication::translate("orvanta::sync",
                                            "batch %1 on the server was damaged and was sent again")
                    .arg(number));
        }
        state.sent.insert(number, bytes.size());
        if (!QFile::remove(path))
            return fail(QCoreApplication::translate("orvanta::sync", "Could not remove %1")
                            .arg(QFileInfo(path).fileName()));
        ++out->batchesSent;
        // The batch's last row counts its changes.
        const qsizetype end = bytes.lastIndexOf("<row><End==");
        if (end >= 0)
            out->changesSent += bytes.mid(end + 11).split('>').first().toInt();
        if (stop(QStringLiteral("uploaded")))
            return interrupted();
    }
    state.nextBatch = std::max(state.nextBatch, newestOwn + 1);

    // The other devices' new batches.
    const SyncState beforeMerge = state;
    enum class PhotoState { Ready, Waiting, Failed };
    // The photos of the changes read, fetched now or found here already.
    QStringList photosOfChanges;
    auto fetchPhotos = [&](const Change& change) {
        const QString base = photoOfChange(change);
        if (base.isEmpty())
            return PhotoState::Ready;
        for (const QString& photoName : photoFilesOf(base)) {
            if (QFileInfo::exists(store.pathOf(photoName))) {
                // Perhaps fetched by a sync that was interrupted before its note was kept.
                photosOfChanges.append(photoName);
                continue;
            }
            r = dav.get(PhotosFolder + photoName);
            // A photo refused (no JPEG, too large) is waited for as one that is not there
            // yet: its note is held back for a day, then taken without it.
            const bool refused = r.failure == DavFailure::TooLarge || (r.ok() && !isJpeg(r.body));
            if (refused)
                out->warnings.append(
                    r.ok()
                        ? QCoreApplication::translate("orvanta::sync",
                                                      "refused the photo %1: it is no JPEG")
                              .arg(photoName)
                        : QCoreApplication::translate("orvanta::sync", "refused the photo %1: %2")
                              .arg(photoName, r.reason));
            const bool absent = refused || r.failure == DavFailure::FolderMissing;
            if (absent && now - change.stamp.ms > PhotoWaitMs) {
                out->warnings.append(
                    QCoreApplication::translate("orvanta::sync", "the photo %1 never arrived")
                        .arg(photoName));
                continue;
            }
            if (r.failure == DavFailure::FolderMissing)
                out->warnings.append(
                    QCoreApplication::translate("orvanta::sync", "waiting for the photo %1")
                        .arg(photoName));
            if (absent)
                return PhotoState::Waiting;
            if (!r.ok()) {
                failDav(r);
                return PhotoState::Failed;
            }
            if (!safefile::writeAll(store.pathOf(photoName), r.body, &error)) {
                fail(error);
                return PhotoState::Failed;
            }
            photosOfChanges.append(photoName);
            if (!photoName.endsWith(QLatin1String("_Small.jpg")))
                ++out->photosReceived;
        }
        return PhotoState::Ready;
    };
    MergeCounts counts;
    counts.pending = &pending;
    // Notes held back for their photos: taken now if the photos came, dropped when the note
    // was deleted since.
    const QList<Change> held = std::exchange(state.held, {});
    for (const Change& change : held) {
        const RecordState known = state.records(change.kind).value(change.id);
        if (known.deleted && known.deletedSeen >= change.stamp)
            continue;
        const PhotoState photo = fetchPhotos(change);
        if (photo == PhotoState::Failed)
            return false;
        if (photo == PhotoState::Waiting)
            state.held.append(change);
        else
            state.apply(change, &counts);
    }
    QList<DavEntry> devices;
    r = dav.list(DevicesFolder, &devices);
    if (!r.ok())
        return failDav(r);
    for (const DavEntry& deviceEntry : devices) {
        const QString other = deviceEntry.name;
        if (other == state.device || !deviceEntry.folder)
            continue;
        if (!isDeviceId(other)) {
            out->warnings.append(
                QCoreApplication::translate("orvanta::sync", "skipped the folder \"%1\"")
                    .arg(other.left(40)));
            continue;
        }
        if (stop(QStringLiteral("read-device")))
            return interrupted();
        QList<DavEntry> files;
        r = dav.list(DevicesFolder + other + u'/', &files);
        if (!r.ok())
            return failDav(r);
        QMap<qint64, bool> numbers; // number -> snapshot
        for (const DavEntry& file : files) {
            if (const auto parsed = parseBatchFileName(file.name))
                numbers.insert(parsed->first, parsed->second);
        }
        const qint64 done = state.read.value(other, 0);
        qint64 start = done + 1;
        // A device seen for the first time, or whose next batch is gone, is read from its
        // latest snapshot.
        if (done == 0 || !numbers.contains(done + 1)) {
            for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
                if (it.value() && it.key() > done)
                    start = it.key();
            }
        }
        // A batch that cannot be taken is passed by the device's latest later snapshot that
        // was not refused too; without one, reading that device stops there until it writes one.
        QSet<qint64> refused;
        qint64 firstRefused = 0;
        auto passRefused = [&](qint64 number, const QString& name, const QString& why) {
            out->warnings.append(
                QCoreApplication::translate("orvanta::sync", "refused %1 of device %2: %3")
                    .arg(name, other, why));
            refused.insert(number);
            if (firstRefused == 0)
                firstRefused = number;
            qint64 next = 0;
            for (auto s = numbers.cbegin(); s != numbers.cend(); ++s) {
                if (s.value() && s.key() > firstRefused && !refused.contains(s.key()))
                    next = s.key();
            }
            return next;
        };
        for (auto it = numbers.constFind(start); it != numbers.cend() && it.key() == start;
             it = numbers.constFind(++start)) {
            const QString name = batchFileName(it.key(), it.value());
            r = dav.get(DevicesFolder + other + u'/' + name);
            if (!r.ok()) {
                if (r.failure == DavFailure::TooLarge || r.failure == DavFailure::BadReply) {
                    start = passRefused(it.key(), name, r.reason) - 1;
                    continue;
                }
                return failDav(r);
            }
            const ParseLimits limits{now + MaxAheadMs};
            auto batch = parseBatch(r.body, limits, &error);
            if (batch && (batch->device != other || batch->number != it.key())) {
                batch.reset();
                error = QCoreApplication::translate("orvanta::sync",
                                                    "it names another device or number");
            }
            if (!batch) {
                start = passRefused(it.key(), name, error) - 1;
                continue;
            }
            // Never a note without its photo: a note whose photo has not arrived is held
            // back, and taken once it has (or after a day without it).
            Stamp newest;
            for (const Change& change : batch->changes) {
                newest = std::max(newest, change.stamp);
                const PhotoState photo = fetchPhotos(change);
                if (photo == PhotoState::Failed)
                    return false;
                if (photo == PhotoState::Waiting) {
                    state.held.append(change);
                    continue;
                }
                state.apply(change, &counts);
            }
            if (newest.ms > now + WarnAheadMs)
                out->warnings.append(QCoreApplication::translate(
                                         "orvanta::sync", "the clock of device %1 runs %2 ahead")
                                         .arg(other, durationText(newest.ms - now)));
            state.clock.witness(newest);
            state.read.insert(other, it.key());
            // A snapshot holds what it covers: those batches need not be read.
            if (batch->snapshot) {
                for (auto c = batch->covers.cbegin(); c != batch->covers.cend(); ++c) {
                    if (c.key() != state.device && c.key() != other &&
                        state.read.value(c.key(), 0) < c.value())
                        state.read.insert(c.key(), c.value());
                }
            }
            ++out->batchesReceived;
            out->changesReceived += int(batch->changes.size());
        }
    }
    out->conflicts = counts.conflicts;
    for (RecordKind kind : AllKinds) {
        const auto& before = beforeMerge.records(kind);
        for (const auto& [id, record] : state.records(kind).asKeyValueRange()) {
            const auto it = before.constFind(id);
            if (it != before.cend() && it.value().deleted && !beforeMerge.living(kind, id) &&
                state.living(kind, id))
                ++out->restored;
        }
    }

    if (stop(QStringLiteral("write")))
        return interrupted();
    // The merged files, written under the lock while the files are as they were read.
    QByteArray merged[3];
    for (RecordKind kind : AllKinds)
        merged[int(kind)] = state.materialize(kind);
    const StateFiles stateFiles = prepareState(state);
    const QByteArray& stateBytes = stateFiles.recent;
    bool changedMeanwhile = false;
    bool written = false;
    QString writeError;
    const bool locked = store.runLocked([&] {
        QList<RecordKind> changed;
        for (RecordKind kind : AllKinds) {
            QByteArray now;
            if (!safefile::readAll(store.pathOf(fileOf(kind)), &now, &writeError))
                return;
            if (now != localBytes[int(kind)]) {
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
        const QSet<QString> named = photoNamesIn(merged[int(RecordKind::Note)]);
        const QSet<QString> namedBefore = photoNamesIn(localBytes[int(RecordKind::Note)]);
        QSet<QString> waiting;
        for (const Change& change : state.held)
            waiting.insert(photoOfChange(change));
        for (const QString& name : std::as_const(photosOfChanges)) {
            const QString base = name.section(u'_', 0, 0).section(u'.', 0, 0);
            if (!named.contains(base) && !waiting.contains(base) && !namedBefore.contains(base))
                QFile::remove(store.pathOf(name));
        }
        // The journal first, so that an interruption after the state is finished later.
        QString journal = rowtext::RowStart.toString();
        rowtext::appendField(journal, StateHashField, QString::fromLatin1(digestOf(stateBytes)));
        for (RecordKind kind : changed)
            rowtext::appendField(journal, kindName(kind),
                                 QString::fromLatin1(digestOf(localBytes[int(kind)])));
        journal += rowtext::RowEnd;
        if (!changed.isEmpty() &&
            !safefile::writeAll(store.pathOf(JournalFile), journal.toUtf8(), &writeError))
            return;
        if (stop(QStringLiteral("journal")))
            return;
        if (!writeState(store, stateFiles, &writeError))
            return;
        for (RecordKind kind : changed) {
            if (stop(QStringLiteral("file")))
                return;
            if (!safefile::writeAll(store.pathOf(fileOf(kind)), merged[int(kind)], &writeError))
                return;
        }
        if (changed.contains(RecordKind::Note))
            removePhotosOfGoneNotes(store, localBytes[int(RecordKind::Note)],
                                    merged[int(RecordKind::Note)]);
        if (!changed.isEmpty() && !QFile::remove(store.pathOf(JournalFile))) {
            writeError = QCoreApplication::translate("orvanta::sync", "Could not remove %1")
                             .arg(JournalFile);
            return;
        }
        // A deletion still offered for undo was made on the files just merged over: its
        // undo would put rows from before the merge back over it.
        if (!changed.isEmpty())
            Trash(store).discard();
        out->localChanged = !changed.isEmpty();
        written = true;
    });
    countBytes();
    if (!locked)
        return fail(store.lastError());
    if (changedMeanwhile) {
        *retry = true;
        return fail(
            QCoreApplication::translate("orvanta::sync", "the data files changed during the sync"));
    }
    if (!written)
        return writeError.isEmpty() ? interrupted() : fail(writeError);
    m_cached = std::move(state);
    const QFileInfo savedInfo(statePath);
    m_cachedSize = savedInfo.size();
    m_cachedMtime = savedInfo.lastModified().toMSecsSinceEpoch();
    out->ok = true;
    return true;
}

} // namespace orvanta::sync
