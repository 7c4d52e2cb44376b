#pragma once

#include "sync/ChangeBatch.h"
#include "sync/WebDavClient.h"

#include <QHash>
#include <QString>

#include <functional>

class QFile;

// Photo transfers: streamed between disk and server, never held whole, up to four at a time.
namespace orvanta::sync {

// Runs job(client, i) for every i below count on up to MaxInFlight workers, each with a client
// of its own made from options, whose connection it keeps for all its transfers. Waits for all;
// what the workers sent and received is counted into counter.
inline constexpr int MaxInFlight = 4;
void runParallel(const WebDavClient::Options& options, int count,
                 const std::function<void(WebDavClient& client, int i)>& job,
                 WebDavClient& counter);

enum class PutKind { AlreadyThere, Written, WrittenOver };

// Puts the file name into folder, a file written once: only where the server does not hold
// these very bytes under its name already. listing is what the folder's listing told, name
// to size (-1: not told). Anything else under the name, a part of a cut upload that the
// server kept, is written over: the caller is the only one writing it, or every other writer
// writes the same bytes.
DavResult putWhole(WebDavClient& dav, const QString& folder, const QString& name,
                   const QByteArray& bytes, const QHash<QString, qint64>& listing, PutKind* kind);
// The same for a file streamed from disk (open for reading).
DavResult putFileWhole(WebDavClient& dav, const QString& folder, const QString& name, QFile& file,
                       const QHash<QString, qint64>& listing, PutKind* kind);

// Downloads the server's file at path into the file target in dir: into a temporary file
// beside it, synced and renamed over target once whole. jpeg tells whether it begins as a JPEG
// does; one that does not is not kept. damaged tells that it is not the file check describes
// (its size or SHA-256 differ; a check not known takes any file): it is not kept either.
// error holds the reason of a local failure.
DavResult downloadPhoto(WebDavClient& dav, const QString& path, const QString& target,
                        const PhotoCheck& check, bool* jpeg, bool* damaged, QString* error);

// Downloads the server's file at path into file, a temporary file made beside the data file
// target (the start-up clean-up's pattern), that is no longer named once open: it goes when
// file is closed, also when the sync is killed. file is then open for reading and writing at
// its end. error holds the reason of a local failure.
//
// With maxBytes, the file may come to that much (more than the client's maxResponseBytes, the
// bound when it is not given), and to no more than the free space of target's file system
// leaves; a file larger than either, or listed larger (listedSize, -1 when not told), fails
// with TooLarge and the reason, and is not downloaded further.
DavResult downloadToScratch(WebDavClient& dav, const QString& path, const QString& target,
                            QFile* file, QString* error, qint64 maxBytes = 0,
                            qint64 listedSize = -1);

} // namespace orvanta::sync
