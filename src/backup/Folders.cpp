#include "backup/Folders.h"

#include "data/RecordStore.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta::backup {

namespace {

QString systemReason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

} // namespace

bool underStoreLock(RecordStore& store, const std::function<bool()>& work)
{
    bool done = false;
    return store.runLocked([&] { done = work(); }) && done;
}

FolderHandle::~FolderHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

FolderHandle openFolder(const QString& base, const QStringList& parts, QString* error)
{
    if (!QDir().mkpath(base)) {
        *error = QStringLiteral("Could not create the folder %1").arg(base);
        return {};
    }
    FolderHandle current(
        ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!current.isOpen()) {
        *error = QStringLiteral("Could not open the folder %1: %2").arg(base, systemReason(errno));
        return {};
    }
    QString shown = base;
    for (const QString& part : parts) {
        shown = QDir(shown).filePath(part);
        const QByteArray name = QFile::encodeName(part);
        if (::mkdirat(current.fd(), name.constData(), 0755) != 0 && errno != EEXIST) {
            *error = QStringLiteral("Could not create the folder %1: %2")
                         .arg(shown, systemReason(errno));
            return {};
        }
        FolderHandle next(::openat(current.fd(), name.constData(),
                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.isOpen()) {
            const int err = errno;
            *error = err == ELOOP || err == ENOTDIR
                         ? QStringLiteral("%1 is a link or a file, not a folder").arg(shown)
                         : QStringLiteral("Could not open the folder %1: %2")
                               .arg(shown, systemReason(err));
            return {};
        }
        current = std::move(next);
    }
    return current;
}

bool syncFolder(int fd)
{
    return ::fsync(fd) == 0;
}

bool removeFolderTree(int dirFd, const QString& name)
{
    const QByteArray encoded = QFile::encodeName(name);
    const int fd =
        ::openat(dirFd, encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool ok = true;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        if (::unlinkat(fd, entry->d_name, 0) != 0) {
            // A folder inside: only the app's own staging makes none, but remove it all.
            if (errno == EISDIR || errno == EPERM)
                ok = removeFolderTree(fd, QFile::decodeName(entry->d_name)) && ok;
            else
                ok = false;
        }
    }
    ::closedir(dir);
    return ::unlinkat(dirFd, encoded.constData(), AT_REMOVEDIR) == 0 && ok;
}

void removeBackupParts(int dirFd, qint64 nowSeconds, qint64 minAgeSeconds)
{
    const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!name.startsWith(QStringLiteral(".Orvanta-backup-")) ||
            !name.endsWith(QStringLiteral(".part")))
            continue;
        struct stat st {};
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            nowSeconds - st.st_mtime >= minAgeSeconds)
            ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

BusyMark::BusyMark(const QString& dataDir)
{
    if (!QDir().mkpath(dataDir)) {
        m_reason = QStringLiteral("Could not create the folder %1").arg(dataDir);
        return;
    }
    const QByteArray path = QFile::encodeName(QDir(dataDir).filePath(MarkFile));
    const int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_reason = QStringLiteral("Could not open %1: %2").arg(MarkFile, systemReason(errno));
        return;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        m_reason = errno == EWOULDBLOCK
                       ? QStringLiteral("Another backup or restore is running; try again when "
                                        "it has finished.")
                       : QStringLiteral("Could not lock %1: %2").arg(MarkFile, systemReason(errno));
        ::close(fd);
        return;
    }
    m_fd = fd;
}

BusyMark::~BusyMark()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace orvanta::backup
