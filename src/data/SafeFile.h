#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file in the
// same directory, which is synced, renamed over the target, and the directory synced; after a
// crash the target holds either its old or its new content, never a mixture.
namespace orvanta::safefile {

// The largest data file that is read. Years of heavy use (fifty long notes a day for ten
// years) stay below 200 MB, and a file is held whole in memory twice over (bytes and text),
// so anything larger is damage or no file of this app.
inline constexpr qint64 MaxFileSize = 256LL * 1024 * 1024;

// Reads the whole file into out. A missing file gives true and an empty out; false (with the
// reason in error, e.g. "Could not read taskdata.dat: Permission denied") means the file
// exists but could not be read: it cannot be opened, is no regular file (a folder, a pipe, a
// device) or is larger than MaxFileSize. It is opened without blocking and never read past
// MaxFileSize.
bool readAll(const QString& path, QByteArray* out, QString* error);

// Replaces the file's content by bytes, creating the directory and the file when missing.
// A file that readAll could not read is never replaced. A symbolic link is followed and its
// target replaced (the link stays); the new file keeps the old one's permissions. Once the
// new content is renamed into place the write has succeeded: a failing sync of the folder
// after that is logged, not reported.
bool writeAll(const QString& path, QByteArrayView bytes, QString* error);
// The same with the content given as pieces written one after another, so that a rewrite
// can hand over unchanged rows where they lie instead of copying them first.
bool writeAll(const QString& path, const QList<QByteArrayView>& pieces, QString* error);

// Temporary files of writeAll look like "<name>.tmp-XXXXXXXX" (eight hex digits).
bool isTemporaryName(const QString& fileName);

// Removes the temporary files that an interrupted writeAll left in dir; returns how many.
int removeTemporaries(const QString& dir);

// The system calls that make a write durable, replaceable so that tests can make them fail.
struct SystemCalls {
    int (*syncFile)(int fd);
    int (*syncDirectory)(int fd);
    int (*rename)(const char* from, const char* to);
};
SystemCalls defaultSystemCalls();
// Puts calls in place for every later write and returns the ones before.
SystemCalls setSystemCalls(SystemCalls calls);

} // namespace orvanta::safefile
