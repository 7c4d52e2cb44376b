#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>

#include <sys/types.h>
#include <sys/uio.h>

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
// socket, a device) or is larger than MaxFileSize. It is opened without blocking and never
// read past MaxFileSize. A symbolic link is followed.
bool readAll(const QString& path, QByteArray* out, QString* error);
// Whether the file holds exactly bytes (a missing file: none), read as readAll reads it but a
// piece at a time, never whole; false (reason in error) when readAll would fail.
bool holdsExactly(const QString& path, QByteArrayView bytes, bool* same, QString* error);

// The one read of a picture file (a note's photo or thumbnail): the whole file into out, or
// false with the reason in error ("Could not read 17_Small.jpg: Not a regular file"). Only a
// regular file of at most maxSize bytes is read; a missing file, a symbolic link (never
// followed), a folder, a pipe, a socket or a device is refused. It is opened without
// blocking, so a pipe in a picture's place never holds up the thread that reads it.
bool readPicture(const QString& path, qint64 maxSize, QByteArray* out, QString* error);
// The same checks for a picture that is streamed rather than read whole: an open descriptor
// (the caller closes it) with the file's size in size, or -1 with the reason in error.
int openPicture(const QString& path, qint64 maxSize, qint64* size, QString* error);

// Replaces the file's content by bytes, creating the directory and the file when missing.
// A file that readAll could not read is never replaced. A symbolic link is followed and its
// target replaced (the link stays); the new file keeps the old one's permissions. Once the
// new content is renamed into place the write has succeeded: a failing sync of the folder
// after that is logged, not reported.
bool writeAll(const QString& path, QByteArrayView bytes, QString* error);
// The same with the content given as pieces written one after another, so that a rewrite
// can hand over unchanged rows where they lie instead of copying them first.
bool writeAll(const QString& path, const QList<QByteArrayView>& pieces, QString* error);
// Takes one piece of a streamed write; false when writing it failed (the write is then lost).
using PieceSink = std::function<bool(QByteArrayView piece)>;
// The same again with the content made while it is written: produce hands each piece to the
// sink it is given, in order, and may let a piece go once the sink has taken it, so that the
// whole content is never held at once. The same temporary file, sync and rename as writeAll:
// the target is replaced only when produce returns true and every piece was written. When
// produce gives up (returns false with no failed piece) the target stays as it was, false is
// returned and error is left as produce set it.
bool writeStreamed(const QString& path, const std::function<bool(const PieceSink& sink)>& produce,
                   QString* error);

// Where the torn end of a file begins, told from its last bytes: how many bytes of tail to
// keep (tail.size() keeps them all), or -1 when these bytes do not tell and more are needed
// (never when whole, which says that tail is the whole file).
using TornTail = qsizetype (*)(QByteArrayView tail, bool whole);

enum class AppendResult {
    Appended,
    ReadFailed,  // the file cannot be read (as readAll says); nothing was written
    WriteFailed, // writing failed; the file was cut back to its length before
};

// Appends bytes to the end of the file in place, creating the folder and the file when
// missing: only the new bytes are written (then synced), so an append needs only its own size
// free and costs the same at any file length. The end that tornTail marks as torn (left by an
// interrupted append) is cut off first. The file is checked as readAll checks it, and an
// append that would take it past MaxFileSize is refused ("File too large"). A symbolic link
// is followed. On failure the reason is in error, and the file is cut back to its length
// before the new bytes. allOrNothing (for several rows at once) first notes that length in
// "<name>.append-pending" beside the file and removes the note once the bytes are synced, so
// that a start after a kill inside the write cuts them off (rollBackUnfinishedAppend);
// without it a kill can leave a part of the bytes, which the next append's or start's cut
// of the torn end must take care of.
AppendResult append(const QString& path, QByteArrayView bytes, TornTail tornTail, bool allOrNothing,
                    QString* error);

// Undoes the append of several rows that a kill interrupted, as its note beside the file at
// path tells, and removes the note; true when there was none or it is done.
bool rollBackUnfinishedAppend(const QString& path, QString* error);

// Cuts the end that tornTail marks as torn off an existing file; true when there was nothing
// to do or the cut succeeded. A missing file needs nothing.
bool cutTornTail(const QString& path, TornTail tornTail, QString* error);

// Opens the lock file at path for flock, creating it when missing, without blocking and
// without following a symbolic link; -1 (the reason in error, e.g. "Could not lock
// .store.lock: Is a directory") when it cannot be opened or is no regular file.
int openLockFile(const QString& path, QString* error);

// Removes the file at path and syncs its folder; a missing file is no failure.
bool remove(const QString& path, QString* error);

// Temporary files of writeAll look like "<name>.tmp-XXXXXXXX" (eight hex digits).
bool isTemporaryName(const QString& fileName);

// Removes the temporary files that an interrupted writeAll left in dir; returns how many.
int removeTemporaries(const QString& dir);

// The system calls that write and make a write durable, replaceable so that tests can make
// them fail or count what they write. A member left null stands for the system's own call.
struct SystemCalls {
    int (*syncFile)(int fd);
    int (*syncDirectory)(int fd);
    int (*rename)(const char* from, const char* to);
    ssize_t (*write)(int fd, const void* data, size_t size) = nullptr;
    ssize_t (*writev)(int fd, const struct iovec* vectors, int count) = nullptr;
};
SystemCalls defaultSystemCalls();
// Puts calls in place for every later write and returns the ones before.
SystemCalls setSystemCalls(SystemCalls calls);

} // namespace orvanta::safefile
