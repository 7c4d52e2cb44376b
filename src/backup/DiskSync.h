#pragma once

// The calls that make what a backup or a restore wrote durable: the archive before it gets
// its name, the restore's unpacked files and folders before its journal. Replaceable, as the
// data files' own writes are (safefile::SystemCalls), so that a test can see what is synced
// and when, or make a sync fail.
namespace orvanta::backup {

struct SyncCalls {
    int (*syncFile)(int fd);   // a file written
    int (*syncFolder)(int fd); // a folder whose entries changed
};
SyncCalls defaultSyncCalls();
// Puts calls in place for every later sync and returns the ones before.
SyncCalls setSyncCalls(SyncCalls calls);

// Through the calls in place; false with errno kept.
bool syncFile(int fd);
bool syncFolder(int fd);

} // namespace orvanta::backup
