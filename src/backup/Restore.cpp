#include "backup/Restore.h"

#include "backup/AutomaticBackups.h"
#include "backup/BackupFormat.h"
#include "backup/BusyMark.h"
#include "backup/DiskSync.h"
#include "backup/Folders.h"
#include "backup/LeftoverParts.h"
#include "backup/StoreLock.h"
#include "data/Clock.h"
#include "data/RecordStore.h"
#include "data/SafeFile.h"
#include "data/Trash.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta::backup {

namespace {

const QByteArray JournalMark = QByteArrayLiteral("orvanta-restore 1\n");

QString systemReason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// Writes each unpacked file into the staging folder, exclusively. A photo that the data
// directory already holds with the same bytes (photos are written once and never changed) is
// compared as it is unpacked instead of written, and linked into the staging folder: a restore
// over the data a backup was made of writes only what changed.
class StagingSink final : public EntrySink {
public:
    StagingSink(int folderFd, int dataFd) : m_folderFd(folderFd), m_dataFd(dataFd) {}
    ~StagingSink() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_same >= 0)
            ::close(m_same);
    }

    bool begin(const QString& name, QString* error) override
    {
        m_name = name;
        m_encoded = QFile::encodeName(name);
        m_compared = 0;
        if (kindOf(name) == EntryKind::Photo) {
            m_same = ::openat(m_dataFd, m_encoded.constData(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            struct stat st {};
            if (m_same >= 0 && (::fstat(m_same, &st) != 0 || !S_ISREG(st.st_mode)))
                dropSame();
            if (m_same >= 0)
                return true;
        }
        return create(error);
    }

    bool write(QByteArrayView bytes, QString* error) override
    {
        if (m_same >= 0) {
            if (sameAs(bytes)) {
                m_compared += bytes.size();
                return true;
            }
            // Not the same after all: what was compared so far is written from the file.
            if (!create(error) || !copyFromSame(m_compared, error))
                return false;
            dropSame();
        }
        return writeOut(bytes, error);
    }

    // Set to be written out now, and synced all together once the archive is unpacked.
    bool end(QString* error) override
    {
        if (m_same >= 0 && !linkSame(error))
            return false;
        if (m_fd >= 0) {
            ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            const bool closed = ::close(m_fd) == 0;
            m_fd = -1;
            if (!closed)
                return fail(error, errno);
        }
        m_written.append(m_name);
        return true;
    }

    // The files written, in order.
    const QStringList& written() const { return m_written; }

private:
    bool create(QString* error)
    {
        m_fd = ::openat(m_folderFd, m_encoded.constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        return m_fd >= 0 || fail(error, errno);
    }

    bool writeOut(QByteArrayView bytes, QString* error)
    {
        const char* p = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(m_fd, p, size_t(left));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return fail(error, errno);
            }
            p += n;
            left -= n;
        }
        return true;
    }

    // Whether the data directory's photo holds bytes where the unpacking is.
    bool sameAs(QByteArrayView bytes)
    {
        m_buffer.resize(bytes.size());
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::pread(m_same, m_buffer.data() + got, size_t(bytes.size() - got),
                                      off_t(m_compared + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            got += n;
        }
        return std::memcmp(m_buffer.constData(), bytes.data(), size_t(bytes.size())) == 0;
    }

    // The first length bytes of the photo in the data directory, written into the staging file.
    bool copyFromSame(qint64 length, QString* error)
    {
        m_buffer.resize(256 * 1024);
        for (qint64 at = 0; at < length;) {
            const ssize_t n =
                ::pread(m_same, m_buffer.data(),
                        size_t(std::min<qint64>(m_buffer.size(), length - at)), off_t(at));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return fail(error, n < 0 ? errno : EIO);
            if (!writeOut(QByteArrayView(m_buffer.constData(), n), error))
                return false;
            at += n;
        }
        return true;
    }

    // The photo compared whole: linked into the staging folder when it is exactly as long and
    // the link is to the file compared; otherwise copied from it.
    bool linkSame(QString* error)
    {
        struct stat same {};
        struct stat linked {};
        const bool whole = ::fstat(m_same, &same) == 0 && same.st_size == m_compared;
        if (whole &&
            ::linkat(m_dataFd, m_encoded.constData(), m_folderFd, m_encoded.constData(), 0) == 0) {
            if (::fstatat(m_folderFd, m_encoded.constData(), &linked, AT_SYMLINK_NOFOLLOW) == 0 &&
                linked.st_ino == same.st_ino && linked.st_dev == same.st_dev) {
                dropSame();
                return true;
            }
            // Replaced meanwhile: the link is to another file.
            ::unlinkat(m_folderFd, m_encoded.constData(), 0);
        }
        const bool copied = create(error) && copyFromSame(m_compared, error);
        dropSame();
        return copied;
    }

    void dropSame()
    {
        if (m_same >= 0)
            ::close(m_same);
        m_same = -1;
    }

    bool fail(QString* error, int err)
    {
        *error = QCoreApplication::translate("orvanta::backup", "Could not unpack %1: %2")
                     .arg(m_name, systemReason(err));
        return false;
    }

    int m_folderFd;
    int m_dataFd;
    int m_fd = -1;
    int m_same = -1;       // the data directory's photo of this name, while it matches
    qint64 m_compared = 0; // how much of it matched
    QString m_name;
    QByteArray m_encoded;
    QByteArray m_buffer;
    QStringList m_written;
};

// Syncs each of the files named in the folder, then the folder: only what the restore wrote,
// never the whole disk (whose other writes are none of its business). The files are synced
// side by side, so that the file system can commit them together.
bool syncWritten(int folderFd, const QStringList& names)
{
    std::atomic<qsizetype> next{0};
    std::atomic<bool> ok{true};
    const auto work = [&] {
        for (qsizetype i = next++; i < names.size() && ok; i = next++) {
            const int fd = ::openat(folderFd, QFile::encodeName(names[i]).constData(),
                                    O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0 || !syncFile(fd))
                ok = false;
            if (fd >= 0)
                ::close(fd);
        }
    };
    const qsizetype helpers = std::min<qsizetype>(3, names.size() / 16);
    std::vector<std::thread> threads;
    for (qsizetype i = 0; i < helpers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
    return ok && syncFolder(folderFd);
}

// The set's files now in the data directory (regular files and links alike, since a link
// under a set name is replaced too).
QStringList setFilesIn(int dirFd)
{
    QStringList names = entryNames(dirFd);
    names.removeIf([](const QString& name) { return !belongsToSet(name); });
    return names;
}

bool existsIn(int dirFd, const QString& name)
{
    struct stat st {};
    return ::fstatat(dirFd, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Carries the switch out: each staged file renamed over its name, the old set's other files
// removed, then the journal and the staging folder. Running it again after a kill at any
// point ends in the same place.
bool applySwitch(const QString& dataDir, int dataFd, const QStringList& incoming, QString* error)
{
    const QByteArray staging = QFile::encodeName(StagingFolder);
    const int stagingFd =
        ::openat(dataFd, staging.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const QSet<QString> wanted(incoming.begin(), incoming.end());
    for (const QString& name : incoming) {
        const QByteArray encoded = QFile::encodeName(name);
        if (stagingFd >= 0 &&
            ::renameat(stagingFd, encoded.constData(), dataFd, encoded.constData()) == 0)
            continue;
        // Moved before the kill: it is already in place.
        if (errno == ENOENT || stagingFd < 0) {
            if (existsIn(dataFd, name))
                continue;
        }
        *error = QCoreApplication::translate("orvanta::backup", "Could not put %1 in place: %2")
                     .arg(name, systemReason(errno));
        if (stagingFd >= 0)
            ::close(stagingFd);
        return false;
    }
    if (stagingFd >= 0)
        ::close(stagingFd);
    for (const QString& name : setFilesIn(dataFd)) {
        if (!wanted.contains(name) &&
            ::unlinkat(dataFd, QFile::encodeName(name).constData(), 0) != 0 && errno != ENOENT) {
            *error = QCoreApplication::translate("orvanta::backup", "Could not remove %1: %2")
                         .arg(name, systemReason(errno));
            return false;
        }
    }
    syncFolder(dataFd);
    if (::unlinkat(dataFd, QFile::encodeName(JournalFile).constData(), 0) != 0 && errno != ENOENT) {
        *error = QCoreApplication::translate("orvanta::backup", "Could not remove %1: %2")
                     .arg(JournalFile, systemReason(errno));
        return false;
    }
    syncFolder(dataFd);
    removeFolderTree(dataFd, StagingFolder);
    (void)dataDir;
    return true;
}

// The names a journal lists; false when it is no journal of this app or names a file
// outside the set.
bool parseJournal(const QByteArray& bytes, QStringList* names)
{
    if (!bytes.startsWith(JournalMark))
        return false;
    for (const QByteArray& line : bytes.mid(JournalMark.size()).split('\n')) {
        if (line.isEmpty())
            continue;
        const QString name = QString::fromUtf8(line);
        if (!belongsToSet(name))
            return false;
        names->append(name);
    }
    return true;
}

} // namespace

RestoreOutcome restoreArchive(const RestoreRequest& request)
{
    RestoreOutcome outcome;
    const Clock& clock = request.clock ? *request.clock : Clock::system();
    QString error;
    const FolderHandle data = openFolder(request.dataDir, {}, &error);
    if (!data.isOpen()) {
        outcome.message = error;
        return outcome;
    }
    // Unpacked whole and checked as it goes, before anything of the set changes; a refusal
    // takes the staging folder away again.
    removeFolderTree(data.fd(), StagingFolder);
    const FolderHandle staging = openFolder(request.dataDir, {StagingFolder}, &error);
    if (!staging.isOpen()) {
        outcome.message = error;
        return outcome;
    }
    // The current set is saved as an automatic backup while the archive is unpacked beside
    // it: the two read and write files of their own, and the switch waits for both.
    BackupOutcome saved;
    const bool hadAutomaticFolder = existsIn(data.fd(), AutomaticFolder);
    std::thread saving;
    if (request.saveCurrentFirst)
        saving = std::thread(
            [&] { saved = writeSafetyBackup(request.dataDir, clock, request.appVersion); });
    StagingSink sink(staging.fd(), data.fd());
    const CheckOutcome unpacked = checkArchive(request.archivePath, &sink);
    const bool synced = unpacked.ok && syncWritten(staging.fd(), sink.written());
    if (saving.joinable())
        saving.join();
    if (!unpacked.ok || !synced) {
        removeFolderTree(data.fd(), StagingFolder);
        // A refused archive changes nothing, not even the automatic backups.
        if (saved.ok)
            QFile::remove(saved.path);
        if (!hadAutomaticFolder)
            ::unlinkat(data.fd(), QFile::encodeName(AutomaticFolder).constData(), AT_REMOVEDIR);
        outcome.message = unpacked.ok ? QCoreApplication::translate(
                                            "orvanta::backup", "Could not sync the unpacked backup")
                                      : unpacked.message;
        return outcome;
    }
    if (request.saveCurrentFirst) {
        if (!saved.ok) {
            removeFolderTree(data.fd(), StagingFolder);
            outcome.message =
                QCoreApplication::translate("orvanta::backup",
                                            "The current data could not be saved first, so "
                                            "nothing was restored: %1")
                    .arg(saved.error);
            return outcome;
        }
        outcome.safetyBackup = saved.path;
    }

    RecordStore store(request.dataDir, &clock);
    QByteArray journal = JournalMark;
    for (const QString& name : unpacked.summary.names)
        journal += name.toUtf8() + '\n';
    const bool switched = underStoreLock(store, [&] {
        if (!safefile::writeAll(store.pathOf(JournalFile), journal, &error) ||
            !applySwitch(request.dataDir, data.fd(), unpacked.summary.names, &error))
            return false;
        // A deletion still offered for undo took its rows and photos from the set just
        // replaced: they never come back into the restored one.
        Trash(store).discard();
        return true;
    });
    if (!switched) {
        // Before the journal was written nothing changed; after it, the next start finishes.
        if (!existsIn(data.fd(), JournalFile))
            removeFolderTree(data.fd(), StagingFolder);
        outcome.message =
            QCoreApplication::translate("orvanta::backup", "The backup could not be restored: %1")
                .arg(error.isEmpty() ? store.lastError() : error);
        return outcome;
    }
    pruneAutomaticBackups(request.dataDir);
    outcome.ok = true;
    outcome.summary = unpacked.summary;
    return outcome;
}

bool finishInterruptedRestore(const QString& dataDir, QString* error)
{
    QString reason;
    const BusyMark busy(dataDir);
    if (!busy.held())
        return true;
    const FolderHandle data = openFolder(dataDir, {}, &reason);
    if (!data.isOpen()) {
        if (error)
            *error = reason;
        return false;
    }
    if (const FolderHandle automatic =
            FolderHandle(::openat(data.fd(), QFile::encodeName(AutomaticFolder).constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        automatic.isOpen())
        removeBackupParts(automatic.fd(), QDateTime::currentSecsSinceEpoch(), 0);
    // One automatic backup too many, when a kill came between a restore's safety backup and
    // its switch.
    pruneAutomaticBackups(dataDir);
    // The snapshot folders of backups a kill cut short: none runs while the mark is held.
    for (const QString& name : entryNames(data.fd())) {
        if (name.startsWith(SnapshotPrefix))
            removeFolderTree(data.fd(), name);
    }

    RecordStore store(dataDir);
    bool ok = true;
    underStoreLock(store, [&] {
        QByteArray bytes;
        if (!safefile::readAll(store.pathOf(JournalFile), &bytes, &reason)) {
            ok = false;
            return false;
        }
        QStringList names;
        if (bytes.isEmpty() || !parseJournal(bytes, &names)) {
            // No switch was under way (or its journal is no journal): the old set stands.
            ::unlinkat(data.fd(), QFile::encodeName(JournalFile).constData(), 0);
            removeFolderTree(data.fd(), StagingFolder);
            return true;
        }
        ok = applySwitch(dataDir, data.fd(), names, &reason);
        if (ok)
            Trash(store).discard();
        return ok;
    });
    if (!ok && error)
        *error = reason;
    return ok;
}

} // namespace orvanta::backup
