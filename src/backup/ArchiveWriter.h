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
};

struct BackupOutcome {
    bool ok = false;
    QString path;     // the archive written
    QString fileName; // its name alone
    QString error;    // why none was written
};

// Writes one archive of the data directory's set (the data files that exist and every note
// photo) with its manifest, holding the store's lock while it reads. JPEGs are stored as
// they are, text files deflated; nothing is held in memory whole. The archive appears under
// its final name only once complete and synced; a name in use is never replaced (the next
// free one is taken), and a failed write leaves nothing behind.
BackupOutcome writeBackup(const BackupRequest& request);

} // namespace orvanta::backup
