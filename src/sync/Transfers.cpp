/*
 * Uploads and downloads whole files over WebDAV and makes sure that a cut transfer is not taken
 * for a complete one. Uploads use the server's listing to choose between creating, comparing and
 * overwriting; downloads go to a temporary name, from which a photo is renamed into place and a
 * scratch file loses its name altogether. Numbered jobs can be spread over threads, with one
 * client per thread. Callers look at the DavResult first: the kind of an upload means something
 * only when it is ok, and a photo can be rejected although it is.
 */
#include "sync/Transfers.h"

#include "data/Sha256.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace orvanta::sync {

namespace {

// A sink that keeps only the hash and the length of what it is given.
class HashingSink : public QIODevice {
public:
    HashingSink() { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    bool reset() override
    {
        // The result is dropped: taking it is what this relies on to start the hash afresh. The
        // length goes back with it, so that both describe the same bytes.
        m_hash.result();
        m_size = 0;
        return true;
    }
    QByteArray digest() { return m_hash.result(); }
    qint64 length() const { return m_size; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        m_hash.add(data, qsizetype(size));
        m_size += size;
        return size;
    }

private:
    Sha256 m_hash;
    qint64 m_size = 0;
};

// Hashes the file from its start in pieces of 1 MiB, so its size does not matter for memory, and
// rewinds it for the next reader. Empty when seeking or reading fails, which equals no real
// digest; a file of no bytes still has one.
QByteArray digestOfFile(QFile& file)
{
    Sha256 hash;
    if (!file.seek(0))
        return {};
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    while (true) {
        const qint64 n = file.read(chunk.data(), chunk.size());
        if (n < 0)
            return {};
        if (n == 0)
            break;
        hash.add(chunk.constData(), qsizetype(n));
    }
    file.seek(0);
    return hash.result();
}

// A rename lasts through a power cut only once the directory holding the name is synced too, not
// just the file's contents.
bool syncDirectoryOf(const QString& path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

// Blocks until the jobs are done. They run at the same time on different threads and in no fixed
// order, so a job must guard what it shares with the others. A failed job stops nothing; it has to
// record its own outcome by its index.
void runParallel(const WebDavClient::Options& options, int count,
                 const std::function<void(WebDavClient& client, int i)>& job, WebDavClient& counter)
{
    if (count <= 0)
        return;
    std::atomic<int> next{0};
    QMutex counting;
    const int workers = std::min(MaxInFlight, count);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back(QThread::create([&] {
            // Made and ended on its worker, whose thread its network objects belong to.
            WebDavClient client(options);
            // The atomic counter hands out each index once: with three jobs and two workers, one
            // takes 0, the other 1, and whichever is done first takes 2. A slow job thus holds up
            // only its own worker.
            for (int i = next++; i < count; i = next++)
                job(client, i);
            // The counter belongs to all workers, so their totals are added one at a time.
            const QMutexLocker locker(&counting);
            counter.countAlso(client);
        }));
        threads.back()->start();
    }
    // The threads use this function's locals by reference, so it must not return before the last
    // one ends.
    for (auto& thread : threads)
        thread->wait();
}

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
        // Creates only: 412 (precondition failed) means the name exists although the listing lacks
        // it, and its content is then looked at below. The client counts that answer as ok, hence
        // the separate test of the status.
        r = dav.put(path, bytes, true);
        if (!r.ok() || r.status != 412)
            return r;
    }
    // Reading back is worth it only if the content could be the same. With 1000 bytes to send, a
    // listed 400 is overwritten unread, while 1000 or a negative (unknown) size is fetched and
    // compared.
    if (!listed || *listed < 0 || *listed == bytes.size()) {
        r = dav.get(path);
        if (r.ok() && r.body == bytes) {
            *kind = PutKind::AlreadyThere;
            return r;
        }
        // These three failures mean that no matching content could be read there, so writing goes
        // on. After others, such as a lost connection, nothing is known of the file and it is left
        // alone.
        if (!r.ok() && r.failure != DavFailure::FolderMissing &&
            r.failure != DavFailure::TooLarge && r.failure != DavFailure::BadReply)
            return r;
    }
    *kind = PutKind::WrittenOver;
    return dav.put(path, bytes, false);
}

// As putWhole, for content too large to hold in memory: the server's copy is streamed through a
// hash and compared by length and digest. The file must be open for reading and seekable.
DavResult putFileWhole(WebDavClient& dav, const QString& folder, const QString& name, QFile& file,
                       const QHash<QString, qint64>& listing, PutKind* kind)
{
    const QString path = folder + name;
    const auto found = listing.constFind(name);
    const std::optional<qint64> listed =
        found == listing.cend() ? std::nullopt : std::optional(found.value());
    *kind = PutKind::Written;
    DavResult r;
    if (!listed) {
        r = dav.putFrom(path, &file, true);
        if (!r.ok() || r.status != 412)
            return r;
    }
    if (!listed || *listed < 0 || *listed == file.size()) {
        HashingSink sink;
        r = dav.getInto(path, &sink);
        // The length is compared first, so the local file is read through only when the digest can
        // decide.
        if (r.ok() && sink.length() == file.size() && sink.digest() == digestOfFile(file)) {
            *kind = PutKind::AlreadyThere;
            return r;
        }
        if (!r.ok() && r.failure != DavFailure::FolderMissing &&
            r.failure != DavFailure::TooLarge && r.failure != DavFailure::BadReply)
            return r;
    }
    *kind = PutKind::WrittenOver;
    // An earlier put may have left the file at its end.
    file.seek(0);
    return dav.putFrom(path, &file, false);
}

// The target appears only complete and checked, under one rename; until then the bytes are in a
// temporary file beside it, on the same file system, as rename needs. An ok result with jpeg false
// or damaged true means nothing was stored. error is set only for failures to write here; the
// server's are in the result.
DavResult downloadPhoto(WebDavClient& dav, const QString& path, const QString& target,
                        const PhotoCheck& check, bool* jpeg, bool* damaged, QString* error)
{
    *jpeg = false;
    *damaged = false;
    // A name the start-up clean-up knows as a temporary file's.
    const QString temporary =
        target + QStringLiteral(".tmp-%1").arg(QRandomGenerator::system()->generate(), 8, 16,
                                               QLatin1Char('0'));
    QFile file(temporary);
    DavResult r;
    if (!file.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
        r.failure = DavFailure::BadReply;
        *error = r.reason = QCoreApplication::translate("orvanta::sync", "Could not write %1: %2")
                                .arg(QFileInfo(target).fileName(), file.errorString());
        return r;
    }
    r = dav.getInto(path, &file);
    bool kept = false;
    // Flushed because the check below reads the file by its name, not through this object's
    // buffer.
    if (r.ok() && file.flush() && file.seek(0)) {
        char head[3] = {};
        *jpeg = file.read(head, 3) == 3 && static_cast<unsigned char>(head[0]) == 0xFF &&
                static_cast<unsigned char>(head[1]) == 0xD8 &&
                static_cast<unsigned char>(head[2]) == 0xFF;
        // Never a part of a cut download, nor a part a server kept of a cut upload.
        if (*jpeg && check.known())
            *damaged = photoCheckOf(temporary, dav.maxResponseBytes()) != check;
        if (*jpeg && !*damaged) {
            // The contents reach the disk before the name does; the other way round, a power cut
            // could leave the photo's name on an empty or partial file.
            if (::fsync(file.handle()) != 0 ||
                ::rename(QFile::encodeName(temporary).constData(),
                         QFile::encodeName(target).constData()) != 0) {
                r.failure = DavFailure::BadReply;
                *error = r.reason =
                    QCoreApplication::translate("orvanta::sync", "Could not write %1: %2")
                        .arg(QFileInfo(target).fileName(),
                             QString::fromLocal8Bit(std::strerror(errno)));
            } else {
                kept = true;
                syncDirectoryOf(target);
            }
        }
    }
    file.close();
    if (!kept)
        QFile::remove(temporary);
    return r;
}

namespace {

// What a download to disk leaves free of the data folder's file system at least: room for the
// data files that the merge of what it brings writes again.
constexpr qint64 KeptFreeBytes = 64LL * 1024 * 1024;

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024 * 1024), 'g', 3);
}

} // namespace

// Downloads into a file without a name: it is unlinked as soon as it is open, so its space is
// freed when the caller closes it or the process ends, even by a crash. The caller must read it
// through this object, seeking first, and cannot open it again by name. With maxBytes zero or
// less, neither size nor free space is checked.
DavResult downloadToScratch(WebDavClient& dav, const QString& path, const QString& target,
                            QFile* file, QString* error, qint64 maxBytes, qint64 listedSize)
{
    DavResult r;
    const QString temporary =
        target + QStringLiteral(".tmp-%1").arg(QRandomGenerator::system()->generate(), 8, 16,
                                               QLatin1Char('0'));
    file->setFileName(temporary);
    if (!file->open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
        r.failure = DavFailure::BadReply;
        *error = r.reason = QCoreApplication::translate("orvanta::sync", "Could not write %1: %2")
                                .arg(QFileInfo(target).fileName(), file->errorString());
        return r;
    }
    ::unlink(QFile::encodeName(temporary).constData());
    qint64 limit = maxBytes;
    bool byFreeSpace = false;
    if (maxBytes > 0) {
        const QStorageInfo storage(QFileInfo(target).absolutePath());
        // -1 stands for unknown free space; then only maxBytes limits the download.
        const qint64 available = storage.isValid() ? storage.bytesAvailable() : -1;
        if (available >= 0) {
            const qint64 room = std::max<qint64>(0, available - KeptFreeBytes);
            // With 100 MB free, 36 may be used: a maxBytes of 50 MB is lowered to 36 and the
            // reason will name the disk. With 60 MB free the room is 0.
            if (room < limit) {
                limit = room;
                byFreeSpace = true;
            }
        }
        auto tooLarge = [&] {
            r.failure = DavFailure::TooLarge;
            r.body.clear();
            r.reason = byFreeSpace
                           ? QCoreApplication::translate(
                                 "orvanta::sync",
                                 "there is not enough free space here for it (%1 MB free)")
                                 .arg(megabytes(std::max<qint64>(0, available)))
                           : QCoreApplication::translate("orvanta::sync",
                                                         "the server's answer is larger than %1 MB")
                                 .arg(megabytes(maxBytes));
        };
        // Refused before anything is fetched. A limit of 0 is tested on its own, since a listed
        // size of zero or below would pass the comparison.
        if (listedSize > limit || limit == 0) {
            tooLarge();
            return r;
        }
        r = dav.getInto(path, file, limit);
        if (r.failure == DavFailure::TooLarge)
            tooLarge();
    } else {
        r = dav.getInto(path, file);
    }
    // The last buffered bytes may meet a full disk only now, after the transfer itself went well.
    if (r.ok() && !file->flush()) {
        r.failure = DavFailure::BadReply;
        *error = r.reason = QCoreApplication::translate("orvanta::sync", "Could not write %1: %2")
                                .arg(QFileInfo(target).fileName(), file->errorString());
    }
    return r;
}

} // namespace orvanta::sync
