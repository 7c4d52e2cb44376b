/*
 * Sends both kinds of sync through one pair of function pointers shared by the whole process,
 * fsync for each until replaced.
 */
#include "backup/DiskSync.h"

#include <utility>

#include <unistd.h>

namespace orvanta::backup {

namespace {

SyncCalls& calls()
{
    // Changes to the pair are not synchronized, so replace it only while no other thread syncs.
    static SyncCalls current = defaultSyncCalls();
    return current;
}

} // namespace

SyncCalls defaultSyncCalls()
{
    return {&::fsync, &::fsync};
}

SyncCalls setSyncCalls(SyncCalls replacement)
{
    return std::exchange(calls(), replacement);
}

bool syncFile(int fd)
{
    return calls().syncFile(fd) == 0;
}

bool syncFolder(int fd)
{
    return calls().syncFolder(fd) == 0;
}

} // namespace orvanta::backup
