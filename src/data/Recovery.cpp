#include "data/Recovery.h"

#include "data/Clock.h"
#include "data/Dates.h"
#include "data/Deletions.h"
#include "data/RecordStore.h"
#include "data/Trash.h"

#include <QThreadPool>

namespace orvanta {

void recoverAtStart(RecordStore& store)
{
    store.removeLeftoverTemporaries();
    store.repairInterruptedAppends();
    finishPendingDeletions(store);
    // An undo that a kill cut short is finished; no deletion is undone after a restart.
    Trash::recover(store);
    // A photo younger than a day may be one whose note is being saved right now.
    const qint64 before = store.clock().nowMs() - dates::DayMs;
    QThreadPool::globalInstance()->start([dir = store.dataDir(), before] {
        RecordStore own(dir);
        own.removeUnnamedPhotos(before);
    });
}

} // namespace orvanta
