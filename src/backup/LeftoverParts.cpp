/*
 * Picks out a folder's temporary backup files by name, type and age and unlinks them, passing over
 * failures without a report.
 */
#include "backup/LeftoverParts.h"

#include "backup/Folders.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta::backup {

void removeBackupParts(int dirFd, qint64 nowSeconds, qint64 minAgeSeconds)
{
    for (const QString& name : entryNames(dirFd)) {
        if (!name.startsWith(QStringLiteral(".Orvanta-backup-")) ||
            !name.endsWith(QStringLiteral(".part")))
            continue;
        const QByteArray encoded = QFile::encodeName(name);
        struct stat st {};
        // A link is seen as itself and so stays. With nowSeconds 10000 and minAgeSeconds 3600, a
        // file changed at 6400 goes and one changed at 6401 stays.
        if (::fstatat(dirFd, encoded.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && nowSeconds - st.st_mtime >= minAgeSeconds)
            ::unlinkat(dirFd, encoded.constData(), 0);
    }
}

} // namespace orvanta::backup
