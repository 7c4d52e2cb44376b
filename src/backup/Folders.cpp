/*
 * Works below a base folder through open descriptors instead of full paths, so that a link put in
 * place of a part is refused rather than followed. openFolder() goes down one part at a time and
 * returns the last handle, from whose descriptor entryNames() and removeFolderTree() can then
 * work. A FolderHandle owns its descriptor and can only be moved, which leaves -1 in the source,
 * so that it is closed once.
 */
#include "backup/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta::backup {

namespace {

QString systemReason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

} // namespace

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
    // Without this check, moving a handle onto itself would close its descriptor and lose it.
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
        *error = QCoreApplication::translate("orvanta::backup", "Could not create the folder %1")
                     .arg(base);
        return {};
    }
    // No O_NOFOLLOW here: the base may itself be reached through a link, only the parts below it
    // may not.
    FolderHandle current(
        ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!current.isOpen()) {
        *error = QCoreApplication::translate("orvanta::backup", "Could not open the folder %1: %2")
                     .arg(base, systemReason(errno));
        return {};
    }
    QString shown = base;
    for (const QString& part : parts) {
        shown = QDir(shown).filePath(part);
        const QByteArray name = QFile::encodeName(part);
        // EEXIST says only that something has the name; the open below tells a folder from a link
        // or a file.
        if (::mkdirat(current.fd(), name.constData(), 0755) != 0 && errno != EEXIST) {
            *error =
                QCoreApplication::translate("orvanta::backup", "Could not create the folder %1: %2")
                    .arg(shown, systemReason(errno));
            return {};
        }
        FolderHandle next(::openat(current.fd(), name.constData(),
                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.isOpen()) {
            // Kept at once, since building the message could change errno.
            const int err = errno;
            *error = err == ELOOP || err == ENOTDIR
                         ? QCoreApplication::translate("orvanta::backup",
                                                       "%1 is a link or a file, not a folder")
                               .arg(shown)
                         : QCoreApplication::translate("orvanta::backup",
                                                       "Could not open the folder %1: %2")
                               .arg(shown, systemReason(err));
            return {};
        }
        // Closes the parent; the child's descriptor stays valid without it.
        current = std::move(next);
    }
    return current;
}

QStringList entryNames(int dirFd)
{
    QStringList names;
    // Opened anew, not duplicated, so that the reading starts at the first entry and leaves
    // dirFd's position alone; closedir() then closes this descriptor and not the caller's.
    const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.append(QFile::decodeName(entry->d_name));
    }
    ::closedir(dir);
    return names;
}

bool removeFolderTree(int dirFd, const QString& name)
{
    const QByteArray encoded = QFile::encodeName(name);
    const FolderHandle folder(
        ::openat(dirFd, encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // A folder already missing counts as removed; a link or a file under the name is left there
    // and gives false.
    if (!folder.isOpen())
        return errno == ENOENT;
    bool ok = true;
    for (const QString& inner : entryNames(folder.fd())) {
        // Unlinking a link removes the link and not its target. A folder fails here with EISDIR on
        // Linux, or EPERM as POSIX has it.
        if (::unlinkat(folder.fd(), QFile::encodeName(inner).constData(), 0) != 0) {
            // A folder inside: the app's own staging makes none, but it goes too.
            if (errno == EISDIR || errno == EPERM)
                ok = removeFolderTree(folder.fd(), inner) && ok;
            else
                ok = false;
        }
    }
    // Tried even after a failure inside, but the result is true only when everything went.
    return ::unlinkat(dirFd, encoded.constData(), AT_REMOVEDIR) == 0 && ok;
}

} // namespace orvanta::backup
