#include "data/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace orvanta::safefile {

namespace {

Q_LOGGING_CATEGORY(storageLog, "orvanta.storage")

SystemCalls& calls()
{
    static SystemCalls current = defaultSystemCalls();
    return current;
}

ssize_t writeCall(int fd, const void* data, size_t size)
{
    return calls().write ? calls().write(fd, data, size) : ::write(fd, data, size);
}

ssize_t writevCall(int fd, const iovec* vectors, int count)
{
    return calls().writev ? calls().writev(fd, vectors, count) : ::writev(fd, vectors, count);
}

// One read or write, made again while a signal interrupts it; false with *err set when it
// fails or moves nothing (an I/O error: a file shorter than it said, a device that takes
// nothing). *n is then the count of bytes it moved.
template <typename Call> bool movedSome(Call call, ssize_t* n, int* err)
{
    do {
        *n = call();
    } while (*n < 0 && errno == EINTR);
    if (*n < 0) {
        *err = errno;
        return false;
    }
    if (*n == 0) {
        *err = EIO;
        return false;
    }
    return true;
}

// Runs io(done, left), a read or a write of at most the left bytes after the done ones, until
// all size bytes are through.
template <typename Io> bool allThrough(qsizetype size, int* err, Io io)
{
    qsizetype done = 0;
    while (done < size) {
        ssize_t n = 0;
        if (!movedSome([&] { return io(done, size - done); }, &n, err))
            return false;
        done += n;
    }
    return true;
}

bool writeFully(int fd, const char* data, qsizetype size, int* err)
{
    return allThrough(size, err, [&](qsizetype done, qsizetype left) {
        return writeCall(fd, data + done, size_t(left));
    });
}

// Writes the pieces in order, in as few system calls as the kernel allows.
bool writeFully(int fd, const QList<QByteArrayView>& pieces, int* err)
{
    constexpr int MaxVectors = 1024;
    iovec vectors[MaxVectors];
    qsizetype next = 0;
    while (next < pieces.size()) {
        int count = 0;
        while (next < pieces.size() && pieces[next].isEmpty())
            ++next;
        for (qsizetype k = next; k < pieces.size() && count < MaxVectors; ++k) {
            vectors[count].iov_base = const_cast<char*>(pieces[k].data());
            vectors[count].iov_len = size_t(pieces[k].size());
            ++count;
        }
        if (count == 0)
            break;
        ssize_t n = 0;
        if (!movedSome([&] { return writevCall(fd, vectors, count); }, &n, err))
            return false;
        // Skip what was written; a piece written in part is finished with a plain write.
        int k = 0;
        while (k < count && n >= ssize_t(vectors[k].iov_len)) {
            n -= ssize_t(vectors[k].iov_len);
            ++k;
        }
        next += k;
        if (k < count && n > 0) {
            const QByteArrayView rest = pieces[next].sliced(n);
            if (!writeFully(fd, rest.data(), rest.size(), err))
                return false;
            ++next;
        }
    }
    return true;
}

bool syncDirectory(const QString& dir, int* err)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *err = errno;
        return false;
    }
    const bool synced = calls().syncDirectory(fd) == 0;
    if (!synced)
        *err = errno;
    ::close(fd);
    return synced;
}

// Why an existing file that was opened as fd cannot be taken as a data file, or 0.
int unusableReason(const struct stat& st, qint64 maxSize = MaxFileSize)
{
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return -1; // no errno says "not a regular file"
    if (st.st_size > maxSize)
        return EFBIG;
    return 0;
}

// The reason of a failed open: a socket or a device without a driver (ENXIO) and, where
// links are not followed, a symbolic link (ELOOP) are simply no regular files.
int openFailure(int err)
{
    return err == ENXIO || err == ELOOP ? -1 : err;
}

QString reasonText(int err)
{
    if (err < 0)
        return QCoreApplication::translate("orvanta::data", "Not a regular file");
    return QString::fromLocal8Bit(std::strerror(err));
}

// what: a text with the file's name as %1 and the reason as %2, marked for translation.
QString failure(const char* what, const QString& path, int err)
{
    return QCoreApplication::translate("orvanta::data", what)
        .arg(QFileInfo(path).fileName(), reasonText(err));
}

// Opens an existing file for reading without blocking (a pipe has no writer to wait for).
int openForReading(const QString& path, int extraFlags = 0)
{
    return ::open(QFile::encodeName(path).constData(),
                  O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | extraFlags);
}

const QRegularExpression& temporaryPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^.+\\.tmp-[0-9a-f]{8}$"));
    return pattern;
}

} // namespace

namespace {

// The one bounded read: the whole regular file of at most maxSize bytes at path.
bool readBounded(const QString& path, qint64 maxSize, int openFlags, bool missingIsEmpty,
                 QByteArray* out, QString* error)
{
    out->clear();
    const int fd = openForReading(path, openFlags);
    if (fd < 0) {
        if (errno == ENOENT && missingIsEmpty)
            return true;
        *error = failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not read %1: %2"), path,
                         openFailure(errno));
        return false;
    }
    struct stat st {};
    int err = ::fstat(fd, &st) != 0 ? errno : unusableReason(st, maxSize);
    if (err != 0) {
        *error = failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not read %1: %2"), path, err);
        ::close(fd);
        return false;
    }
    // Read to the end rather than trusting the size, so a file that grows is read whole, but
    // never past the limit.
    QByteArray data;
    qsizetype used = 0;
    data.resize(qsizetype(st.st_size) + 1);
    while (true) {
        if (used == data.size()) {
            if (used > maxSize) {
                err = EFBIG;
                break;
            }
            data.resize(qsizetype(std::min<qint64>(qint64(data.size()) * 2, maxSize + 1)));
        }
        const ssize_t n = ::read(fd, data.data() + used, size_t(data.size() - used));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            break;
        }
        if (n == 0)
            break;
        used += n;
    }
    ::close(fd);
    if (err != 0) {
        *error = failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not read %1: %2"), path, err);
        return false;
    }
    data.resize(used);
    *out = std::move(data);
    return true;
}

} // namespace

int openPicture(const QString& path, qint64 maxSize, qint64* size, QString* error)
{
    const int fd = openForReading(path, O_NOFOLLOW);
    if (fd < 0) {
        *error = failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not read %1: %2"), path,
                         openFailure(errno));
        return -1;
    }
    struct stat st {};
    const int err = ::fstat(fd, &st) != 0
                        ? errno
                        : unusableReason(st, std::clamp<qint64>(maxSize, 0, MaxFileSize));
    if (err != 0) {
        *error = failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not read %1: %2"), path, err);
        ::close(fd);
        return -1;
    }
    *size = qint64(st.st_size);
    return fd;
}

bool readAll(const QString& path, QByteArray* out, QString* error)
{
    return readBounded(path, MaxFileSize, 0, true, out, error);
}

bool holdsExactly(const QString& path, QByteArrayView bytes, bool* same, QString* error)
{
    *same = false;
    const int fd = openForReading(path, 0);
    if (fd < 0) {
        if (errno == ENOENT) {
            *same = bytes.isEmpty();
            return true;
        }
        *error = failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not read %1: %2"), path,
                         openFailure(errno));
        return false;
    }
    struct stat st {};
    int err = ::fstat(fd, &st) != 0 ? errno : unusableReason(st, MaxFileSize);
    if (err == 0 && qint64(st.st_size) != bytes.size()) {
        ::close(fd);
        return true;
    }
    QByteArray piece(qsizetype(1) << 20, Qt::Uninitialized);
    qsizetype used = 0;
    bool differs = false;
    while (err == 0) {
        const ssize_t n = ::read(fd, piece.data(), size_t(piece.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            break;
        }
        if (n == 0)
            break;
        if (used + n > bytes.size() ||
            QByteArrayView(piece.constData(), n) != bytes.sliced(used, n)) {
            differs = true;
            break;
        }
        used += n;
    }
    ::close(fd);
    if (err != 0) {
        *error = failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not read %1: %2"), path, err);
        return false;
    }
    *same = !differs && used == bytes.size();
    return true;
}

bool readPicture(const QString& path, qint64 maxSize, QByteArray* out, QString* error)
{
    return readBounded(path, std::clamp<qint64>(maxSize, 0, MaxFileSize), O_NOFOLLOW, false, out,
                       error);
}

namespace {

// Where a write to path goes: a symbolic link's target, so the link stays.
QString writeTarget(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? info.symLinkTarget() : resolved;
}

template <typename Writer>
bool writeWith(const QString& requested, QString* error, Writer writeContent)
{
    const QString path = writeTarget(requested);
    const QFileInfo info(path);
    const QString dir = info.absolutePath();
    if (!QDir().mkpath(dir)) {
        *error =
            QCoreApplication::translate("orvanta::data", "Could not create the folder %1").arg(dir);
        return false;
    }
    // A file that cannot be read is never written over; a readable one hands on its mode.
    std::optional<mode_t> keptMode;
    if (const int old = openForReading(path); old >= 0) {
        struct stat st {};
        const int err = ::fstat(old, &st) != 0 ? errno : unusableReason(st);
        ::close(old);
        if (err != 0) {
            *error = failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not write %1: %2"),
                             requested, err);
            return false;
        }
        keptMode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        *error = failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not write %1: %2"), requested,
                         openFailure(errno));
        return false;
    }
    // A fresh name each time; O_EXCL never reuses a file that another write still holds.
    QByteArray temporaryName;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        const QString temporary =
            QStringLiteral("%1.tmp-%2")
                .arg(info.absoluteFilePath(),
                     QString::number(QRandomGenerator::global()->generate(), 16)
                         .rightJustified(8, u'0'));
        temporaryName = QFile::encodeName(temporary);
        fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *error =
            failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not write %1: %2"), requested, errno);
        return false;
    }
    int err = 0;
    bool ok = true;
    if (keptMode && ::fchmod(fd, *keptMode) != 0) {
        err = errno;
        ok = false;
    }
    ok = ok && writeContent(fd, &err);
    if (ok && calls().syncFile(fd) != 0) {
        err = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (ok && calls().rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporaryName.constData());
        *error =
            failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not write %1: %2"), requested, err);
        return false;
    }
    // The new content is in place; only its survival of a power cut is in doubt. Reporting
    // a failure now would make the caller retry a write that has happened.
    if (!syncDirectory(dir, &err))
        qCWarning(storageLog, "Could not sync the folder %s after writing %s: %s", qPrintable(dir),
                  qPrintable(info.fileName()), std::strerror(err));
    return true;
}

} // namespace

bool writeAll(const QString& path, QByteArrayView bytes, QString* error)
{
    return writeWith(path, error, [&](int fd, int* err) {
        return writeFully(fd, bytes.data(), bytes.size(), err);
    });
}

bool writeAll(const QString& path, const QList<QByteArrayView>& pieces, QString* error)
{
    return writeWith(path, error, [&](int fd, int* err) { return writeFully(fd, pieces, err); });
}

bool writeStreamed(const QString& path, const std::function<bool(const PieceSink& sink)>& produce,
                   QString* error)
{
    bool gaveUp = false;
    QString writeError;
    const bool written = writeWith(path, &writeError, [&](int fd, int* err) {
        bool failed = false;
        const PieceSink sink = [&](QByteArrayView piece) {
            failed = failed || !writeFully(fd, piece.data(), piece.size(), err);
            return !failed;
        };
        if (!produce(sink) && !failed) {
            gaveUp = true;
            return false;
        }
        return !failed;
    });
    if (!written && !gaveUp)
        *error = writeError;
    return written;
}

namespace {

bool readFullyAt(int fd, char* data, qsizetype size, qint64 offset, int* err)
{
    return allThrough(size, err, [&](qsizetype done, qsizetype left) {
        return ::pread(fd, data + done, size_t(left), off_t(offset + done));
    });
}

// How many of the size bytes of the file open as fd to keep: all but the end that tornTail
// marks as torn. It reads the last 64 KB, and more only while they do not tell.
bool keptLength(int fd, qint64 size, TornTail tornTail, qint64* keep, int* err)
{
    QByteArray tail;
    for (qint64 window = 64 * 1024;; window *= 4) {
        const qint64 length = std::min(window, size);
        tail.resize(qsizetype(length));
        if (!readFullyAt(fd, tail.data(), tail.size(), size - length, err))
            return false;
        const bool whole = length == size;
        const qsizetype kept = tornTail(tail, whole);
        if (kept >= 0 || whole) {
            *keep = kept >= 0 ? size - length + std::min<qint64>(kept, length) : size;
            return true;
        }
    }
}

void syncFolderOrWarn(const QString& dir, const QString& path)
{
    int err = 0;
    if (!syncDirectory(dir, &err))
        qCWarning(storageLog, "Could not sync the folder %s after writing %s: %s", qPrintable(dir),
                  qPrintable(QFileInfo(path).fileName()), std::strerror(err));
}

QString pendingAppendPath(const QString& path)
{
    return path + QStringLiteral(".append-pending");
}

// The note of an append of several rows: the file (device and inode), its length before the
// rows and after them.
struct PendingAppend {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 before = 0;
    qint64 after = 0;

    QByteArray text() const
    {
        return QByteArray::number(device) + ' ' + QByteArray::number(inode) + ' ' +
               QByteArray::number(before) + ' ' + QByteArray::number(after) + '\n';
    }
    static bool parse(const QByteArray& text, PendingAppend* out)
    {
        const QList<QByteArray> parts = text.trimmed().split(' ');
        bool ok[4] = {};
        if (parts.size() != 4)
            return false;
        *out = {parts[0].toULongLong(&ok[0]), parts[1].toULongLong(&ok[1]),
                parts[2].toLongLong(&ok[2]), parts[3].toLongLong(&ok[3])};
        return ok[0] && ok[1] && ok[2] && ok[3] && out->before >= 0 && out->after >= out->before;
    }
};

} // namespace

AppendResult append(const QString& path, QByteArrayView bytes, TornTail tornTail, bool allOrNothing,
                    QString* error)
{
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir)) {
        *error =
            QCoreApplication::translate("orvanta::data", "Could not create the folder %1").arg(dir);
        return AppendResult::WriteFailed;
    }
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(),
                          O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        *error = failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not read %1: %2"), path,
                         openFailure(errno));
        return AppendResult::ReadFailed;
    }
    struct stat st {};
    int err = ::fstat(fd, &st) != 0 ? errno : unusableReason(st);
    qint64 keep = 0;
    if (err == 0)
        keptLength(fd, st.st_size, tornTail, &keep, &err);
    if (err != 0) {
        ::close(fd);
        *error = failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not read %1: %2"), path, err);
        return AppendResult::ReadFailed;
    }
    // A file past the limit could never be read again: all its rows would be lost to the app.
    if (keep + bytes.size() > MaxFileSize)
        err = EFBIG;
    // Several rows go in all or none: the length before them is noted first, so that a start
    // after a kill inside the write cuts the file back to it.
    const QString pending = pendingAppendPath(path);
    QString noteError;
    if (err == 0 && allOrNothing &&
        !writeAll(
            pending,
            PendingAppend{quint64(st.st_dev), quint64(st.st_ino), keep, keep + bytes.size()}.text(),
            &noteError)) {
        ::close(fd);
        *error = noteError;
        return AppendResult::WriteFailed;
    }
    if (err == 0 && keep < st.st_size && ::ftruncate(fd, off_t(keep)) != 0)
        err = errno;
    if (err == 0)
        writeFully(fd, bytes.data(), bytes.size(), &err);
    if (err == 0 && calls().syncFile(fd) != 0)
        err = errno;
    // Done once the note is gone; a note that stays would cut these rows off at the next start.
    bool noteLeft = allOrNothing;
    if (err == 0 && allOrNothing) {
        if (::unlink(QFile::encodeName(pending).constData()) == 0 || errno == ENOENT)
            noteLeft = false;
        else
            err = errno;
    }
    // A failed append leaves no part of its rows behind.
    bool cutBack = true;
    if (err != 0 && ::ftruncate(fd, off_t(keep)) != 0) {
        cutBack = false;
        qCWarning(storageLog, "Could not cut %s back after a failed append: %s",
                  qPrintable(QFileInfo(path).fileName()), std::strerror(errno));
    }
    // Once synced, the rows are stored: what close says after that changes nothing.
    ::close(fd);
    // Cut back, the note has nothing left to undo; otherwise it stays for the next start.
    if (noteLeft && cutBack)
        ::unlink(QFile::encodeName(pending).constData());
    if (err != 0) {
        *error = failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not write %1: %2"), path, err);
        return AppendResult::WriteFailed;
    }
    // An empty file may be new (in a link's target's folder), and a removed note must stay
    // removed (beside the file's name): those entries must survive a power cut too.
    const QString targetDir = QFileInfo(writeTarget(path)).absolutePath();
    if (st.st_size == 0)
        syncFolderOrWarn(targetDir, path);
    if (allOrNothing && (st.st_size != 0 || QFileInfo(pending).absolutePath() != targetDir))
        syncFolderOrWarn(QFileInfo(pending).absolutePath(), path);
    return AppendResult::Appended;
}

bool rollBackUnfinishedAppend(const QString& path, QString* error)
{
    const QString pending = pendingAppendPath(path);
    if (!QFileInfo::exists(pending))
        return true;
    QByteArray text;
    if (!readAll(pending, &text, error))
        return false;
    PendingAppend note;
    if (PendingAppend::parse(text, &note)) {
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat st {};
        // Only the very file, and only while it ends inside the rows noted: a rewrite since
        // made a new file, a later append a longer one.
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            quint64(st.st_dev) == note.device && quint64(st.st_ino) == note.inode &&
            st.st_size > note.before && st.st_size <= note.after) {
            if (::ftruncate(fd, off_t(note.before)) != 0 || calls().syncFile(fd) != 0) {
                *error = failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not write %1: %2"), path,
                                 errno);
                ::close(fd);
                return false;
            }
        }
        if (fd >= 0)
            ::close(fd);
    }
    return remove(pending, error);
}

bool cutTornTail(const QString& path, TornTail tornTail, QString* error)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return true;
        *error = failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not read %1: %2"), path,
                         openFailure(errno));
        return false;
    }
    struct stat st {};
    int err = ::fstat(fd, &st) != 0 ? errno : unusableReason(st);
    qint64 keep = 0;
    if (err == 0 && keptLength(fd, st.st_size, tornTail, &keep, &err) && keep < st.st_size) {
        if (::ftruncate(fd, off_t(keep)) != 0 || calls().syncFile(fd) != 0)
            err = errno;
    }
    ::close(fd);
    if (err != 0) {
        *error = failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not write %1: %2"), path, err);
        return false;
    }
    return true;
}

int openLockFile(const QString& path, QString* error)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(),
               O_RDONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not lock %1: %2"), path,
                         openFailure(errno));
        return -1;
    }
    struct stat st {};
    const int err = ::fstat(fd, &st) != 0 ? errno : unusableReason(st);
    if (err != 0) {
        ::close(fd);
        *error = failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not lock %1: %2"), path, err);
        return -1;
    }
    return fd;
}

bool remove(const QString& path, QString* error)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0) {
        if (errno == ENOENT)
            return true;
        *error =
            failure(QT_TRANSLATE_NOOP("orvanta::data", "Could not remove %1: %2"), path, errno);
        return false;
    }
    int err = 0;
    const QString dir = QFileInfo(path).absolutePath();
    if (!syncDirectory(dir, &err))
        qCWarning(storageLog, "Could not sync the folder %s after removing %s: %s", qPrintable(dir),
                  qPrintable(QFileInfo(path).fileName()), std::strerror(err));
    return true;
}

bool isTemporaryName(const QString& fileName)
{
    return temporaryPattern().match(fileName).hasMatch();
}

int removeTemporaries(const QString& dir)
{
    int removed = 0;
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (isTemporaryName(name) && QFile::remove(QDir(dir).filePath(name)))
            ++removed;
    }
    return removed;
}

SystemCalls defaultSystemCalls()
{
    return {&::fsync, &::fsync, &::rename, &::write, &::writev};
}

SystemCalls setSystemCalls(SystemCalls replacement)
{
    return std::exchange(calls(), replacement);
}

} // namespace orvanta::safefile
