// Reading the server: the listing of this device's folder and what is known of the photos
// there, then the other devices' new batches, each read from a file as it arrived and merged a
// part at a time.

#include "sync/SyncRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <utility>

namespace orvanta::sync {

namespace {

// How often the photos folder is listed whole: well within the day a note waits for its photo.
constexpr qint64 PhotoListingEveryMs = 12LL * 3600 * 1000;

// A device's reads.txt: one short row a device; more is not read.
constexpr qint64 MaxReadsBytes = 1024 * 1024;

// Where a batch of another device is downloaded to, beside the data files.
const QString InboxFile = QStringLiteral("SyncInbox.txt");

// The batch files of a device's folder, number -> snapshot.
QMap<qint64, bool> batchesOf(const QList<DavEntry>& files)
{
    QMap<qint64, bool> numbers;
    for (const DavEntry& file : files) {
        if (const auto parsed = parseBatchFileName(file.name))
            numbers.insert(parsed->first, parsed->second);
    }
    return numbers;
}

// Reads the new batches of one other device from its listing on.
bool readDevice(SyncRun& run, const QString& other)
{
    SyncState& state = run.state;
    WebDavClient& dav = *run.dav;
    QList<DavEntry> files;
    run.r = dav.list(devicesFolder() + other + u'/', &files);
    if (!run.r.ok())
        return run.failDav(run.r);
    const QMap<qint64, bool> numbers = batchesOf(files);
    QHash<QString, qint64> sizes;
    for (const DavEntry& file : files)
        sizes.insert(file.name, file.size);
    for (const DavEntry& file : files) {
        if (file.name != SyncEngine::ReadsFile)
            continue;
        // How far it has read the others, for the compaction of this device's history. A file
        // that cannot be read only means that this device does not wait for that one.
        run.r = dav.get(devicesFolder() + other + u'/' + SyncEngine::ReadsFile, MaxReadsBytes);
        if (run.r.ok()) {
            if (const auto reads = parseReads(run.r.body))
                run.otherReads.insert(other, *reads);
        }
    }
    const qint64 done = state.read.value(other, 0);
    qint64 start = done + 1;
    // A device seen for the first time, or whose next batch is gone, is read from its latest
    // snapshot; so is one with more batches to read before its latest snapshot than a
    // snapshot stands for: a reader needs at most one snapshot and what came since.
    qint64 latestSnapshot = 0;
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
        if (it.value() && it.key() > done)
            latestSnapshot = it.key();
    }
    if (latestSnapshot > 0 && (done == 0 || !numbers.contains(done + 1) ||
                               latestSnapshot - start >= run.options.snapshotEvery))
        start = latestSnapshot;
    // A batch that cannot be taken is passed by the device's latest later snapshot that was
    // not refused too; without one, reading that device stops there until it writes one.
    QSet<qint64> refused;
    qint64 firstRefused = 0;
    auto passRefused = [&](qint64 number, const QString& name, const QString& why) {
        run.out->warnings.append(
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
        // To a file as it arrives, then read a part at a time: what a sync holds of the
        // batches it receives is one part, whatever the server sends. So a batch is bounded by
        // the disk, not by what a server's answer may hold in memory: a snapshot of a large
        // data set is far larger than that.
        QFile file;
        QString localError;
        run.r = downloadToScratch(dav, devicesFolder() + other + u'/' + name,
                                  run.store.pathOf(InboxFile), &file, &localError,
                                  run.options.batchBounds.fileBytes, sizes.value(name, -1));
        if (!localError.isEmpty())
            return run.fail(localError);
        if (!run.r.ok()) {
            if (run.r.failure == DavFailure::TooLarge || run.r.failure == DavFailure::BadReply) {
                start = passRefused(it.key(), name, run.r.reason) - 1;
                continue;
            }
            return run.failDav(run.r);
        }
        const ParseLimits limits{run.now + SyncEngine::MaxAheadMs};
        BatchReader reader(&file, limits, run.options.batchBounds);
        bool taken = reader.check(&run.error);
        if (taken && (reader.header().device != other || reader.header().number != it.key())) {
            taken = false;
            run.error =
                QCoreApplication::translate("orvanta::sync", "it names another device or number");
        }
        if (!taken) {
            start = passRefused(it.key(), name, run.error) - 1;
            continue;
        }
        QList<Change> part;
        while (reader.next(&part)) {
            if (!mergeChanges(run, other, part))
                return false;
        }
        if (!reader.error().isEmpty())
            return run.fail(QCoreApplication::translate("orvanta::data", "Could not read %1: %2")
                                .arg(name, reader.error()));
        endBatch(run, other, reader.header(), reader.changeCount());
    }
    return true;
}

} // namespace

bool readServerFolders(SyncRun& run)
{
    WebDavClient& dav = *run.dav;
    SyncState& state = run.state;
    if (run.stop(QStringLiteral("list-own")))
        return run.interrupted();
    // This device's folder; made when missing. A server that lost it is filled again.
    run.ownFolder = devicesFolder() + state.device + u'/';
    QList<DavEntry> entries;
    run.r = dav.list(run.ownFolder, &entries);
    if (run.r.failure == DavFailure::FolderMissing && run.r.status == 404) {
        for (const QString& folder :
             {SyncEngine::AppFolder, devicesFolder(), run.ownFolder, photosFolder()}) {
            // The address's own folder too, when it is not there yet.
            QStringList made;
            run.r = dav.makeFolder(folder, &made);
            if (!made.isEmpty() && run.out->madeFolder.isEmpty())
                run.out->madeFolder = made.first();
            if (!run.r.ok())
                return run.failDav(run.r);
        }
        entries.clear();
    } else if (!run.r.ok()) {
        return run.failDav(run.r);
    }
    for (const DavEntry& entry : entries) {
        if (entry.name == SyncEngine::ReadsFile)
            run.readsListed = true;
        if (const auto parsed = parseBatchFileName(entry.name)) {
            run.newestOwn = std::max(run.newestOwn, parsed->first);
            run.ownNumbers.insert(parsed->first, parsed->second);
            run.ownSizes.insert(entry.name, entry.size);
        }
    }
    run.outbox = outboxOf(run.store);
    qint64 sentBefore = state.nextBatch - 1;
    for (const auto& [number, snapshot] : run.outbox)
        sentBefore = std::min(sentBefore, number - 1);
    run.refill = sentBefore > 0 && run.newestOwn < sentBefore;

    if (run.stop(QStringLiteral("photos")))
        return run.interrupted();
    // Which photos lie on the server: those this device sent or fetched whole, as it keeps
    // them. The folder is listed only when the server lost this device's folder (it is filled
    // again, photos too), when an upload found the folder gone, or twice a day, so that a
    // photo the server lost is sent again within the day a note waits for its photo.
    QString readError;
    const qint64 listedMs = run.database.photosListedMs(&readError);
    if (!readError.isEmpty())
        return run.fail(readError);
    if (run.refill || listedMs == 0 || run.now < listedMs ||
        run.now - listedMs >= PhotoListingEveryMs)
        return listPhotos(run);
    auto known = run.database.photosOnServer(&run.error);
    if (!known)
        return run.fail(run.error);
    run.photosOnServer = std::move(*known);
    return true;
}

bool listPhotos(SyncRun& run)
{
    run.photosListedNow = true;
    WebDavClient& dav = *run.dav;
    QList<DavEntry> photoEntries;
    run.r = dav.list(photosFolder(), &photoEntries);
    if (run.r.failure == DavFailure::FolderMissing && run.r.status == 404) {
        run.r = dav.makeFolder(photosFolder());
        if (!run.r.ok())
            return run.failDav(run.r);
        photoEntries.clear();
    } else if (!run.r.ok()) {
        return run.failDav(run.r);
    }
    run.photosOnServer.clear();
    for (const DavEntry& entry : photoEntries) {
        if (!entry.folder)
            run.photosOnServer.insert(entry.name, entry.size);
    }
    if (!run.database.replacePhotosOnServer(run.photosOnServer, run.now, &run.error))
        return run.fail(run.error);
    return true;
}

namespace {

bool readEachDevice(SyncRun& run)
{
    QList<DavEntry> devices;
    run.r = run.dav->list(devicesFolder(), &devices);
    if (!run.r.ok())
        return run.failDav(run.r);
    for (const DavEntry& deviceEntry : devices) {
        const QString other = deviceEntry.name;
        if (other == run.state.device || !deviceEntry.folder)
            continue;
        if (!isDeviceId(other)) {
            run.out->warnings.append(
                QCoreApplication::translate("orvanta::sync", "skipped the folder \"%1\"")
                    .arg(other.left(40)));
            continue;
        }
        if (run.stop(QStringLiteral("read-device")))
            return run.interrupted();
        if (!readDevice(run, other))
            return false;
    }
    return true;
}

} // namespace

bool readOtherDevices(SyncRun& run)
{
    const bool read = readEachDevice(run);
    // The photos fetched whole lie on the server: never sent from here again. Not kept, they
    // are only checked once more before an upload.
    QString ignored;
    run.database.addPhotosOnServer(std::exchange(run.photosFetched, {}), &ignored);
    return read;
}

} // namespace orvanta::sync
