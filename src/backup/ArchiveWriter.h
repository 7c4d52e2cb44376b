#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace orvanta {
class Clock;
}

namespace orvanta::backup {

struct BackupRequest {
    QString dataDir;
    // Where the archive goes: folderParts below folderBase, created when missing, no link
    // followed (folderBase itself is taken as given).
    QString folderBase;
    QStringList folderParts;
    const Clock* clock = nullptr;
    QString appVersion;
    // Called on the writing thread with the share done, 0 to 1.
    std::function<void(double)> progress;
    // Called on the writing thread with the photos as a person counts them (full size, not
    // their thumbnails): once with none done when the writing begins, then as each is in.
    std::function<void(int done, int total)> photoProgress;
};

struct BackupOutcome {
    bool ok = false;
    QString path;     // the archive written
    QString fileName; // its name alone
    QString error;    // why none was written
    // How long the store's lock was held: while the data files were copied aside.
    qint64 lockHeldMs = 0;
};

// The hidden folders in the data directory that a backup archives from, while it runs.
inline const QString SnapshotPrefix = QStringLiteral(".backup-snapshot-");

// Writes one archive of the data directory's set (the data files that exist and every note
// photo) with its manifest. The store's lock is held only while the set is taken aside into
// a snapshot folder (the data files copied, the photos hard-linked); the archive is written
// from the snapshot after it, and the manifest lists exactly what went into it. JPEGs are
// stored as they are, text files deflated; nothing is held in memory whole. The archive appears
// under its final name only once complete and synced; a name in use is never replaced (the next
// free one is taken), and a failed write leaves nothing behind.
BackupOutcome writeBackup(const BackupRequest& request);

} // namespace orvanta::backup
