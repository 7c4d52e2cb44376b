/*
 * Writes a backup archive of the data directory. writeBackup first takes a Snapshot under the
 * store's lock, then registers callbacks with libzip: one reads and hashes each file, one supplies
 * the manifest and one receives the finished archive. The data flows only in zip_close, which
 * drives the callbacks. The entry records tie them together: the file callback fills them, and the
 * manifest callback, whose entry comes last, turns them into JSON. The archive gets its final name
 * only after it has been synced.
 */
#include "backup/ArchiveWriter.h"

#include "backup/BackupFormat.h"
#include "backup/Folders.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "data/RecordStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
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

// What the read sources of the entries answer to.
zip_int64_t readSourceCommands()
{
    // SEEK and TELL are left out, so libzip takes these sources as streams that are read from
    // start to end. The -1 ends the argument list.
    return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                          ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                          ZIP_SOURCE_SUPPORTS, -1);
}

// One file of the set as it went into the archive.
struct EntryRecord {
    QString name;
    qint64 size = 0;
    QByteArray sha256;
    // Set when the source is closed; the manifest is not built while a record still has this
    // false.
    bool done = false;
};

// A file of the data directory read while libzip writes its entry: opened without following
// a link, a regular file only, hashed on the way.
struct EntrySource {
    int dirFd = -1;
    EntryRecord* record = nullptr;
    int fd = -1;
    QCryptographicHash hash{QCryptographicHash::Sha256};
    qint64 read = 0;
    zip_error_t error;

    // Fills *st without opening the file, and leaves the reason for a failure in error, where
    // ZIP_SOURCE_ERROR picks it up. A link fails the test for a regular file, since
    // AT_SYMLINK_NOFOLLOW describes the link itself.
    bool statFile(struct stat* st)
    {
        const QByteArray name = QFile::encodeName(record->name);
        if (::fstatat(dirFd, name.constData(), st, AT_SYMLINK_NOFOLLOW) != 0) {
            zip_error_set(&error, ZIP_ER_OPEN, errno);
            return false;
        }
        if (!S_ISREG(st->st_mode)) {
            zip_error_set(&error, ZIP_ER_OPEN, EINVAL);
            return false;
        }
        return true;
    }
};

// libzip calls this with one command at a time. A failing command stores the reason in
// source->error and returns -1, and libzip then asks for it with ZIP_SOURCE_ERROR. Once the zip
// source has been created libzip owns the EntrySource, up to ZIP_SOURCE_FREE.
zip_int64_t entryCallback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* source = static_cast<EntrySource*>(userdata);
    switch (cmd) {
    case ZIP_SOURCE_OPEN: {
        const QByteArray name = QFile::encodeName(source->record->name);
        source->fd = ::openat(source->dirFd, name.constData(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat st {};
        if (source->fd < 0 || ::fstat(source->fd, &st) != 0) {
            zip_error_set(&source->error, ZIP_ER_OPEN, errno);
            return -1;
        }
        // O_NONBLOCK lets a named pipe open at once, and this test then turns it away. Testing the
        // descriptor and not the name means that the file tested is the file read. The descriptor
        // left open here is closed by ZIP_SOURCE_FREE.
        if (!S_ISREG(st.st_mode)) {
            zip_error_set(&source->error, ZIP_ER_OPEN, EINVAL);
            return -1;
        }
        source->hash.reset();
        source->read = 0;
        return 0;
    }
    case ZIP_SOURCE_READ: {
        ssize_t n = 0;
        do {
            n = ::read(source->fd, data, len);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            zip_error_set(&source->error, ZIP_ER_READ, errno);
            return -1;
        }
        // At the end of the file n is 0: the empty view leaves the hash as it is, and returning 0
        // tells libzip that the data is complete.
        source->hash.addData(QByteArrayView(static_cast<const char*>(data), n));
        source->read += n;
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        if (source->fd >= 0)
            ::close(source->fd);
        source->fd = -1;
        // Size and hash come from the bytes that passed through READ and not from stat, so the
        // manifest describes what libzip was given.
        source->record->size = source->read;
        source->record->sha256 = source->hash.result();
        source->record->done = true;
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* zst = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &source->error);
        if (!zst)
            return -1;
        struct stat st {};
        if (!source->statFile(&st))
            return -1;
        zip_stat_init(zst);
        zst->size = zip_uint64_t(st.st_size);
        zst->mtime = st.st_mtime;
        // libzip looks at just the fields named in valid. The entry's time comes from mtime, which
        // is why copyBetween carries the times over to its copies.
        zst->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(*zst);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, len);
    case ZIP_SOURCE_FREE:
        if (source->fd >= 0)
            ::close(source->fd);
        zip_error_fini(&source->error);
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return readSourceCommands();
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// The manifest, built once every other entry has been written (it is the last entry), from
// what was actually read.
struct ManifestSource {
    const std::vector<std::unique_ptr<EntryRecord>>* records = nullptr;
    QString appVersion;
    QString created;
    QByteArray bytes;
    bool built = false;
    qint64 offset = 0;
    zip_error_t error;

    // Returns false and keeps nothing while a record is not done, so it can be asked again later.
    // Once it has succeeded the same bytes serve every further call, which keeps the size given by
    // STAT equal to the length that READ delivers.
    bool build()
    {
        if (built)
            return true;
        QJsonArray files;
        for (const auto& record : *records) {
            if (!record->done)
                return false;
            // JSON numbers are doubles, which hold whole numbers exactly up to 2^53, so a size
            // below 8 PiB comes through unchanged.
            files.append(QJsonObject{
                {QStringLiteral("name"), record->name},
                {QStringLiteral("size"), double(record->size)},
                {QStringLiteral("sha256"), QString::fromLatin1(record->sha256.toHex())},
            });
        }
        const QJsonObject manifest{
            {QStringLiteral("format"), FormatMark},
            {QStringLiteral("formatVersion"), FormatVersion},
            {QStringLiteral("appVersion"), appVersion},
            {QStringLiteral("created"), created},
            {QStringLiteral("files"), files},
        };
        bytes = QJsonDocument(manifest).toJson(QJsonDocument::Indented);
        built = true;
        return true;
    }
};

zip_int64_t manifestCallback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* source = static_cast<ManifestSource*>(userdata);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        if (!source->build()) {
            zip_error_set(&source->error, ZIP_ER_INTERNAL, 0);
            return -1;
        }
        source->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // At the end left is 0, so n is 0 and libzip sees the end. With 1000 bytes and a buffer of
        // 600, the calls return 600, 400 and 0.
        const qint64 left = source->bytes.size() - source->offset;
        const qint64 n = std::min<qint64>(left, qint64(len));
        std::memcpy(data, source->bytes.constData() + source->offset, size_t(n));
        source->offset += n;
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* zst = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &source->error);
        if (!zst)
            return -1;
        zip_stat_init(zst);
        // Its size is known once the entries before it are written.
        if (source->build()) {
            zst->size = zip_uint64_t(source->bytes.size());
            zst->valid |= ZIP_STAT_SIZE;
        }
        return sizeof(*zst);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, len);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->error);
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return readSourceCommands();
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// The archive file: written under a hidden temporary name created exclusively in the target
// folder, synced, then given its final name without replacing anything; removed when the
// write is rolled back.
struct OutputFile {
    int dirFd = -1;
    QDateTime when;
    QByteArray temporary;
    int fd = -1;
    QString finalName;
    int failure = 0; // errno of a failed commit
    zip_error_t error;

    // Tries archiveName with attempt 1, 2 and so on up to 99, moving on only when a name is taken;
    // another error ends the search, with its errno in failure. On success finalName holds the
    // name that was free.
    bool giveFinalName()
    {
        for (int attempt = 1; attempt <= 99; ++attempt) {
            const QString name = archiveName(when, attempt);
            const QByteArray encoded = QFile::encodeName(name);
            // Looking first whether the name exists would leave a gap in which another program
            // could create it; RENAME_NOREPLACE makes the test and the rename one step.
            int result = ::renameat2(dirFd, temporary.constData(), dirFd, encoded.constData(),
                                     RENAME_NOREPLACE);
            if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
                // A file system without the no-replace rename: a hard link fails as well when
                // the name is taken.
                result = ::linkat(dirFd, temporary.constData(), dirFd, encoded.constData(), 0);
                if (result == 0)
                    ::unlinkat(dirFd, temporary.constData(), 0);
            }
            if (result == 0) {
                finalName = name;
                return true;
            }
            if (errno != EEXIST) {
                failure = errno;
                return false;
            }
        }
        failure = EEXIST;
        return false;
    }
};

// The write side of the archive. libzip calls BEGIN_WRITE, then WRITE with seeks in between, then
// COMMIT_WRITE, or ROLLBACK_WRITE if it gives up. The OutputFile belongs to writeBackup, so FREE
// cleans up but does not delete it, and finalName can still be read after zip_close.
zip_int64_t outputCallback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* out = static_cast<OutputFile*>(userdata);
    switch (cmd) {
    case ZIP_SOURCE_STAT:
        // There is no archive yet: libzip starts a new one.
        zip_error_set(&out->error, ZIP_ER_READ, ENOENT);
        // libzip takes ZIP_ER_READ together with ENOENT as a file that does not exist yet; with
        // other codes it would give up on opening.
        return -1;
    case ZIP_SOURCE_ACCEPT_EMPTY:
        return 0;
    case ZIP_SOURCE_BEGIN_WRITE:
        // O_EXCL makes openat fail with EEXIST when the name is taken, and another random one is
        // tried, up to eight times. The number is written as eight hex digits padded with zeros:
        // 48879 becomes 0000beef.
        for (int attempt = 0; attempt < 8 && out->fd < 0; ++attempt) {
            out->temporary = QStringLiteral(".Orvanta-backup-%1.part")
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'))
                                 .toLatin1();
            out->fd = ::openat(out->dirFd, out->temporary.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (out->fd < 0 && errno != EEXIST)
                break;
        }
        if (out->fd < 0) {
            zip_error_set(&out->error, ZIP_ER_TMPOPEN, errno);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_WRITE: {
        const char* p = static_cast<const char*>(data);
        zip_uint64_t left = len;
        // write() may take only part of the data, so p and left move on by what was taken and the
        // rest is offered again.
        while (left > 0) {
            const ssize_t n = ::write(out->fd, p, left);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                zip_error_set(&out->error, ZIP_ER_WRITE, errno);
                return -1;
            }
            p += n;
            left -= zip_uint64_t(n);
        }
        return zip_int64_t(len);
    }
    // libzip goes back to fill in an entry's header once its size and checksum are known, so the
    // target must be able to seek.
    case ZIP_SOURCE_SEEK_WRITE: {
        auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, len, &out->error);
        if (!args)
            return -1;
        if (::lseek(out->fd, args->offset, args->whence) < 0) {
            zip_error_set(&out->error, ZIP_ER_SEEK, errno);
            return -1;
        }
        return 0;
    }
    case ZIP_SOURCE_TELL_WRITE: {
        const off_t at = ::lseek(out->fd, 0, SEEK_CUR);
        if (at < 0) {
            zip_error_set(&out->error, ZIP_ER_TELL, errno);
            return -1;
        }
        return at;
    }
    case ZIP_SOURCE_COMMIT_WRITE: {
        // Synced before the rename, so that after a power cut the final name does not stand for a
        // file whose contents never reached the disk. errno is saved at once because close() may
        // overwrite it.
        const bool synced = ::fsync(out->fd) == 0;
        const int syncError = errno;
        const bool closed = ::close(out->fd) == 0;
        out->fd = -1;
        // The short circuit keeps a file that failed to sync or close from getting its final name.
        // A failed close leaves failure at 0, and EIO is then reported.
        if (!synced || !closed || !out->giveFinalName()) {
            if (!synced)
                out->failure = syncError;
            ::unlinkat(out->dirFd, out->temporary.constData(), 0);
            zip_error_set(&out->error, ZIP_ER_WRITE, out->failure ? out->failure : EIO);
            return -1;
        }
        syncFolder(out->dirFd);
        return 0;
    }
    case ZIP_SOURCE_ROLLBACK_WRITE:
        if (out->fd >= 0)
            ::close(out->fd);
        out->fd = -1;
        if (!out->temporary.isEmpty())
            ::unlinkat(out->dirFd, out->temporary.constData(), 0);
        return 0;
    case ZIP_SOURCE_REMOVE:
        return 0;
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&out->error, data, len);
    case ZIP_SOURCE_FREE:
        // A descriptor still open here means that the archive was neither committed nor rolled
        // back, so the temporary file goes too.
        if (out->fd >= 0) {
            ::close(out->fd);
            ::unlinkat(out->dirFd, out->temporary.constData(), 0);
        }
        zip_error_fini(&out->error);
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // OPEN, READ, CLOSE, SEEK and TELL are listed although the switch has no case for them:
        // libzip treats a source as writable only when it declares the reading and seeking
        // commands as well. A new archive has nothing to read back.
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
            ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS,
            ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE,
            ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE,
            ZIP_SOURCE_ACCEPT_EMPTY, -1);
    default:
        zip_error_set(&out->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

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

// Makes one backup and returns its name and path, or a message with ok left false. The order of
// declarations matters: data comes before snapshot, so the snapshot is destroyed first and can
// still use data's descriptor to remove its folder.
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
    // Read once, so the archive's name and the manifest's created time stand for the same moment.
    // Dividing by 1000 gives whole seconds: 1700000000123 becomes 1700000000.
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
        // An empty error means that the snapshot itself reported no failure, so the reason is
        // asked of the store.
        outcome.error = error.isEmpty() ? store.lastError() : error;
        return outcome;
    }

    // out and records live inside this lambda and libzip holds bare pointers to them. Once the
    // archive is open, each way out closes or discards it before they go, since libzip still calls
    // the callbacks at that point.
    const bool written = [&] {
        OutputFile out;
        out.dirFd = folder.fd();
        out.when = dates::fromMs(now);
        zip_error_init(&out.error);
        zip_error_t openError;
        zip_error_init(&openError);
        zip_source_t* target = zip_source_function_create(&outputCallback, &out, &openError);
        zip_t* archive =
            target ? zip_open_from_source(target, ZIP_CREATE | ZIP_TRUNCATE, &openError) : nullptr;
        if (!archive) {
            outcome.error =
                QCoreApplication::translate("orvanta::backup", "Could not start the archive: %1")
                    .arg(zipReason(&openError));
            // The archive owns its source only once it has opened; until then the source is freed
            // by hand.
            if (target)
                zip_source_free(target);
            zip_error_fini(&openError);
            zip_error_fini(&out.error);
            return false;
        }
        zip_error_fini(&openError);

        // Holding pointers keeps each record at a fixed address while the vector grows, which
        // EntrySource::record relies on.
        std::vector<std::unique_ptr<EntryRecord>> records;
        bool added = true;
        // A failure is only noted in added, so the loop below runs on and the failure is reported
        // once after it. When zip_file_add fails, the source still belongs to the caller and is
        // freed here.
        auto addEntry = [&](const QString& name, zip_source_t* source, bool store) {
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
            // The mode goes into the upper 16 bits, where the checker's listEntries looks for the
            // file type.
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFREG | 0644) << 16);
        };
        for (const QString& name : setNames(snapshot.fd())) {
            records.push_back(std::make_unique<EntryRecord>());
            records.back()->name = name;
            auto* source = new EntrySource;
            source->dirFd = snapshot.fd();
            source->record = records.back().get();
            zip_error_init(&source->error);
            zip_source_t* zs = zip_source_function(archive, &entryCallback, source);
            // Without a zip source ZIP_SOURCE_FREE never comes, so the EntrySource is deleted
            // here. addEntry then gets null and notes the failure.
            if (!zs) {
                zip_error_fini(&source->error);
                delete source;
            }
            addEntry(name, zs, kindOf(name) == EntryKind::Photo);
        }
        auto* manifest = new ManifestSource;
        manifest->records = &records;
        manifest->appVersion = request.appVersion;
        manifest->created = dates::fromMs(now).toUTC().toString(Qt::ISODateWithMs);
        zip_error_init(&manifest->error);
        zip_source_t* ms = zip_source_function(archive, &manifestCallback, manifest);
        if (!ms) {
            zip_error_fini(&manifest->error);
            delete manifest;
        }
        // Added last, so that its turn comes after the files whose sizes and hashes it lists.
        // Placed earlier, build() would meet a record that is not done and the archive would fail.
        addEntry(ManifestName, ms, false);

        if (!added) {
            outcome.error =
                QCoreApplication::translate("orvanta::backup", "Could not start the archive: %1")
                    .arg(QString::fromLocal8Bit(zip_strerror(archive)));
            zip_discard(archive);
            zip_error_fini(&out.error);
            return false;
        }
        // 0.01 asks for an update when about a hundredth of the work has been added since the last
        // one. The const_cast only serves the void pointer; reportProgress casts it back to const.
        if (request.progress)
            zip_register_progress_callback_with_state(
                archive, 0.01, &reportProgress, nullptr,
                const_cast<std::function<void(double)>*>(&request.progress));
        // Files are read, compressed and written here, and the commit gives the archive its name.
        // A failed zip_close leaves the archive open, so it must still be discarded; after a
        // success it is already freed and must not be.
        if (zip_close(archive) != 0) {
            outcome.error =
                QCoreApplication::translate("orvanta::backup", "Could not write the backup: %1")
                    .arg(QString::fromLocal8Bit(zip_strerror(archive)));
            zip_discard(archive);
            zip_error_fini(&out.error);
            return false;
        }
        outcome.fileName = out.finalName;
        zip_error_fini(&out.error);
        return true;
    }();
    if (!written)
        return outcome;
    outcome.ok = true;
    // The path is put together from the request: base /a, parts b and c and file f give /a/b/c/f.
    QString shownFolder = request.folderBase;
    for (const QString& part : request.folderParts)
        shownFolder = QDir(shownFolder).filePath(part);
    outcome.path = QDir(shownFolder).filePath(outcome.fileName);
    return outcome;
}

} // namespace orvanta::backup
