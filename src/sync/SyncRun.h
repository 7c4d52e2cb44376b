#pragma once

#include "data/RecordStore.h"
#include "sync/SyncDatabase.h"
#include "sync/SyncEngine.h"
#include "sync/Transfers.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

// One sync, in the phases it goes through, over the context they share:
//   findLocalChanges (LocalChanges.cpp)  this device's changes since the last sync, into a batch
//   readServerFolders (ServerRead.cpp)   the listing of this device's folder; the photos known
//                                        to be on the server (the folder listed only at times)
//   sendPhotos, sendBatches (Send.cpp)   photos first, then the batches waiting in the outbox
//   readOtherDevices (ServerRead.cpp)    the other devices' new batches and their photos, each
//                                        checked whole, then merged a part at a time (Merge.cpp)
//   commitSync (Commit.cpp)              the journal, the merged data files, the state
// Each phase returns false when the sync ends there; the outcome then says why.
namespace orvanta::sync {

// How far a device has read the others, as it publishes it in its folder.
struct DeviceReads {
    qint64 writtenMs = 0;
    QHash<QString, qint64> read;
};

FileStat statOf(const QString& path);

struct SyncRun {
    SyncRun(const SyncEngine::Options& options, const Clock& clock, SyncOutcome* out);

    const SyncEngine::Options& options;
    const Clock& clock;
    RecordStore store;
    SyncOutcome* out;
    SyncDatabase database;
    SyncState state;
    qint64 now = 0;
    QString error;

    // The data files as read at the start, by kind.
    QByteArray localBytes[3];
    QByteArray localHashes[3]; // their SHA-256 (hex)
    // The records whose rows in the files as read are not the state's: the commit writes them.
    QSet<QString> rewrite[3];
    bool relayout[3] = {false, false, false}; // laid out otherwise than the state writes them
    // The files as the engine's last commit left them (stat, and the hash the state held), the
    // files as found now, and those not read because they were so (their bytes left empty).
    FileStat knownStats[3];
    QByteArray knownHashes[3];
    FileStat localStats[3];
    bool unread[3] = {false, false, false};
    // The fields changed here since the last sync, for counting conflicts.
    PendingFields pending;

    WebDavClient::Options davOptions;
    std::unique_ptr<WebDavClient> dav;
    DavResult r;

    // What the server's listing of this device's folder told.
    QString ownFolder;
    qint64 newestOwn = 0;
    QMap<qint64, bool> ownNumbers;   // number -> snapshot
    QHash<QString, qint64> ownSizes; // name -> size
    QList<std::pair<qint64, bool>> outbox;
    bool refill = false;
    // The photos known to lie whole on the server, name -> size: what this device sent or
    // fetched, or what the last listing of the folder told.
    QHash<QString, qint64> photosOnServer;
    bool photosListedNow = false;
    // The photos this sync fetched whole, name -> size.
    QHash<QString, qint64> photosFetched;
    // How far the others have read, as their folders tell; whether this device's is there.
    QHash<QString, DeviceReads> otherReads;
    bool readsListed = false;
    QHash<QString, qint64> readAtStart;
    qint64 publishedAtMs = 0; // when this device last told how far it read (the engine keeps it)

    // The photos of the changes read, fetched now or found here already.
    QStringList photosOfChanges;
    // Photos downloaded ahead of the changes that name them, by file name.
    struct Fetched {
        DavResult result; // its body stays empty: the photo went to its file
        bool jpeg = false;
        bool damaged = false; // not the file its change names: not kept
        QString error;        // a failure here, not on the server
    };
    QHash<QString, Fetched> fetched;
    MergeCounts counts;
    // The newest stamp among the changes of the batch being merged.
    Stamp newestRead;
    // Devices whose own clock ran ahead of this one's, by how far (the furthest seen).
    QMap<QString, qint64> clocksAhead;

    bool fail(const QString& reason, DavFailure failure = DavFailure::None);
    bool failDav(const DavResult& result);
    // Whether a test ends the sync at this step.
    bool stop(const QString& step) const;
    bool interrupted();
    void countBytes();
    // Saves the state (one transaction); false with the reason in error.
    bool saveState(const QString& token = {});
    // A snapshot of everything this device holds, into the outbox with the state that counts
    // it, so that an interrupted sync sends it rather than reusing its number.
    bool queueSnapshot();
};

// Writes a snapshot of the state into the outbox under the batch number of head (its device,
// number and covers), in pieces; size is what it wrote. False with the reason in error.
bool writeSnapshot(SyncRun& run, const Batch& head, qint64* size);

QByteArray serializeReads(const QHash<QString, qint64>& read, qint64 nowMs);
std::optional<DeviceReads> parseReads(const QByteArray& bytes);

// The phases, in their order.
bool findLocalChanges(SyncRun& run);
bool readServerFolders(SyncRun& run);
// Lists the photos folder (made when missing) into photosOnServer and keeps it.
bool listPhotos(SyncRun& run);
bool sendPhotos(SyncRun& run);
bool sendBatches(SyncRun& run);
bool readOtherDevices(SyncRun& run);
// false with retry set when a screen wrote the data files meanwhile.
bool commitSync(SyncRun& run, bool* retry);
// After the commit: tells how far this device has read, removes its batches all have read.
bool publishReads(SyncRun& run);
void compactHistory(SyncRun& run);

// The merge of what was read.
enum class PhotoState { Ready, Waiting, Failed };
// Downloads the photos that the changes name and that are not here yet, up to four at a time.
void prefetchPhotos(SyncRun& run, const QList<Change>& changes);
// Fetches the photos a change names that are not here yet.
PhotoState fetchPhotos(SyncRun& run, const Change& change);
// The photo files of the note base that lie here, for the commit to remove unless a note names
// them or waits for them.
void considerPhotosOf(SyncRun& run, const QString& base);
// Takes the notes held back for their photos whose photos came.
bool mergeHeldNotes(SyncRun& run);
// Applies changes of one batch of another device as they arrive, a part of the batch at a
// time; endBatch closes the batch once all its changes are applied: the clock, how far that
// device is read, what a snapshot covers, the counts.
bool mergeChanges(SyncRun& run, const QString& other, const QList<Change>& changes);
void endBatch(SyncRun& run, const QString& other, const BatchHeader& header, qsizetype changeCount);
// Tells each device whose clock runs ahead, once.
void warnOfClocksAhead(SyncRun& run);
// Counts the records that the merge brought back from a deletion.
void countRestored(SyncRun& run, const SyncState& beforeMerge);

// Shared by the phases.
const QString& devicesFolder();
const QString& photosFolder();
QByteArray digestOf(QByteArrayView bytes);
QStringList photoFilesOf(const QString& base);
QString photoOfChange(const Change& change);
// The names of the photo files that the notes of a notes file name.
QSet<QString> photoNamesIn(const QByteArray& notes);
// The photos of notes that are gone go with them.
void removePhotosOfGoneNotes(const RecordStore& store, const QByteArray& before,
                             const QByteArray& after);
QString outboxPath(const RecordStore& store, qint64 number, bool snapshot);
// The data file of the kind as a commit found it, kept beside the journal until the merged file
// is written; and, when a recovery could not write the merged file over an edit, the base the
// next sync finds this device's changes against.
QString journalBasePath(const RecordStore& store, RecordKind kind);
QString syncBasePath(const RecordStore& store, RecordKind kind);
// The batches written but not yet known to be on the server, by number.
QList<std::pair<qint64, bool>> outboxOf(const RecordStore& store);

} // namespace orvanta::sync
