#include "platform/PublicExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta::publicexport {

namespace {

struct Descriptor {
    int fd = -1;
    explicit Descriptor(int f) : fd(f) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

QString reasonOf(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

bool writeFully(int fd, QByteArrayView bytes, int* err)
{
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                   QFileDevice::DontCloseHandle)) {
        *err = EBADF;
        return false;
    }
    errno = 0;
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        *err = errno != 0 ? errno : EIO;
        return false;
    }
    if (::fsync(fd) != 0) {
        *err = errno;
        return false;
    }
    return true;
}

// Tries of the next free name before giving up.
constexpr int NameAttempts = 1000;

// The bytes written unnamed in the folder, then linked under the first free name; a kill at
// any moment leaves nothing. false with err 0 when the folder's file system cannot do it.
bool exportUnnamed(int dir, const NameFor& nameFor, QByteArrayView bytes, QString* name, int* err)
{
    *err = 0;
    const Descriptor file(::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file.fd < 0)
        return false;
    if (!writeFully(file.fd, bytes, err))
        return false;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.fd);
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QString candidate = nameFor(attempt);
        // A name that exists, a link included, is never replaced: linkat refuses it.
        if (::linkat(AT_FDCWD, self.constData(), dir, QFile::encodeName(candidate).constData(),
                     AT_SYMLINK_FOLLOW) == 0) {
            *name = candidate;
            return true;
        }
        if (errno != EEXIST) {
            // No /proc, or links refused: the named way below still works.
            *err = 0;
            return false;
        }
    }
    *err = EEXIST;
    return false;
}

// The bytes written into a file made for them under the first free name; on a failure that
// file alone is removed.
bool exportNamed(int dir, const NameFor& nameFor, QByteArrayView bytes, QString* name, int* err)
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QString candidate = nameFor(attempt);
        const QByteArray encoded = QFile::encodeName(candidate);
        const Descriptor file(::openat(dir, encoded.constData(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.fd < 0) {
            if (errno == EEXIST)
                continue;
            *err = errno;
            return false;
        }
        if (writeFully(file.fd, bytes, err)) {
            *name = candidate;
            return true;
        }
        // Removed only while the name is still the file made here.
        struct stat made {};
        struct stat named {};
        if (::fstat(file.fd, &made) == 0 &&
            ::fstatat(dir, encoded.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            made.st_dev == named.st_dev && made.st_ino == named.st_ino)
            ::unlinkat(dir, encoded.constData(), 0);
        return false;
    }
    *err = EEXIST;
    return false;
}

} // namespace

ExportResult writeNewFile(const QString& documentsDir, const QString& folderName,
                          const NameFor& nameFor, QByteArrayView bytes,
                          const QString& folderNotOwnText)
{
    // The documents folder itself is the platform's; everything inside it is not trusted.
    if (!QDir().mkpath(documentsDir))
        return {{}, reasonOf(errno)};
    const Descriptor documents(
        ::open(QFile::encodeName(documentsDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (documents.fd < 0)
        return {{}, reasonOf(errno)};
    const QByteArray folder = QFile::encodeName(folderName);
    if (::mkdirat(documents.fd, folder.constData(), 0777) != 0 && errno != EEXIST)
        return {{}, reasonOf(errno)};
    const Descriptor dir(::openat(documents.fd, folder.constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.fd < 0) {
        if (errno == ELOOP || errno == ENOTDIR)
            return {{}, folderNotOwnText};
        return {{}, reasonOf(errno)};
    }
    QString name;
    int err = 0;
    if (!exportUnnamed(dir.fd, nameFor, bytes, &name, &err)) {
        if (err != 0)
            return {{}, reasonOf(err)};
        if (!exportNamed(dir.fd, nameFor, bytes, &name, &err))
            return {{}, reasonOf(err)};
    }
    // The new name survives a power cut too.
    ::fsync(dir.fd);
    return {QFileInfo(QDir(documentsDir).filePath(folderName + u'/' + name)).absoluteFilePath(),
            {}};
}

} // namespace orvanta::publicexport
