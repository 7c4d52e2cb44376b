#pragma once

// The screens and the command line find the mark here, where it was first.
#include "backup/BusyMark.h"

#include <QString>
#include <QStringList>

// The folders a backup reads and writes, opened without following a link: the public
// documents folder is not trusted, so a link placed there never leads a write elsewhere.
namespace orvanta::backup {

// An open folder (a file descriptor), closed when it goes.
class FolderHandle {
public:
    FolderHandle() = default;
    explicit FolderHandle(int fd) : m_fd(fd) {}
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Opens base, then each of parts below it in turn, creating those that are missing; a part
// that is a link or no folder is refused. On failure *error says why, naming the folder.
FolderHandle openFolder(const QString& base, const QStringList& parts, QString* error);

// The names of a folder's entries ("." and ".." left out); empty when it cannot be read.
QStringList entryNames(int dirFd);

// Removes a folder below dirFd with every file in it (no links followed); true when it is gone.
bool removeFolderTree(int dirFd, const QString& name);

} // namespace orvanta::backup
