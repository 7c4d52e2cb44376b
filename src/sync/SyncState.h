#pragma once

#include "sync/ChangeBatch.h"
#include "sync/Hlc.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// What a device knows after its last sync: every record with the stamp of each field, the
// deletions, its clock, the batches it wrote and read. Kept in the data directory; the data
// files are compared with it to find local changes.
namespace orvanta::sync {

class SyncDatabase;

struct FieldState {
    QString value;
    Stamp stamp;
};

struct RecordState {
    QList<FieldState> fields; // by index in fieldsOf(kind)
    bool deleted = false;
    Stamp deletedAt;
    Stamp deletedSeen;

    Stamp newest() const;
    // A deletion ends a record unless a field was changed after what the deleting device had
    // seen: an edit beats a delete.
    bool alive() const;
};

// The fields changed here since the last sync, by kind and record (one bit per field).
class PendingFields {
public:
    void insert(RecordKind kind, const QString& id, int field)
    {
        if (field >= 0 && field < 64)
            m_fields[int(kind)][id] |= quint64(1) << field;
    }
    bool contains(RecordKind kind, const QString& id, int field) const
    {
        return field >= 0 && field < 64 && ((m_fields[int(kind)].value(id) >> field) & 1);
    }
    bool isEmpty() const
    {
        return m_fields[0].isEmpty() && m_fields[1].isEmpty() && m_fields[2].isEmpty();
    }

private:
    QHash<QString, quint64> m_fields[3];
};

// What applying changes did, for the sync's outcome.
struct MergeCounts {
    int applied = 0;    // changes that altered a field or deleted a record
    int conflicts = 0;  // a field this device changed since its last sync, changed elsewhere too
    int superseded = 0; // changes already replaced by later ones
    // The fields changed here since the last sync.
    const PendingFields* pending = nullptr;
};

class SyncState {
public:
    // The files an earlier version kept the state in (the whole state, rewritten now and then,
    // and the changes since): read once, when the database takes them over.
    static inline const QString FileName = QStringLiteral("SyncState.dat");
    static inline const QString RecentFileName = QStringLiteral("SyncRecent.dat");

    QString device;
    HybridClock clock;
    qint64 nextBatch = 1;
    // The last batch applied of every other device.
    QHash<QString, qint64> read;
    // Notes from other devices whose photos have not arrived yet.
    QList<Change> held;
    // The size of each batch this device wrote, by number, from its newest snapshot on the
    // server on: what the server's listing must show for it.
    QMap<qint64, qint64> sent;
    // The photo files this device began to upload and has not yet seen whole on the server:
    // a server may keep a part of a cut upload under the photo's name.
    QSet<QString> sending;
    // The token of the save that holds this state (SyncDatabase), and the SHA-256 (hex) of each
    // data file as the state's text of its kind: a file with that hash is not parsed again.
    QString token;
    QByteArray fileHashes[3];

    // The records in memory: all of them, unless the state is a view over its database
    // (attach), which holds the records in memory that a sync touched.
    const QHash<QString, RecordState>& records(RecordKind kind) const
    {
        return m_records[int(kind)];
    }

    // Makes the state a view over its database: a record is read when first asked for, and
    // a save writes back what was changed. The database must outlive the state.
    void attach(SyncDatabase* database) { m_source = database; }
    bool attached() const { return m_source != nullptr; }
    // The record, read from the database the first time; null when there is none (or the
    // database could not be read: then loadError() tells why).
    const RecordState* find(RecordKind kind, const QString& id) const;
    const QString& loadError() const { return m_loadError; }
    // The notes whose attachment is their own photo and that are alive.
    QStringList notesWithOwnPhoto() const;

    // Applies one change: idempotent, and the order of changes does not matter.
    void apply(const Change& change, MergeCounts* counts = nullptr);

    // The deleted records of the kind that a living record still names: a task's project, a
    // note's task (and that task's project). An edit or a new record that the deleting
    // device had not seen keeps its parent, with the parent's last known fields, so that no
    // record is left without the record it belongs to. Empty for notes.
    const QSet<QString>& keptBy(RecordKind kind) const;
    // Whether the record is in the data files: alive, or kept by a living record.
    bool living(RecordKind kind, const QString& id) const;

    // The data file's text for the kind: every living record, in the order of their
    // identifiers, each row followed by the separator line. Only for a state all of whose
    // records are in memory (not attached).
    QByteArray materialize(RecordKind kind) const;

    // The records whose row in the data file may differ from the file as it was when the
    // state was read: those changed since, and the parents whose keeping they may have
    // changed (a note's task, a task's project).
    // sinceSave: only those since the last save (what a save writes the rows' digests of).
    QSet<QString> touchedRows(RecordKind kind, bool sinceSave = false) const;
    void markAllRowsTouched();
    // The row of a living record as the data file holds it (UTF-8); empty when not living.
    QByteArray rowText(RecordKind kind, const QString& id) const;
    // The data file of the kind from the file as read (local) with the rows of the records
    // given written anew from the state: each one living in its place by identifier, the
    // others gone. The rows of local must be the state's own for every record not given.
    // Without rows, local as it is, unless it is laid out otherwise than the state writes it
    // (relayout).
    QByteArray patchedFile(RecordKind kind, const QByteArray& local, const QSet<QString>& rows,
                           bool relayout = false) const;

    // The records changed since the last save, by kind; everything after a take-over.
    const QSet<QString>& changedRecords(RecordKind kind) const { return m_changed[int(kind)]; }
    void markAllChanged();
    void forgetChanged();
    // A view's records that its database holds as they are (none changed since the last save)
    // leave memory; each is read again when asked for. Nothing for a state that is no view.
    void dropSavedRecords();

    // Every record as changes, one per distinct stamp: a snapshot, or the state file's body.
    QList<Change> allChanges() const;
    // What a snapshot batch carries: every record, and the notes held back for their photos,
    // since a device that starts from the snapshot skips the batches they came in.
    QList<Change> snapshotChanges() const { return allChanges() + held; }
    // The same in pieces of about chunk records each, so that a snapshot is never held whole.
    void forEachSnapshotPiece(const std::function<void(QList<Change>&)>& f,
                              qsizetype chunk = 2000) const;

    // The state file's bytes, and reading them back (nullopt with the reason in error).
    QByteArray serialize() const;
    static std::optional<SyncState> parse(QByteArrayView bytes, QString* error);
    // The header and the changes since the whole state was last written.
    QByteArray serializeRecent() const;
    qsizetype recentCount() const { return m_recent.size(); }
    void clearRecent() { m_recent.clear(); }
    // Both files: the whole state, then the changes since (either may be empty: missing).
    static std::optional<SyncState> parseFiles(QByteArrayView whole, QByteArrayView recent,
                                               QString* error);

private:
    friend class SyncDatabase;
    QList<Change> changesOf(RecordKind kind) const;
    void appendHeader(QString& out) const;
    RecordState* touch(RecordKind kind, const QString& id);
    bool keptByChildren(RecordKind kind, const QString& id, const RecordState& record) const;
    QStringList childrenOf(RecordKind childKind, const QString& parent) const;

    SyncDatabase* m_source = nullptr;
    mutable QString m_loadError;
    mutable QHash<QString, RecordState> m_records[3];
    // The records whose rows may have changed since the state was read (touchedRows).
    QSet<QString> m_rowsTouched[3];
    QSet<QString> m_rowsTouchedSinceSave[3];
    // The records in memory by the parent they name (a view's), kept as they change.
    mutable QMultiHash<QString, QString> m_childrenInMemory[3];
    QList<Change> m_recent;
    QSet<QString> m_changed[3];
    QString m_savedHeader; // the bookkeeping as last saved or loaded (SyncDatabase)
    // The kind's materialized file and state rows, kept until a change of that kind: most
    // syncs change one kind of record or none.
    mutable QByteArray m_files[3];
    mutable QString m_rows[3];
    mutable bool m_fileValid[3] = {false, false, false};
    mutable bool m_rowsValid[3] = {false, false, false};
    // The records kept by living ones, worked out again after any change; the file of each
    // kind remembers the ones it was made with.
    mutable QSet<QString> m_kept[3];
    mutable bool m_keptValid = false;
    mutable QSet<QString> m_fileKept[3];
};

// The records of a data file by identifier, each as its field values; false (reason in
// error) when a record has no usable identifier or two records share one.
using LocalRecords = QHash<QString, QList<QString>>;
bool readLocalRecords(RecordKind kind, const QByteArray& bytes, LocalRecords* out, QString* error);

// The digest a row's text is compared by (a row as the data file holds it, UTF-8).
QByteArray rowDigest(QByteArrayView row);
// The rows of a data file that differ from the rows the state's database holds for it (by
// digest, known: identifier -> digest): only those are read as records (into changed), and the
// records known that the file lacks are gone. canonical tells whether the file is laid out as
// the state writes it (rows in the order of their identifiers, each followed by the separator,
// nothing else). False (reason in error) as readLocalRecords.
bool readChangedRecords(RecordKind kind, const QByteArray& bytes, QHash<QString, QByteArray> known,
                        LocalRecords* changed, QStringList* gone, QString* error,
                        bool* canonical = nullptr);

// The changes that turn state's records of the kind into local: new and changed records,
// and deletions. Each changed record gets one stamp from the state's clock. With a base (the
// file as the state last took it in, when the state holds merged values the file never got),
// only what differs from the base is a change; the state's other values stand.
// Without a base, the records of the state the file lacks are deleted: those of gone when
// given (readChangedRecords), else every living one local lacks. With a sink, each change goes
// there as it is found instead of into the list (none of a kind's changes alters what the
// comparison reads of the others of that kind).
QList<Change> diffRecords(RecordKind kind, const LocalRecords& local, SyncState& state,
                          qint64 nowMs, const LocalRecords* base = nullptr,
                          const QStringList* gone = nullptr,
                          const std::function<void(Change&&)>* sink = nullptr);

} // namespace orvanta::sync
