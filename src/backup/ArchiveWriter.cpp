#include "backup/ArchiveWriter.h"

#include "backup/BackupFormat.h"
#include "backup/DiskSync.h"
#include "backup/Folders.h"
#include "backup/LeftoverParts.h"
#include "backup/StoreLock.h"
#include "backup/ZipSource.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "data/RecordStore.h"
#include "data/Sha256.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta::backup {

namespace {

// One file of the set as it went into the archive.
struct EntryRecord {
    QString name;
    qint64 size = 0;
    QByteArray sha256;
    // Set when the source is closed; the manifest is not built while a record still has this
    // false.
    bool done = false;
};

// libzip reads and writes in pieces of 8 KiB; the files are read, and the archive written,
// in pieces of this size, far fewer system calls for the same bytes.
constexpr qsizetype IoPiece = 256 * 1024;

// A file of the snapshot read while libzip writes its entry: opened without following a
// link, a regular file only, hashed in the pass that reads it.
class EntrySource final : public ZipSource {
public:
    EntrySource(int dirFd, EntryRecord* record, std::function<void()> whenRead)
        : m_dirFd(dirFd), m_record(record), m_whenRead(std::move(whenRead))
    {
    }
    ~EntrySource() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

protected:
    zip_int64_t commands() const override
    {
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, -1);
    }

    zip_int64_t run(zip_source_cmd_t command, void* data, zip_uint64_t length) override
    {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            return open();
        case ZIP_SOURCE_READ:
            return read(static_cast<char*>(data), length);
        case ZIP_SOURCE_CLOSE:
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = -1;
            m_buffer = QByteArray(); // the archive holds every source until it is written
            m_record->size = m_read;
            m_record->sha256 = m_hash.result();
            if (!m_record->done && m_whenRead)
                m_whenRead();
            m_record->done = true;
            return 0;
        case ZIP_SOURCE_STAT:
            return stat(data, length);
        default:
            return fail(ZIP_ER_OPNOTSUPP, 0);
        }
    }

private:
    zip_int64_t open()
    {
        const QByteArray name = QFile::encodeName(m_record->name);
        m_fd = ::openat(m_dirFd, name.constData(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat st {};
        if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
            return fail(ZIP_ER_OPEN, errno);
        if (!S_ISREG(st.st_mode))
            return fail(ZIP_ER_OPEN, EINVAL);
        m_hash.result(); // starts over
        m_read = 0;
        m_buffer.resize(IoPiece);
        m_at = m_end = 0;
        return 0;
    }

    zip_int64_t read(char* data, zip_uint64_t length)
    {
        if (m_at == m_end) {
            ssize_t n = 0;
            do {
                n = ::read(m_fd, m_buffer.data(), size_t(m_buffer.size()));
            } while (n < 0 && errno == EINTR);
            if (n < 0)
                return fail(ZIP_ER_READ, errno);
            m_hash.add(m_buffer.constData(), n);
            m_read += n;
            m_at = 0;
            m_end = n;
        }
        const qsizetype n = std::min<qsizetype>(m_end - m_at, qsizetype(length));
        std::memcpy(data, m_buffer.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }

    zip_int64_t stat(void* data, zip_uint64_t length)
    {
        auto* zst = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, error());
        if (!zst)
            return -1;
        struct stat st {};
        const QByteArray name = QFile::encodeName(m_record->name);
        if (::fstatat(m_dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return fail(ZIP_ER_OPEN, errno);
        if (!S_ISREG(st.st_mode))
            return fail(ZIP_ER_OPEN, EINVAL);
        zip_stat_init(zst);
        zst->size = zip_uint64_t(st.st_size);
        zst->mtime = st.st_mtime;
        zst->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(*zst);
    }

    int m_dirFd;
    EntryRecord* m_record;
    std::function<void()> m_whenRead;
    int m_fd = -1;
    Sha256 m_hash;
    qint64 m_read = 0;
    QByteArray m_buffer;
    qsizetype m_at = 0;
    qsizetype m_end = 0;
};

// The manifest, built once every other entry has been written (it is the last entry), from
// what was actually read.
class ManifestSource final : public ZipSource {
public:
    ManifestSource(const std::vector<std::unique_ptr<EntryRecord>>* records, QString appVersion,
                   QString created)
        : m_records(records), m_appVersion(std::move(appVersion)), m_created(std::move(created))
    {
    }

protected:
    zip_int64_t commands() const override
    {
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, -1);
    }

    zip_int64_t run(zip_source_cmd_t command, void* data, zip_uint64_t length) override
    {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            if (!build())
                return fail(ZIP_ER_INTERNAL, 0);
            m_offset = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const qint64 left = m_bytes.size() - m_offset;
            const qint64 n = std::min<qint64>(left, qint64(length));
            std::memcpy(data, m_bytes.constData() + m_offset, size_t(n));
            m_offset += n;
            return n;
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* zst = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, error());
            if (!zst)
                return -1;
            zip_stat_init(zst);
            // Its size is known once the entries before it are written.
            if (build()) {
                zst->size = zip_uint64_t(m_bytes.size());
                zst->valid |= ZIP_STAT_SIZE;
            }
            return sizeof(*zst);
        }
        default:
            return fail(ZIP_ER_OPNOTSUPP, 0);
        }
    }

private:
    bool build()
    {
        if (m_built)
            return true;
        QJsonArray files;
        for (const auto& record : *m_records) {
            if (!record->done)
                return false;
            files.append(QJsonObject{
                {QStringLiteral("name"), record->name},
                {QStringLiteral("size"), double(record->size)},
                {QStringLiteral("sha256"), QString::fromLatin1(record->sha256.toHex())},
            });
        }
        const QJsonObject manifest{
            {QStringLiteral("format"), FormatMark},
            {QStringLiteral("formatVersion"), FormatVersion},
            {QStringLiteral("appVersion"), m_appVersion},
            {QStringLiteral("created"), m_created},
            {QStringLiteral("files"), files},
        };
        m_bytes = QJsonDocument(manifest).toJson(QJsonDocument::Indented);
        m_built = true;
        return true;
    }

    const std::vector<std::unique_ptr<EntryRecord>>* m_records;
    QString m_appVersion;
    QString m_created;
    QByteArray m_bytes;
    bool m_built = false;
    qint64 m_offset = 0;
};

// The archive file: written under a hidden temporary name created exclusively in the target
// folder, synced, then given its final name without replacing anything; removed when the
// write is rolled back or never committed. What libzip writes is gathered into pieces of
// IoPiece, and the disk is set to write each piece out at once, so that the sync at the end
// waits only for the last ones.
class OutputFile final : public ZipSource {
public:
    OutputFile(int dirFd, QDateTime when) : m_dirFd(dirFd), m_when(std::move(when)) {}
    ~OutputFile() override { discard(); }

    QString finalName() const { return m_finalName; }

protected:
    zip_int64_t commands() const override
    {
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_SEEK,
            ZIP_SOURCE_TELL, ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_COMMIT_WRITE,
            ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE,
            ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, ZIP_SOURCE_ACCEPT_EMPTY, -1);
    }

    zip_int64_t run(zip_source_cmd_t command, void* data, zip_uint64_t length) override
    {
        switch (command) {
        case ZIP_SOURCE_STAT:
            // There is no archive yet: libzip starts a new one.
            return fail(ZIP_ER_READ, ENOENT);
        case ZIP_SOURCE_ACCEPT_EMPTY:
        case ZIP_SOURCE_REMOVE:
            return 0;
        case ZIP_SOURCE_BEGIN_WRITE:
            return beginWrite();
        case ZIP_SOURCE_WRITE:
            return write(static_cast<const char*>(data), length);
        case ZIP_SOURCE_SEEK_WRITE: {
            auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, error());
            if (!args)
                return -1;
            if (!flush())
                return -1;
            if (::lseek(m_fd, args->offset, args->whence) < 0)
                return fail(ZIP_ER_SEEK, errno);
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE: {
            const off_t at = ::lseek(m_fd, 0, SEEK_CUR);
            if (at < 0)
                return fail(ZIP_ER_TELL, errno);
            return at + m_pending.size();
        }
        case ZIP_SOURCE_COMMIT_WRITE:
            return commitWrite();
        case ZIP_SOURCE_ROLLBACK_WRITE:
            discard();
            return 0;
        default:
            return fail(ZIP_ER_OPNOTSUPP, 0);
        }
    }

private:
    zip_int64_t beginWrite()
    {
        for (int attempt = 0; attempt < 8 && m_fd < 0; ++attempt) {
            m_temporary = QStringLiteral(".Orvanta-backup-%1.part")
                              .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'))
                              .toLatin1();
            m_fd = ::openat(m_dirFd, m_temporary.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
        if (m_fd < 0)
            return fail(ZIP_ER_TMPOPEN, errno);
        m_pending.reserve(IoPiece);
        return 0;
    }

    zip_int64_t write(const char* data, zip_uint64_t length)
    {
        if (m_pending.size() + qsizetype(length) > IoPiece && !flush())
            return -1;
        if (qsizetype(length) >= IoPiece) {
            if (!writeOut(data, qsizetype(length)))
                return -1;
        } else {
            m_pending.append(data, qsizetype(length));
        }
        return zip_int64_t(length);
    }

    bool flush()
    {
        const bool ok = writeOut(m_pending.constData(), m_pending.size());
        m_pending.clear();
        return ok;
    }

    bool writeOut(const char* data, qsizetype size)
    {
        if (size == 0)
            return true;
        const off_t from = ::lseek(m_fd, 0, SEEK_CUR);
        for (qsizetype done = 0; done < size;) {
            const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                fail(ZIP_ER_WRITE, errno);
                return false;
            }
            done += n;
        }
        // Only a hint to start the writing: the sync at the end is what makes it durable.
        if (from >= 0)
            ::sync_file_range(m_fd, from, size, SYNC_FILE_RANGE_WRITE);
        return true;
    }

    zip_int64_t commitWrite()
    {
        const bool flushed = flush();
        const bool synced = flushed && syncFile(m_fd);
        const int syncError = errno;
        const bool closed = ::close(m_fd) == 0;
        m_fd = -1;
        if (!flushed) {
            discard();
            return -1;
        }
        if (!synced || !closed || !giveFinalName()) {
            if (!synced)
                m_failure = syncError;
            discard();
            return fail(ZIP_ER_WRITE, m_failure ? m_failure : EIO);
        }
        syncFolder(m_dirFd);
        return 0;
    }

    bool giveFinalName()
    {
        for (int attempt = 1; attempt <= 99; ++attempt) {
            const QString name = archiveName(m_when, attempt);
            const QByteArray encoded = QFile::encodeName(name);
            int result = ::renameat2(m_dirFd, m_temporary.constData(), m_dirFd, encoded.constData(),
                                     RENAME_NOREPLACE);
            if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
                // A file system without the no-replace rename: a hard link fails as well when
                // the name is taken.
                result =
                    ::linkat(m_dirFd, m_temporary.constData(), m_dirFd, encoded.constData(), 0);
                if (result == 0)
                    ::unlinkat(m_dirFd, m_temporary.constData(), 0);
            }
            if (result == 0) {
                m_finalName = name;
                m_temporary.clear();
                return true;
            }
            if (errno != EEXIST) {
                m_failure = errno;
                return false;
            }
        }
        m_failure = EEXIST;
        return false;
    }

    // The temporary file closed and removed, if it is still there.
    void discard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_pending.clear();
        if (!m_temporary.isEmpty())
            ::unlinkat(m_dirFd, m_temporary.constData(), 0);
        m_temporary.clear();
    }

    int m_dirFd;
    QDateTime m_when;
    QByteArray m_temporary;
    int m_fd = -1;
    QByteArray m_pending;
    QString m_finalName;
    int m_failure = 0; // errno of a failed commit
};

// Copies name from one folder to another, read and written in pieces; the copy is created
// exclusively and no link is followed. *vanished says the file was not there to copy.
bool copyBetween(int fromDir, int toDir, const QString& name, bool* vanished, QString* error)
{
    const QByteArray encoded = QFile::encodeName(name);
    *vanished = false;
    const int from = ::openat(fromDir, encoded.constData(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (from < 0 || ::fstat(from, &st) != 0 || !S_ISREG(st.st_mode)) {
        // A failed fstat and a file that is not regular are both given as EINVAL. Only ENOENT
        // counts as vanished; a link, which O_NOFOLLOW refuses with ELOOP, is an error.
        const int err = from < 0 ? errno : EINVAL;
        if (from >= 0)
            ::close(from);
        *vanished = err == ENOENT;
        *error = QCoreApplication::translate("orvanta::backup", "Could not read %1: %2")
                     .arg(printable(name), QString::fromLocal8Bit(std::strerror(err)));
        return false;
    }
    const int to = ::openat(toDir, encoded.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = to >= 0;
    int err = ok ? 0 : errno;
    std::vector<char> buffer(256 * 1024);
    while (ok) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            err = ok ? 0 : errno;
            break;
        }
        // written counts how much of this piece has gone out: with n at 262144 and a first write
        // of 200000, the next one starts at 200000 with 62144 left.
        for (ssize_t written = 0; ok && written < n;) {
            const ssize_t w = ::write(to, buffer.data() + written, size_t(n - written));
            if (w < 0 && errno == EINTR)
                continue;
            ok = w > 0;
            err = ok ? 0 : errno;
            written += ok ? w : 0;
        }
    }
    ::close(from);
    // The archive shows the file's own time, not the copy's.
    if (ok) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(to, times);
    }
    // The order of the conditions matters: close() is called whenever the copy is open, and its
    // failure becomes the error only if all went well before. Some file systems report a failed
    // write only at close.
    if (to >= 0 && ::close(to) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok)
        *error = QCoreApplication::translate("orvanta::backup", "Could not copy %1: %2")
                     .arg(printable(name), QString::fromLocal8Bit(std::strerror(err)));
    return ok;
}

// What a backup archives, in a hidden folder of the data directory: copies of the data files
// taken under the store's lock, and hard links to the photos, which are written once and
// never changed, so that a link holds them as they are and a photo deleted meanwhile stays
// in it. The folder goes with the object; one a kill left is removed at the next start.
class Snapshot {
public:
    // The descriptor is borrowed and must stay open longer than this object, whose destructor
    // needs it to remove the folder.
    explicit Snapshot(int dataFd) : m_dataFd(dataFd) {}
    ~Snapshot()
    {
        if (m_folder.isOpen())
            removeFolderTree(m_dataFd, m_name);
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    int fd() const { return m_folder.fd(); }

    bool create(QString* error)
    {
        // A taken name leads to another random one, up to eight times; other errors stop at once.
        // Being made inside the data directory puts the folder on the same file system, which hard
        // links need. 0700 keeps other users out of the copies.
        for (int attempt = 0; attempt < 8; ++attempt) {
            m_name =
                SnapshotPrefix + QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8,
                                                          16, QChar(u'0'));
            const QByteArray encoded = QFile::encodeName(m_name);
            if (::mkdirat(m_dataFd, encoded.constData(), 0700) != 0) {
                if (errno == EEXIST)
                    continue;
                break;
            }
            m_folder = FolderHandle(::openat(m_dataFd, encoded.constData(),
                                             O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (m_folder.isOpen())
                return true;
            ::unlinkat(m_dataFd, encoded.constData(), AT_REMOVEDIR);
            break;
        }
        *error =
            QCoreApplication::translate("orvanta::backup", "Could not create the folder %1: %2")
                .arg(m_name, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }

    // Under the store's lock: the data files copied, the photos linked; the photos that
    // cannot be linked here (a file system without hard links) are left in *toCopy.
    bool take(const QStringList& names, QStringList* toCopy, QString* error)
    {
        // A file that vanished since the listing is skipped in both branches: ENOENT from linkat
        // is passed over, and copyBetween reports it in vanished. Another failure on a data file
        // stops the snapshot, while for a photo it only leaves the work to copyPhotos.
        for (const QString& name : names) {
            const QByteArray encoded = QFile::encodeName(name);
            if (kindOf(name) == EntryKind::Photo) {
                if (::linkat(m_dataFd, encoded.constData(), fd(), encoded.constData(), 0) != 0 &&
                    errno != ENOENT)
                    toCopy->append(name);
                continue;
            }
            bool vanished = false;
            if (!copyBetween(m_dataFd, fd(), name, &vanished, error) && !vanished)
                return false;
        }
        return true;
    }

    // After the lock: the photos that could not be linked, copied; one deleted meanwhile is
    // left out (and so is never listed in the manifest).
    bool copyPhotos(const QStringList& names, QString* error)
    {
        for (const QString& name : names) {
            bool vanished = false;
            if (!copyBetween(m_dataFd, fd(), name, &vanished, error) && !vanished)
                return false;
        }
        return true;
    }

private:
    int m_dataFd;
    QString m_name;
    FolderHandle m_folder;
};

// The set's names in the data directory: the data files that exist, then the photos in
// order. Links and anything but regular files are left out.
QStringList setNames(int dirFd)
{
    // Used twice: on the data directory to choose what the snapshot takes, and on the snapshot to
    // choose what goes into the archive. The second listing leaves out a file that vanished in
    // between.
    QStringList data;
    QStringList photos;
    for (const QString& name : entryNames(dirFd)) {
        const EntryKind kind = kindOf(name);
        if (kind == EntryKind::Unknown || kind == EntryKind::Manifest)
            continue;
        struct stat st {};
        if (::fstatat(dirFd, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        (kind == EntryKind::Photo ? photos : data).append(name);
    }
    QStringList ordered;
    // Walking dataFileNames puts the data files in that list's order, whatever order the folder
    // was listed in. A name missing from the list is dropped even if kindOf accepts it.
    for (const QString& name : dataFileNames()) {
        if (data.contains(name))
            ordered.append(name);
    }
    photos.sort();
    return ordered + photos;
}

QString zipReason(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// libzip takes a plain function, so the std::function travels through userdata. It is registered
// only when it is not empty, as calling an empty one would throw.
void reportProgress(zip_t*, double done, void* userdata)
{
    const auto* progress = static_cast<const std::function<void(double)>*>(userdata);
    (*progress)(done);
}

} // namespace

BackupOutcome writeBackup(const BackupRequest& request)
{
    BackupOutcome outcome;
    const Clock& clock = request.clock ? *request.clock : Clock::system();
    QString error;
    FolderHandle folder = openFolder(request.folderBase, request.folderParts, &error);
    if (!folder.isOpen()) {
        outcome.error = error;
        return outcome;
    }
    FolderHandle data = openFolder(request.dataDir, {}, &error);
    if (!data.isOpen()) {
        outcome.error = error;
        return outcome;
    }
    const qint64 now = clock.nowMs();
    removeBackupParts(folder.fd(), now / 1000, 60);

    // The lock is held only while the data files are copied and the photos linked; the
    // archive is written from the snapshot after it, so a save made meanwhile does not wait.
    RecordStore store(request.dataDir, &clock);
    Snapshot snapshot(data.fd());
    if (!snapshot.create(&error)) {
        outcome.error = error;
        return outcome;
    }
    QStringList toCopy;
    QElapsedTimer held;
    const bool taken = underStoreLock(store, [&] {
        held.start();
        const bool done = snapshot.take(setNames(data.fd()), &toCopy, &error);
        outcome.lockHeldMs = held.elapsed();
        return done;
    });
    if (!taken || !snapshot.copyPhotos(toCopy, &error)) {
        outcome.error = error.isEmpty() ? store.lastError() : error;
        return outcome;
    }

    const bool written = [&] {
        OutputFile out(folder.fd(), dates::fromMs(now));
        zip_error_t openError;
        zip_error_init(&openError);
        zip_source_t* target = ZipSource::forArchive(out, &openError);
        zip_t* archive =
            target ? zip_open_from_source(target, ZIP_CREATE | ZIP_TRUNCATE, &openError) : nullptr;
        if (!archive) {
            outcome.error =
                QCoreApplication::translate("orvanta::backup", "Could not start the archive: %1")
                    .arg(zipReason(&openError));
            if (target)
                zip_source_free(target);
            zip_error_fini(&openError);
            return false;
        }
        zip_error_fini(&openError);

        std::vector<std::unique_ptr<EntryRecord>> records;
        bool added = true;
        auto addEntry = [&](const QString& name, std::unique_ptr<ZipSource> made, bool store) {
            zip_source_t* source = ZipSource::forEntry(archive, std::move(made));
            if (!source) {
                added = false;
                return;
            }
            const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source,
                                                   ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            if (index < 0) {
                zip_source_free(source);
                added = false;
                return;
            }
            // JPEGs do not shrink: storing them saves the time; text deflates well.
            zip_set_file_compression(archive, zip_uint64_t(index),
                                     store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, store ? 0 : 6);
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFREG | 0644) << 16);
        };
        const QStringList names = setNames(snapshot.fd());
        const auto isFullPhoto = [](const QString& name) {
            return kindOf(name) == EntryKind::Photo && !name.endsWith(QStringLiteral("_Small.jpg"));
        };
        const int photos = int(std::count_if(names.begin(), names.end(), isFullPhoto));
        int photosDone = 0;
        for (const QString& name : names) {
            records.push_back(std::make_unique<EntryRecord>());
            records.back()->name = name;
            std::function<void()> whenRead;
            if (request.photoProgress && isFullPhoto(name))
                whenRead = [&] { request.photoProgress(++photosDone, photos); };
            addEntry(name,
                     std::make_unique<EntrySource>(snapshot.fd(), records.back().get(),
                                                   std::move(whenRead)),
                     kindOf(name) == EntryKind::Photo);
        }
        addEntry(ManifestName,
                 std::make_unique<ManifestSource>(
                     &records, request.appVersion,
                     dates::fromMs(now).toUTC().toString(Qt::ISODateWithMs)),
                 false);

        if (!added) {
            outcome.error =
                QCoreApplication::translate("orvanta::backup", "Could not start the archive: %1")
                    .arg(QString::fromLocal8Bit(zip_strerror(archive)));
            zip_discard(archive);
            return false;
        }
        if (request.progress)
            zip_register_progress_callback_with_state(
                archive, 0.01, &reportProgress, nullptr,
                const_cast<std::function<void(double)>*>(&request.progress));
        if (request.photoProgress)
            request.photoProgress(0, photos);
        if (zip_close(archive) != 0) {
            outcome.error =
                QCoreApplication::translate("orvanta::backup", "Could not write the backup: %1")
                    .arg(QString::fromLocal8Bit(zip_strerror(archive)));
            zip_discard(archive);
            return false;
        }
        outcome.fileName = out.finalName();
        return true;
    }();
    if (!written)
        return outcome;
    outcome.ok = true;
    QString shownFolder = request.folderBase;
    for (const QString& part : request.folderParts)
        shownFolder = QDir(shownFolder).filePath(part);
    outcome.path = QDir(shownFolder).filePath(outcome.fileName);
    return outcome;
}

} // namespace orvanta::backup
