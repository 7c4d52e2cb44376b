// History compacted, never wiped. Each device publishes in its own folder how far it has read
// every other device (ReadsFile). A device removes its own batches that a newer snapshot of
// its own covers and that every device heard from in the last HeardWithinMs has read; a device
// silent for longer finds its next batch gone and starts again from the latest snapshot, which
// holds everything, so nothing is lost.

#include "sync/SyncRun.h"

#include "data/RowText.h"

#include <QCoreApplication>

namespace orvanta::sync {

namespace {

constexpr QStringView WrittenField = u"Written";
constexpr QStringView DeviceField = u"Device";
constexpr QStringView ReadField = u"Read";

} // namespace

QByteArray serializeReads(const QHash<QString, qint64>& read, qint64 nowMs)
{
    QString out = rowtext::RowStart.toString();
    rowtext::appendField(out, WrittenField, QString::number(nowMs));
    out += rowtext::RowEnd;
    out += u'\n';
    QStringList devices = read.keys();
    devices.sort();
    for (const QString& device : devices) {
        out += rowtext::RowStart;
        rowtext::appendField(out, DeviceField, device);
        rowtext::appendField(out, ReadField, QString::number(read.value(device)));
        out += rowtext::RowEnd;
        out += u'\n';
    }
    return out.toUtf8();
}

std::optional<DeviceReads> parseReads(const QByteArray& bytes)
{
    DeviceReads reads;
    bool ok = true;
    bool first = true;
    const QString text = QString::fromUtf8(bytes);
    if (rowtext::holdsNoRows(text))
        return std::nullopt;
    rowtext::forEachRow(text, [&](QStringView row) {
        if (first) {
            first = false;
            reads.writtenMs = rowtext::getValString(WrittenField, row).toLongLong(&ok);
            return ok;
        }
        const QString device = rowtext::getValString(DeviceField, row);
        bool numberOk = false;
        const qint64 number = rowtext::getValString(ReadField, row).toLongLong(&numberOk);
        if (!isDeviceId(device) || !numberOk || number < 0) {
            ok = false;
            return false;
        }
        reads.read.insert(device, number);
        return true;
    });
    if (!ok || first)
        return std::nullopt;
    return reads;
}

bool publishReads(SyncRun& run)
{
    const QHash<QString, qint64>& read = run.state.read;
    // Once a day at least, so that the others know this device is still about.
    if (read == run.readAtStart && run.readsListed &&
        run.now - run.publishedAtMs < SyncEngine::PublishReadsEveryMs)
        return true;
    const DavResult r =
        run.dav->put(run.ownFolder + SyncEngine::ReadsFile, serializeReads(read, run.now));
    if (!r.ok()) {
        run.out->warnings.append(
            QCoreApplication::translate(
                "orvanta::sync", "could not tell the server how far this device has read: %1")
                .arg(r.reason));
        return false;
    }
    run.publishedAtMs = run.now;
    return true;
}

void compactHistory(SyncRun& run)
{
    // The newest snapshot of this device on the server: everything before it is covered.
    qint64 newestSnapshot = 0;
    for (auto it = run.ownNumbers.cbegin(); it != run.ownNumbers.cend(); ++it) {
        if (it.value())
            newestSnapshot = it.key();
    }
    if (newestSnapshot <= 1)
        return;
    // What every device heard from lately has read of this one.
    qint64 readByAll = newestSnapshot - 1;
    for (auto it = run.otherReads.cbegin(); it != run.otherReads.cend(); ++it) {
        if (run.now - it.value().writtenMs > SyncEngine::HeardWithinMs)
            continue;
        readByAll = std::min(readByAll, it.value().read.value(run.state.device, 0));
    }
    // A device that has not said how far it read (an earlier version) is not waited for: when
    // its next batch is gone it starts from the snapshot, as a silent device does.
    int removed = 0;
    for (auto it = run.ownNumbers.cbegin(); it != run.ownNumbers.cend(); ++it) {
        if (it.key() > readByAll || it.key() >= newestSnapshot ||
            removed >= SyncEngine::MaxRemovedPerSync)
            break;
        const DavResult r = run.dav->remove(run.ownFolder + batchFileName(it.key(), it.value()));
        if (!r.ok() && r.failure != DavFailure::FolderMissing)
            break; // tried again at the next sync
        ++removed;
    }
    run.out->batchesRemoved = removed;
}

} // namespace orvanta::sync
