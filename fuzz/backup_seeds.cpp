// backup_seeds DIR: writes real backups of small data directories into DIR as seeds for the
// backup fuzz target: a full one, one without photos, an empty one.

#include "../tests/services/backup/BackupFixture.h"

#include "backup/ArchiveWriter.h"
#include "data/Clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace orvanta;

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath("."))
        return 1;
    const Clock clock(1714564800000LL);
    int written = 0;
    const auto seed = [&](const char* name, int projects, int photos) {
        QTemporaryDir dir;
        RecordStore store(dir.path());
        if (projects > 0 && !test::backupfixture::fill(store, name, projects, photos, 600))
            return;
        QTemporaryDir folder;
        backup::BackupRequest request;
        request.dataDir = dir.path();
        request.folderBase = folder.path();
        request.clock = &clock;
        request.appVersion = "1.0";
        const backup::BackupOutcome outcome = backup::writeBackup(request);
        const QString target = out.filePath(QString("seed_%1.zip").arg(name));
        QFile::remove(target);
        if (outcome.ok && QFile::copy(outcome.path, target))
            ++written;
    };
    seed("full", 2, 2);
    seed("no_photos", 1, 0);
    seed("empty", 0, 0);
    return written == 3 ? 0 : 1;
}
