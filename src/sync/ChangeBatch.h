#pragma once

#include "sync/Hlc.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

class QIODevice;

#include <optional>
#include <utility>

// The changes that travel between devices: numbered batches of record changes in row text,
// one file per batch, written once by the device that made them.
namespace orvanta::sync {

enum class RecordKind { Project, Task, Note };
inline constexpr RecordKind AllKinds[] = {RecordKind::Project, RecordKind::Task, RecordKind::Note};

// "project", "task", "note": the kind's name in a batch.
QString kindName(RecordKind kind);
std::optional<RecordKind> kindFromName(QStringView name);
// The fields of the kind's record in their stored order, and the one that identifies it.
const QList<QStringView>& fieldsOf(RecordKind kind);
int idFieldOf(RecordKind kind);
// The data file that holds the kind's records.
QString fileOf(RecordKind kind);

// Identifiers are creation times: 1 to 19 decimal digits. Nothing else is taken from a server.
bool isRecordId(QStringView text);
// Orders identifiers as numbers (shorter first, then by text), the order of creation.
bool idLess(const QString& a, const QString& b);

// What a change that names a photo tells of one of its two files, as its device held it: the
// size in bytes and the SHA-256 in lowercase hexadecimal. A download is taken only when it
// matches. Batches of the first format carry none (size -1).
struct PhotoCheck {
    qint64 size = -1;
    QByteArray sha256;

    bool known() const { return size >= 0; }
    bool operator==(const PhotoCheck&) const = default;
};

// The check of the picture file at path as it lies on disk, read in pieces; unknown (size -1)
// when it is missing or no regular file (a link, a pipe, a folder) or larger than maxSize.
PhotoCheck photoCheckOf(const QString& path, qint64 maxSize);
// Whether bytes are the file the check describes; an unknown check takes anything.
bool matchesCheck(QByteArrayView bytes, const PhotoCheck& check);

// One change of one record: new values of some of its fields, or its deletion. A deletion
// carries the newest field stamp its device had seen, so an edit made elsewhere that it had
// not seen outlives it.
struct Change {
    RecordKind kind = RecordKind::Project;
    QString id;
    Stamp stamp;
    bool deleted = false;
    Stamp seen;
    QList<std::pair<int, QString>> fields; // field index in fieldsOf(kind), decoded value
    // A note's change that names its photo: its "<id>.jpg" and "<id>_Small.jpg".
    PhotoCheck photo = {};
    PhotoCheck small = {};
};

// What a batch's first row tells.
struct BatchHeader {
    QString device;
    qint64 number = 0;
    // A snapshot holds a device's whole state; Covers tells which batches of each device it
    // already includes, so a new device can start from it.
    bool snapshot = false;
    QHash<QString, qint64> covers;
};

struct Batch : BatchHeader {
    QList<Change> changes;
};

// The batch's file name on the server: eight digits and ".txt", "s" before for a snapshot.
QString batchFileName(qint64 number, bool snapshot);
// The number and kind a batch file name tells; nullopt for any other name.
std::optional<std::pair<qint64, bool>> parseBatchFileName(QStringView name);

// Written in the newest format (2: the photo checks); batches of format 1 are still read.
QByteArray serializeBatch(const Batch& batch);
// Gives each note's change among changes that names its photo the checks of the photo's two
// files in the data directory dataDir (those that lie there as regular files).
void addPhotoChecks(const QString& dataDir, QList<Change>* changes);
// Appends one change row (and a line break).
void appendChangeRow(QString& out, const Change& change);

struct ParseLimits {
    // A stamp later than this (wall-clock ms) is refused; 0 means no limit.
    qint64 latestMs = 0;
    // A batch ends with a row that counts its changes; one without it is cut off.
    bool requireEnd = true;
};

// Reads a batch; nullopt with the reason in error when any part of it is malformed: it is
// then taken whole or not at all. Built on BatchReader.
std::optional<Batch> parseBatch(QByteArrayView bytes, const ParseLimits& limits, QString* error);

// Reads a batch row by row from a device open for reading (a file it was downloaded to), so
// that what is held of it is one part, never the whole batch. check() reads it all once: a
// batch is taken whole or not at all, so a malformed row anywhere, a missing end row or a
// wrong count refuse it before any of its changes is handed out. next() then reads it again
// from the start and hands its changes out a part at a time, each part at most bounds.changes
// changes or, past its first change, bounds.bytes bytes of row text (a single row, however
// long, is one change: a note's text has no length limit).
//
// fileBytes bounds what a received batch may come to in the file it is downloaded to before it
// is read (never held whole, so far more than what a server's answer held in memory may be);
// the free space of the data folder's file system bounds it further.
struct BatchBounds {
    qsizetype changes = 2000;
    qsizetype bytes = 4 << 20;
    qint64 fileBytes = 4LL << 30;
};

class BatchReader {
public:
    using Bounds = BatchBounds;

    BatchReader(QIODevice* device, const ParseLimits& limits, Bounds bounds = {});

    // Reads the whole batch; false with the reason in error when any part of it is malformed.
    bool check(QString* error);
    // What the first row told, once check() has read it.
    const BatchHeader& header() const { return m_header; }
    qsizetype changeCount() const { return m_count; }
    // After a successful check: the next part of the changes into part; false when none is
    // left, or when the device could not be read again as checked (error() tells then).
    bool next(QList<Change>* part);
    const QString& error() const { return m_error; }

private:
    friend std::optional<Batch> parseBatch(QByteArrayView, const ParseLimits&, QString*);
    enum class Step { Change, End, Failed };
    bool begin();
    Step step(Change* change);
    bool fill();
    bool refuse(const QString& reason);
    qsizetype rowNumberAhead() const { return m_rowNumber + 1; }

    QIODevice* m_device;
    ParseLimits m_limits;
    Bounds m_bounds;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_atEnd = false;
    qsizetype m_rowNumber = 0;
    qsizetype m_taken = 0;
    qsizetype m_lastRowBytes = 0;
    bool m_ended = false;
    bool m_headerRead = false;
    bool m_checked = false;
    bool m_handing = false;
    BatchHeader m_header;
    qsizetype m_count = 0;
    QString m_error;
};

// The fields of one row "<row><Name==value>...</row>" as raw (still encoded) values; false
// for anything that is not exactly such a row.
bool splitRow(QStringView row, QList<std::pair<QStringView, QStringView>>* fields);

} // namespace orvanta::sync
