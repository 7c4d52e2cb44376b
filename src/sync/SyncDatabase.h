#pragma once

#include "sync/SyncState.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// The sync state on disk: an SQLite database in the data directory (WAL), one table of field
// rows per kind keyed by record and field, and small tables for the device's bookkeeping. A
// save writes the records changed since the last save and the bookkeeping in one transaction,
// so a sync writes about the size of its changes, never the whole state.
namespace orvanta::sync {

class SyncDatabase {
public:
    static inline const QString FileName = QStringLiteral("SyncState.db");

    SyncDatabase() = default;
    ~SyncDatabase();
    SyncDatabase(const SyncDatabase&) = delete;
    SyncDatabase& operator=(const SyncDatabase&) = delete;

    // Opens the database at path, making it and its tables when missing.
    bool open(const QString& path, QString* error);
    bool isOpen() const { return m_db != nullptr; }

    // Whether a state was saved (a device is known); error set when that cannot be read.
    bool holdsState(QString* error);
    // The token of the last save; empty when none or on an error.
    QString token(QString* error);
    // The whole state; nullopt with the reason in error.
    std::optional<SyncState> load(QString* error);
    // The state as a view over this database (SyncState::attach): its bookkeeping read, its
    // records read as the sync asks for them.
    std::optional<SyncState> loadView(QString* error);

    // Makes state a view over this database (a new device's state, before its first save).
    void attach(SyncState& state);

    // What a view reads. Each false with the reason in error when the database cannot be read.
    bool loadRecord(RecordKind kind, const QString& id, RecordState* out, bool* found,
                    QString* error);
    // The records of the kind that name parent as the record they belong to.
    bool childrenOf(RecordKind kind, const QString& parent, QStringList* out, QString* error);
    // The notes whose attachment names their own photo (alive or not).
    bool notesWithOwnPhoto(QStringList* out, QString* error);
    // Every record of the kind, one at a time, in the order of their identifiers' text.
    bool forEachRecord(RecordKind kind,
                       const std::function<void(const QString&, const RecordState&)>& f,
                       QString* error);
    // The digest of each row the data file of the kind held at the last save (rowDigest).
    bool rowDigests(RecordKind kind, QHash<QString, QByteArray>* out, QString* error);
    // Writes what changed since the last save in one transaction, under a new token (the one
    // given, else a fresh one) that the state then holds. On success the state's changed
    // records are forgotten as changed.
    bool save(SyncState& state, QString* error, const QString& token = {});
    // Whether the state differs from what it was last loaded or saved as.
    static bool needsSave(const SyncState& state);

    // The photos this device knows to lie whole on the server, name to size: those it sent
    // and those it fetched; kept apart from the state, as they tell of the server.
    std::optional<QHash<QString, qint64>> photosOnServer(QString* error);
    // Adds photos to them, in one transaction.
    bool addPhotosOnServer(const QHash<QString, qint64>& photos, QString* error);
    // Replaces them with what a listing of the photos folder told at nowMs.
    bool replacePhotosOnServer(const QHash<QString, qint64>& photos, qint64 nowMs, QString* error);
    // When the photos folder was last listed (0: never).
    qint64 photosListedMs(QString* error);

private:
    bool makePhotoTables(QString* error);
    std::optional<SyncState> read(QString* error, bool records);
    bool migrate(QString* error);
    static QString signatureOf(const SyncState& state);
    bool exec(const char* sql, QString* error);
    QString lastError() const;

    // A statement prepared once and kept for the database's life (the lookups of a view).
    sqlite3_stmt* prepared(const QByteArray& sql);

    sqlite3* m_db = nullptr;
    QHash<QByteArray, sqlite3_stmt*> m_prepared;
    // Whether the kind's table held no record when a view was read: none is looked up then.
    bool m_empty[3] = {false, false, false};
};

// A fresh token for the next save of a state.
QString newStateToken();

} // namespace orvanta::sync
