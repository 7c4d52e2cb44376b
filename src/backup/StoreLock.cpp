/*
 * Joins two outcomes into one: the lock was taken and the work succeeded.
 */
#include "backup/StoreLock.h"

#include "data/RecordStore.h"

namespace orvanta::backup {

bool underStoreLock(RecordStore& store, const std::function<bool()>& work)
{
    bool done = false;
    return store.runLocked([&] { done = work(); }) && done;
}

} // namespace orvanta::backup
