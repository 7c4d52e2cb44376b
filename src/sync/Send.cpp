// Sending: the photos the server lacks, then the batches waiting in the outbox; photos go
// before the notes that name them.

#include "sync/SyncRun.h"

#include "data/SafeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <unistd.h>

namespace orvanta::sync {

namespace {

// Checks this device's batches that another device may still read, from its newest snapshot
// on, against the sizes they were sent with. One that is cut short or gone (a server that kept
// a part of a cut upload, a damaged disk) would stop the others there; one held in the outbox
// is written again, for any other a fresh snapshot lets them read on past it.
bool checkSentBatches(SyncRun& run)
{
    SyncState& state = run.state;
    QSet<qint64> waiting;
    for (const auto& [number, snapshot] : run.outbox)
        waiting.insert(number);
    qint64 floor = 1;
    for (auto it = run.ownNumbers.cbegin(); it != run.ownNumbers.cend(); ++it) {
        if (it.value())
            floor = it.key();
    }
    qint64 damaged = 0;
    for (qint64 number = floor; number < state.nextBatch && damaged == 0; ++number) {
        if (waiting.contains(number))
            continue;
        const auto listed = run.ownNumbers.constFind(number);
        if (listed == run.ownNumbers.cend()) {
            damaged = number;
            break;
        }
        const QString name = batchFileName(number, listed.value());
        const qint64 size = run.ownSizes.value(name, -1);
        const auto recorded = state.sent.constFind(number);
        if (recorded != state.sent.cend() && (size < 0 || size == recorded.value()))
            continue;
        // Another size, or sent before sizes were kept: read back. The size only points at
        // damage; a batch that reads whole is kept with the size the server tells.
        // Read through a file, never held whole.
        QFile file;
        QString localError;
        run.r = downloadToScratch(*run.dav, run.ownFolder + name,
                                  run.store.pathOf(QStringLiteral("SyncInbox.txt")), &file,
                                  &localError, run.options.batchBounds.fileBytes, size);
        if (!localError.isEmpty())
            return run.fail(localError);
        if (!run.r.ok() && run.r.failure != DavFailure::FolderMissing &&
            run.r.failure != DavFailure::TooLarge && run.r.failure != DavFailure::BadReply)
            return run.failDav(run.r);
        BatchReader reader(&file, {});
        if (!run.r.ok() || !reader.check(&run.error) || reader.header().device != state.device ||
            reader.header().number != number)
            damaged = number;
        else
            state.sent.insert(number, size >= 0 ? size : file.size());
    }
    // Sizes of batches before the newest snapshot are not needed any more.
    state.sent.erase(state.sent.cbegin(), std::as_const(state.sent).lowerBound(floor));
    if (damaged > 0) {
        run.out->warnings.append(
            QCoreApplication::translate(
                "orvanta::sync",
                "batch %1 on the server was damaged; a fresh snapshot was sent past it")
                .arg(damaged));
        if (!run.queueSnapshot())
            return run.fail(run.error);
    }
    return true;
}

} // namespace

bool sendPhotos(SyncRun& run)
{
    SyncState& state = run.state;
    // The photos to send: those the server lacks, and those whose upload had begun at an
    // earlier sync and may have been cut.
    struct Upload {
        QString name;
        DavResult result;
        PutKind kind = PutKind::Written;
        QString error;
    };
    QList<Upload> uploads;
    for (const QString& base : state.notesWithOwnPhoto()) {
        for (const QString& name : photoFilesOf(base)) {
            if (run.photosOnServer.contains(name) && !state.sending.contains(name))
                continue;
            // A picture is read as every picture of the app is: a regular file, no link, and
            // no larger than the other devices take from the server. Anything else in its
            // place (a pipe, a link, a huge file) is not sent and stops nothing else.
            const QString path = run.store.pathOf(name);
            const QFileInfo info(path);
            if (!info.exists() && !info.isSymLink()) {
                run.out->warnings.append(
                    QCoreApplication::translate("orvanta::sync", "the photo %1 is missing here")
                        .arg(name));
                continue;
            }
            qint64 size = 0;
            const int fd =
                safefile::openPicture(path, run.davOptions.maxResponseBytes, &size, &run.error);
            if (fd < 0) {
                run.out->warnings.append(
                    QCoreApplication::translate("orvanta::sync", "the photo %1 was not sent: %2")
                        .arg(name, run.error));
                continue;
            }
            ::close(fd);
            if (size == 0) {
                run.out->warnings.append(
                    QCoreApplication::translate("orvanta::sync", "the photo %1 is missing here")
                        .arg(name));
                continue;
            }
            uploads.append(Upload{name, {}, PutKind::Written, {}});
        }
    }
    // Kept before the first upload, so that one cut off is checked at the next sync.
    QSet<QString> sending;
    for (const Upload& upload : std::as_const(uploads))
        sending.insert(upload.name);
    if (sending != state.sending) {
        state.sending = sending;
        if (!sending.isEmpty() && !run.saveState())
            return run.fail(run.error);
    }
    // Streamed from disk, up to four at a time.
    const RecordStore& store = run.store;
    const qint64 maxSize = run.davOptions.maxResponseBytes;
    const QHash<QString, qint64>& listing = run.photosOnServer;
    runParallel(
        run.davOptions, int(uploads.size()),
        [&uploads, &store, maxSize, &listing](WebDavClient& client, int i) {
            Upload& upload = uploads[i];
            qint64 size = 0;
            const int fd =
                safefile::openPicture(store.pathOf(upload.name), maxSize, &size, &upload.error);
            QFile file;
            if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
                if (fd >= 0)
                    ::close(fd);
                return;
            }
            upload.result =
                putFileWhole(client, photosFolder(), upload.name, file, listing, &upload.kind);
        },
        *run.dav);
    // The folder gone, the server lost it and the photos this device knew there: made again,
    // listed, and every photo it lacks sent.
    for (const Upload& upload : std::as_const(uploads)) {
        if (upload.error.isEmpty() && upload.result.failure == DavFailure::FolderMissing &&
            !run.photosListedNow)
            return listPhotos(run) && sendPhotos(run);
    }
    for (const Upload& upload : std::as_const(uploads)) {
        if (!upload.error.isEmpty()) {
            run.out->warnings.append(
                QCoreApplication::translate("orvanta::sync", "the photo %1 was not sent: %2")
                    .arg(upload.name, upload.error));
            continue;
        }
        if (!upload.result.ok())
            return run.failDav(upload.result);
    }
    // A photo counts once, as the person sees it, though it goes as two files.
    QSet<QString> sentPhotos;
    QHash<QString, qint64> onServer;
    for (const Upload& upload : std::as_const(uploads)) {
        if (!upload.error.isEmpty())
            continue;
        state.sending.remove(upload.name);
        const qint64 size = QFileInfo(store.pathOf(upload.name)).size();
        onServer.insert(upload.name, size);
        run.photosOnServer.insert(upload.name, size);
        if (upload.kind != PutKind::AlreadyThere)
            sentPhotos.insert(upload.name.section(u'_', 0, 0).section(u'.', 0, 0));
    }
    run.out->photosSent = int(sentPhotos.size());
    // Known from now on without a listing.
    if (!run.database.addPhotosOnServer(onServer, &run.error))
        return run.fail(run.error);
    return true;
}

bool sendBatches(SyncRun& run)
{
    SyncState& state = run.state;
    if (run.refill) {
        // The server lost this device's batches: one snapshot of everything replaces them.
        if (!run.queueSnapshot())
            return run.fail(run.error);
        run.out->refilled = true;
    } else if (!checkSentBatches(run)) {
        return false;
    }
    // The batches waiting in the outbox, in order; a file already there was sent before.
    for (const auto& [number, snapshot] : outboxOf(run.store)) {
        if (run.stop(QStringLiteral("upload")))
            return run.interrupted();
        const QString path = outboxPath(run.store, number, snapshot);
        // Streamed from its file: a snapshot of a large set is tens of megabytes.
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            return run.fail(QCoreApplication::translate("orvanta::data", "Could not read %1: %2")
                                .arg(QFileInfo(path).fileName(), file.errorString()));
        // The batch's last row counts its changes.
        const qint64 size = file.size();
        file.seek(std::max<qint64>(0, size - 256));
        const QByteArray tail = file.read(256);
        file.seek(0);
        // A batch is written once, unless what the server holds under its name is not it: a
        // part of an upload that was cut, kept by the server. Only this device writes its
        // folder, so writing over its own damaged batch is safe.
        const QString name = batchFileName(number, snapshot);
        PutKind kind = PutKind::Written;
        run.r = putFileWhole(*run.dav, run.ownFolder, name, file, run.ownSizes, &kind);
        file.close();
        if (!run.r.ok())
            return run.failDav(run.r);
        if (kind == PutKind::WrittenOver) {
            run.out->warnings.append(
                QCoreApplication::translate("orvanta::sync",
                                            "batch %1 on the server was damaged and was sent again")
                    .arg(number));
        }
        state.sent.insert(number, size);
        if (!QFile::remove(path))
            return run.fail(QCoreApplication::translate("orvanta::sync", "Could not remove %1")
                                .arg(QFileInfo(path).fileName()));
        ++run.out->batchesSent;
        const qsizetype end = tail.lastIndexOf("<row><End==");
        if (end >= 0)
            run.out->changesSent += tail.mid(end + 11).split('>').first().toInt();
        if (run.stop(QStringLiteral("uploaded")))
            return run.interrupted();
    }
    state.nextBatch = std::max(state.nextBatch, run.newestOwn + 1);
    return true;
}

} // namespace orvanta::sync
