#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The folders a backup reads and writes, opened without following a link: the public
// documents folder is not trusted, so a link placed there never leads a write elsewhere.
namespace orvanta {
class RecordStore;
}

namespace orvanta::backup {

// Runs work holding the store's lock, so that a backup's reads and a restore's switch see no
// write of the app in between; false when the lock cannot be taken (the reason in the store's
// lastError()) or when work returns false.
bool underStoreLock(RecordStore& store, const std::function<bool()>& work);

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

// Syncs a folder's entries to disk; false with errno kept.
bool syncFolder(int fd);

// Removes a folder below dirFd with every file in it (no links followed); true when it is gone.
bool removeFolderTree(int dirFd, const QString& name);

// Removes the hidden temporary files (".Orvanta-backup-*.part") that a killed backup left in
// a folder, those at least minAgeSeconds old: one being written now is younger.
void removeBackupParts(int dirFd, qint64 nowSeconds, qint64 minAgeSeconds);

// Holds the data directory's backup mark: at most one backup or restore runs on a data
// directory at a time, in this process or another. A second one is refused at once, never
// waits. The mark goes with the holder, also when a process is killed.
class BusyMark {
public:
    static inline const QString MarkFile = QStringLiteral(".backup.lock");

    explicit BusyMark(const QString& dataDir);
    ~BusyMark();
    BusyMark(const BusyMark&) = delete;
    BusyMark& operator=(const BusyMark&) = delete;

    bool held() const { return m_fd >= 0; }
    // Why the mark was not taken: another backup or restore runs, or the folder's reason.
    QString reason() const { return m_reason; }

private:
    int m_fd = -1;
    QString m_reason;
};

} // namespace orvanta::backup
