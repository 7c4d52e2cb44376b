// The writer process of the restore crash test: restores the archives A.zip and B.zip beside
// its data directory in turn (odd steps B, even steps A), for ever, telling its parent before
// and after each step, until it is killed.

#include "StepWriter.h"

#include "backup/Folders.h"
#include "backup/Restore.h"
#include "data/Clock.h"

#include <QDir>
#include <QFileInfo>

int main(int argc, char** argv)
{
    const orvanta::Clock clock(1714564800000LL);
    return orvanta::test::runStepsUntilKilled(
        argc, argv, &clock, [&](orvanta::RecordStore& store, qint64 step, QString* error) {
            const orvanta::backup::BusyMark busy(store.dataDir());
            if (!busy.held()) {
                *error = busy.reason();
                return false;
            }
            orvanta::backup::RestoreRequest request;
            request.dataDir = store.dataDir();
            request.archivePath =
                QFileInfo(store.dataDir())
                    .dir()
                    .filePath(step % 2 == 1 ? QStringLiteral("B.zip") : QStringLiteral("A.zip"));
            request.clock = &clock;
            request.appVersion = QStringLiteral("1.0");
            const orvanta::backup::RestoreOutcome outcome =
                orvanta::backup::restoreArchive(request);
            if (!outcome.ok)
                *error = outcome.message;
            return outcome.ok;
        });
}
