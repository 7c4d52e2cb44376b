/*
 * Holds the context that the phases of one sync share, along with the small helpers they have in
 * common. Phases report failure through fail or failDav, which fill the outcome and return false,
 * while saveState and queueSnapshot leave their reason in error for the caller to pass on. The
 * remaining functions settle the names of files and folders, find the photos that notes refer to,
 * and list the batches waiting in the outbox.
 */
#include "sync/SyncRun.h"

#include "data/Clock.h"
#include "data/Records.h"
#include "data/RowText.h"
#include "data/SafeFile.h"
#include "data/Sha256.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>

namespace orvanta::sync {

SyncRun::SyncRun(const SyncEngine::Options& runOptions, const Clock& runClock, SyncOutcome* outcome)
    : options(runOptions), clock(runClock), store(runOptions.dataDir, &runClock), out(outcome)
{
}

// Returns false in every case, so that a phase can end with "return run.fail(...)".
bool SyncRun::fail(const QString& reason, DavFailure failure)
{
    out->ok = false;
    out->reason = reason;
    out->failure = failure;
    return false;
}

// Unlike fail, this also passes on the fingerprint, which lets the user be asked about a refused
// certificate.
bool SyncRun::failDav(const DavResult& result)
{
    out->ok = false;
    out->reason = result.reason;
    out->failure = result.failure;
    out->fingerprint = result.fingerprint;
    return false;
}

// The interrupt function is optional; without one no step ever ends the sync here.
bool SyncRun::stop(const QString& step) const
{
    return options.interrupt && options.interrupt(step);
}

bool SyncRun::interrupted()
{
    return fail(QCoreApplication::translate("orvanta::sync", "the sync was interrupted"));
}

void SyncRun::countBytes()
{
    if (!dav)
        return;
    out->bytesSent = dav->bytesSent();
    out->bytesReceived = dav->bytesReceived();
}

// The snapshot takes the next batch number: with nextBatch at 201 it becomes batch 201 and the
// counter moves to 202. The file is written before the state is saved, so a saved state never
// counts a snapshot whose writing failed. On false the reason is in error, not yet in the outcome.
bool SyncRun::queueSnapshot()
{
    Batch batch;
    batch.device = state.device;
    batch.number = state.nextBatch;
    batch.snapshot = true;
    batch.covers = state.read;
    ++state.nextBatch;
    qint64 size = 0;
    if (!writeSnapshot(*this, batch, &size))
        return false;
    state.sent.insert(batch.number, size);
    return saveState();
}

bool SyncRun::saveState(const QString& token)
{
    return database.save(state, &error, token);
}

const QString& devicesFolder()
{
    static const QString folder = SyncEngine::AppFolder + QStringLiteral("devices/");
    return folder;
}

const QString& photosFolder()
{
    static const QString folder = SyncEngine::AppFolder + QStringLiteral("photos/");
    return folder;
}

QByteArray digestOf(QByteArrayView bytes)
{
    return Sha256::hashHex(bytes);
}

QStringList photoFilesOf(const QString& base)
{
    return {base + QStringLiteral(".jpg"), base + QStringLiteral("_Small.jpg")};
}

// Gives the base name of the photo, without the endings that photoFilesOf adds. It is empty for
// other kinds, for deletions and for a note change that carries no Attachment field.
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

QSet<QString> photoNamesIn(const QByteArray& notes)
{
    QSet<QString> names;
    if (rowtext::bytesHoldNoRows(notes))
        return names;
    // Row by row on the stored bytes: the file is never decoded whole.
    const rowtext::FieldFinder attachment(u"Attachment");
    rowtext::forEachRow(notes, [&](QByteArrayView row) {
        const QByteArrayView raw = attachment.rawValue(row);
        // A null value means the row has no such field; an empty base name, checked below, means
        // that the field names no photo.
        if (raw.isNull())
            return;
        const QString base = photoBaseNameOf(rowtext::decodeValue(QString::fromUtf8(raw)));
        if (!base.isEmpty())
            names.insert(base);
    });
    return names;
}

// Works on names and not on notes: a photo goes only when no remaining note names it. With a and b
// named before and b and c after, a.jpg and a_Small.jpg are removed, while b stays even if a
// different note names it now.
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

QString outboxPath(const RecordStore& store, qint64 number, bool snapshot)
{
    return store.pathOf(QStringLiteral("SyncOutbox-") + batchFileName(number, snapshot));
}

QString journalBasePath(const RecordStore& store, RecordKind kind)
{
    return store.pathOf(QStringLiteral("SyncJournal-") + fileOf(kind));
}

QString syncBasePath(const RecordStore& store, RecordKind kind)
{
    return store.pathOf(QStringLiteral("SyncBase-") + fileOf(kind));
}

QList<std::pair<qint64, bool>> outboxOf(const RecordStore& store)
{
    QList<std::pair<qint64, bool>> batches;
    const QStringList names =
        QDir(store.dataDir()).entryList({QStringLiteral("SyncOutbox-*.txt")}, QDir::Files);
    // The prefix "SyncOutbox-" is 11 characters long and the filter above guarantees it, so the
    // slice stays in range. Names that do not parse as a batch are passed over. A change of the
    // prefix in outboxPath must be made here too.
    for (const QString& name : names) {
        if (const auto parsed = parseBatchFileName(QStringView(name).sliced(11)))
            batches.append(*parsed);
    }
    // Directory entries come in name order; sorting the pairs puts them in order of number, and
    // for equal numbers an ordinary batch comes before a snapshot.
    std::sort(batches.begin(), batches.end());
    return batches;
}

} // namespace orvanta::sync
