/*
 * Keeps no record of its own: the archive names in the backups folder say which automatic backups
 * exist and when each was made. The listing, newest first, is read afresh by both the once-a-day
 * check and the pruning. Writing fills in a request aimed at that folder and hands it to
 * writeBackup(), with pruning before it and, when it succeeds, after it.
 */
#include "backup/AutomaticBackups.h"

#include "backup/BackupFormat.h"
#include "backup/Folders.h"
#include "data/Clock.h"
#include "data/Dates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta::backup {

QList<AutomaticBackup> automaticBackups(const QString& dataDir)
{
    const QDir folder(QDir(dataDir).filePath(AutomaticFolder));
    QList<AutomaticBackup> found;
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        AutomaticBackup backup;
        // Files with other names stay out of the list, so pruning never touches them.
        if (!isArchiveName(info.fileName(), &backup.when))
            continue;
        backup.name = info.fileName();
        backup.path = info.absoluteFilePath();
        found.append(backup);
    }
    // The names sort by time; a second one in the same second has its number after it.
    std::sort(found.begin(), found.end(), [](const AutomaticBackup& a, const AutomaticBackup& b) {
        if (a.when != b.when)
            return a.when > b.when;
        // A longer name has the higher number: "-10" is newer than "-9", though comparing the text
        // alone would put "-9" first.
        return a.name.size() != b.name.size() ? a.name.size() > b.name.size() : a.name > b.name;
    });
    return found;
}

bool automaticBackupDue(const QString& dataDir, const Clock& clock)
{
    const QDate today = dates::now(clock).toLocalTime().date();
    const QList<AutomaticBackup> backups = automaticBackups(dataDir);
    // Only the newest one is looked at, so one dated tomorrow, after the clock was set back, makes
    // a backup due as well.
    return backups.isEmpty() || backups.first().when.date() != today;
}

void pruneAutomaticBackups(const QString& dataDir, int keep)
{
    QString error;
    // Creates the folder when it is missing; a link in its place is refused, and nothing is
    // removed.
    const FolderHandle folder = openFolder(dataDir, {AutomaticFolder}, &error);
    if (!folder.isOpen())
        return;
    const QList<AutomaticBackup> backups = automaticBackups(dataDir);
    // With keep at 7 and nine backups, those at 7 and 8 go, the two oldest. keep must not be
    // negative, as it is the first index read.
    for (qsizetype i = keep; i < backups.size(); ++i)
        ::unlinkat(folder.fd(), QFile::encodeName(backups[i].name).constData(), 0);
}

BackupOutcome writeSafetyBackup(const QString& dataDir, const Clock& clock,
                                const QString& appVersion)
{
    BackupRequest request;
    request.dataDir = dataDir;
    request.folderBase = dataDir;
    request.folderParts = {AutomaticFolder};
    request.clock = &clock;
    request.appVersion = appVersion;
    return writeBackup(request);
}

BackupOutcome writeAutomaticBackup(const QString& dataDir, const Clock& clock,
                                   const QString& appVersion)
{
    // Room for the new one first, so that a kill between writing and pruning never leaves
    // more than the kept number.
    pruneAutomaticBackups(dataDir, AutomaticKept - 1);
    BackupOutcome outcome = writeSafetyBackup(dataDir, clock, appVersion);
    if (outcome.ok)
        pruneAutomaticBackups(dataDir);
    return outcome;
}

} // namespace orvanta::backup
