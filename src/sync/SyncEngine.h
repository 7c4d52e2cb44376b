#pragma once

#include "sync/SyncAccount.h"
#include "sync/SyncState.h"
#include "sync/WebDavClient.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

namespace orvanta {
class Clock;
}

namespace orvanta::sync {

struct SyncRun;

// What one sync did, or why it failed.
struct SyncOutcome {
    bool ok = false;
    QString reason; // why it failed; empty on success
    DavFailure failure = DavFailure::None;
    QString fingerprint; // of a refused certificate
    int changesSent = 0;
    int batchesSent = 0;
    int changesReceived = 0;
    int batchesReceived = 0;
    int conflicts = 0;
    int restored = 0; // records deleted here or elsewhere that an edit brought back
    int photosSent = 0;
    int photosReceived = 0;
    int batchesRemoved = 0;    // this device's old batches that every device had read
    bool refilled = false;     // the server had lost this device's files: they were sent again
    QString madeFolder;        // the server folder that was missing and that this sync made
    bool localChanged = false; // the data files were written
    qint64 bytesSent = 0;
    qint64 bytesReceived = 0;
    QStringList warnings; // batches refused, photos waited for, clocks ahead
    qint64 finishedMs = 0;

    // One line for the settings screen and the command line.
    QString summary() const;
};

// A data file as stat tells it. Every write of the store (a new file renamed into place, an
// append) changes it; a sync that finds it as its engine's last commit left it, with the hash
// the state holds, need not read the file.
struct FileStat {
    qint64 size = -1;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool known() const { return size >= 0; }
    bool operator==(const FileStat&) const = default;
};

// One sync of a data directory with a WebDAV server: sends this device's changes since the
// last sync as a new batch, reads the other devices' new batches and merges them, and writes
// the merged data files under the store's lock. It waits for every step, so it runs on a
// worker thread. Keeping the object between syncs keeps the state read.
class SyncEngine {
public:
    static inline const QString JournalFile = QStringLiteral("SyncJournal.dat");
    static inline const QString AppFolder = QStringLiteral("Orvanta/");
    // In each device's folder: how far that device has read every other one.
    static inline const QString ReadsFile = QStringLiteral("reads.txt");
    // A device heard from within this long is waited for before batches it has not read go.
    static constexpr qint64 HeardWithinMs = 90LL * 24 * 3600 * 1000;
    static constexpr qint64 PublishReadsEveryMs = 24LL * 3600 * 1000;
    static constexpr int MaxRemovedPerSync = 500;
    // A stamp further ahead of this device's clock is refused; beyond the warning it is
    // taken but the outcome tells that the other device's clock runs ahead.
    static constexpr qint64 MaxAheadMs = 7LL * 24 * 3600 * 1000;
    static constexpr qint64 WarnAheadMs = 5LL * 60 * 1000;
    // How long a note waits for its photo before it is taken without it.
    static constexpr qint64 PhotoWaitMs = 24LL * 3600 * 1000;

    struct Options {
        QString dataDir;
        SyncAccount account;
        QString password;
        const Clock* clock = nullptr;
        int timeoutMs = 30000;
        int attempts = 3;
        int backoffMs = 400;
        // The throughput floor of every transfer (WebDavClient::Options).
        qint64 floorBytesPerSecond = 1024;
        int floorWindowMs = 30000;
        // For tests: called before each step with its name; true ends the sync there, as if
        // the process had been killed (nothing after it is done, nothing is cleaned up).
        std::function<bool(const QString& step)> interrupt;
        // A snapshot is written after this many batches since the last one.
        int snapshotEvery = 200;
        // How much of a received batch is held and merged at a time.
        BatchBounds batchBounds;
    };

    explicit SyncEngine(Options options);

    SyncOutcome run();
    // The server connection's options from the sync's.
    static WebDavClient::Options davOptionsOf(const Options& options);
    // From any thread: the running sync ends within a second, at its next step or inside the
    // request it waits for, with "the sync was stopped"; the next run() starts afresh.
    void abort() { m_stop = true; }
    // The data directory's device identifier, once a sync has made one.
    QString device() const;

    Options& options() { return m_options; }

private:
    bool runOnce(SyncOutcome* outcome, bool* retry);
    bool loadState(SyncRun& run);
    bool takeOverStateFiles(SyncRun& run);

    Options m_options;
    std::atomic<bool> m_stop{false};
    // The device identifier of the state the last sync read.
    QString m_device;
    // The data files as the last successful commit left them, and their hashes.
    FileStat m_fileStats[3];
    QByteArray m_fileHashes[3];
    qint64 m_readsPublishedMs = 0;
};

// Finishes the writes of a sync that was interrupted after its state was written, so that the
// data files and the state always match. Runs at the start of every sync.
bool recoverInterruptedSync(const QString& dataDir, QString* error);

} // namespace orvanta::sync
