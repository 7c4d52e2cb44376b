#pragma once

#include "backup/ArchiveWriter.h"
#include "backup/BackupFormat.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace orvanta {
class Clock;
}

// The automatic backups in the private storage directory's backups folder: one a day, the
// newest AutomaticKept kept.
namespace orvanta::backup {

struct AutomaticBackup {
    QString name;
    QString path;
    QDateTime when; // local time, from the name
};

// Newest first.
QList<AutomaticBackup> automaticBackups(const QString& dataDir);
// Whether today (the clock's local date) has no automatic backup yet.
bool automaticBackupDue(const QString& dataDir, const Clock& clock);
// Writes an automatic backup, removing all but the newest AutomaticKept (one less before the
// write, so that there are never more).
BackupOutcome writeAutomaticBackup(const QString& dataDir, const Clock& clock,
                                   const QString& appVersion);
// Writes an automatic backup without making room first: the restore's safety backup, which
// the restore removes again when it refuses the archive, so that a refusal changes nothing.
// The restore prunes once it has switched, and a start prunes what a kill left over.
BackupOutcome writeSafetyBackup(const QString& dataDir, const Clock& clock,
                                const QString& appVersion);
// Removes all but the newest keep automatic backups.
void pruneAutomaticBackups(const QString& dataDir, int keep = AutomaticKept);

} // namespace orvanta::backup
