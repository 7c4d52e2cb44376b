#pragma once

#include <functional>

namespace orvanta {
class RecordStore;
}

namespace orvanta::backup {

// Runs work holding the store's lock, so that a backup's reads and a restore's switch see no
// write of the app in between; false when the lock cannot be taken (the reason in the store's
// lastError()) or when work returns false.
bool underStoreLock(RecordStore& store, const std::function<bool()>& work);

} // namespace orvanta::backup
