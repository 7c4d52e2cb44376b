#pragma once

#include "backup/ArchiveCheck.h"

#include <QString>

namespace orvanta {
class Clock;
}

namespace orvanta::backup {

// The restore's traces in the data directory: the files of the archive unpacked and synced
// here first, and the journal that names them once they are all in place, so that a start
// after a kill finishes the switch instead of leaving half of each set.
inline const QString StagingFolder = QStringLiteral(".restore-staging");
inline const QString JournalFile = QStringLiteral(".restore-journal");

struct RestoreRequest {
    QString dataDir;
    QString archivePath;
    const Clock* clock = nullptr;
    QString appVersion;
    // Save the current set as an automatic backup before anything changes.
    bool saveCurrentFirst = true;
};

struct RestoreOutcome {
    bool ok = false;
    QString message;       // why nothing was restored
    BackupSummary summary; // what was restored
    QString safetyBackup;  // the automatic backup of the set before, when one was written
};

// Replaces the data directory's set (data files and note photos) by the archive's: unpacks
// it into StagingFolder, checking it whole as it goes, syncs it, saves the current set as an
// automatic backup, then under the store's lock records the journal and switches. Any refusal
// leaves the data directory as it was. The caller holds the data directory's BusyMark.
RestoreOutcome restoreArchive(const RestoreRequest& request);

// At start-up, before the store is used: finishes a switch that a kill interrupted (the
// journal is only written once the new set lies synced in the staging folder, so the switch
// is carried forward), removes a staging folder without a journal (the old set stands), and
// the temporary files of killed backups in the backups folder. Does nothing while another
// process backs up or restores on the directory. False with *error when a switch could not
// be finished.
bool finishInterruptedRestore(const QString& dataDir, QString* error = nullptr);

} // namespace orvanta::backup
