/*
 * Keeps the sync state in an SQLite file: the stamped fields of the records, digests of their rows
 * in the data files, the bookkeeping of batches and what is known of the server's photos. open()
 * comes first; it creates the tables and brings an older layout up to date. load() reads the whole
 * state, while loadView() reads the bookkeeping and attaches this object, so that records are
 * fetched when needed. save() writes what changed in one transaction, under a token that names the
 * saved state.
 */
#include "sync/SyncDatabase.h"

#include <QCoreApplication>
#include <QHash>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <algorithm>

namespace orvanta::sync {

namespace {

// The tables of the field rows, one per kind. A record's deletion is its row with field -1:
// the stamp is when it was deleted, the value the newest stamp the deleting device had seen.
const char* fieldsTable(RecordKind kind)
{
    // There is no default label, so a compiler can warn of a kind that is not handled; such a kind
    // would end up in the notes' table.
    switch (kind) {
    case RecordKind::Project:
        return "project_fields";
    case RecordKind::Task:
        return "task_fields";
    case RecordKind::Note:
        break;
    }
    return "note_fields";
}

// The digest of each record's row as the data file of its kind holds it, for the records
// living at the last save: a changed file is compared with these, and only the records whose
// rows differ are read.
const char* rowsTable(RecordKind kind)
{
    // Table names cannot be bound as values, so these literals are joined into the SQL text. They
    // must match the names in Schema.
    switch (kind) {
    case RecordKind::Project:
        return "project_rows";
    case RecordKind::Task:
        return "task_rows";
    case RecordKind::Note:
        break;
    }
    return "note_rows";
}

// The other field numbers are indexes into fieldsOf(), from 0 up, so -1 cannot clash with one. As
// the numbers are stored, a change in the order of fieldsOf() would give the rows of existing
// files another meaning.
constexpr int DeletionField = -1;

// The layouts of the database, in PRAGMA user_version: 0 the first (fields and bookkeeping
// only), 2 with the rows' digests and the index of the records by parent.
constexpr int CurrentVersion = 2;

// One prepared statement, its values always bound, never written into the text.
class Statement {
public:
    Statement(sqlite3* db, const QByteArray& sql)
    {
        // A failed prepare leaves m_stmt null: run() and next() then return false, and ok() tells
        // of the error.
        m_status = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_stmt, nullptr);
    }
    // One the database keeps prepared: reset for its next use, not finalized.
    explicit Statement(sqlite3_stmt* kept) : m_stmt(kept), m_owned(false)
    {
        m_status = kept ? SQLITE_OK : SQLITE_ERROR;
    }
    ~Statement()
    {
        if (m_owned) {
            sqlite3_finalize(m_stmt);
        } else if (m_stmt) {
            // The reset ends the statement's read, which would otherwise hold its transaction
            // open, and clearing the bindings releases the bound text. The statement itself stays
            // with the database.
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
    }
    // A copy would finalize the same statement a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const
    {
        // All three codes mean success: prepared, finished, and stopped at a row.
        return m_status == SQLITE_OK || m_status == SQLITE_DONE || m_status == SQLITE_ROW;
    }
    void bind(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, needed because utf8 is gone when this
        // method returns. Parameters count from 1, the columns of the readers below from 0.
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, qint64 number) { sqlite3_bind_int64(m_stmt, index, number); }
    // Runs a statement that returns no rows; ready to be bound again afterwards.
    bool run()
    {
        if (!m_stmt)
            return false;
        // The result is kept before the reset, so ok() still reports a failed step afterwards. A
        // statement that yields a row counts as failed here, since only SQLITE_DONE is accepted.
        m_status = sqlite3_step(m_stmt);
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        return m_status == SQLITE_DONE;
    }
    // Steps to the next row; false at the end or on an error (then ok() is false).
    bool next()
    {
        if (!m_stmt)
            return false;
        m_status = sqlite3_step(m_stmt);
        return m_status == SQLITE_ROW;
    }
    qint64 number(int column) const { return sqlite3_column_int64(m_stmt, column); }
    QString text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                                 sqlite3_column_bytes(m_stmt, column));
    }
    QByteArrayView bytes(int column) const
    {
        // A view into SQLite's own memory, valid only until the statement is stepped or reset;
        // text() and blob() return copies.
        return QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                              sqlite3_column_bytes(m_stmt, column));
    }
    void bindBlob(int index, const QByteArray& bytes)
    {
        sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    QByteArray blob(int column) const
    {
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, column)),
                          sqlite3_column_bytes(m_stmt, column));
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    bool m_owned = true;
    int m_status = SQLITE_OK;
};

// Run at each open, so each statement must do nothing when its table exists. Without a rowid a
// table is stored in the order of its primary key: the fields of a record lie side by side, the
// deletion row with -1 ahead of them.
constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS reads(device TEXT PRIMARY KEY, number INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS sent(number INTEGER PRIMARY KEY, size INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS project_fields(record TEXT NOT NULL, field INTEGER NOT NULL,
    value TEXT NOT NULL, ms INTEGER NOT NULL, counter INTEGER NOT NULL, device TEXT NOT NULL,
    PRIMARY KEY(record, field)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS task_fields(record TEXT NOT NULL, field INTEGER NOT NULL,
    value TEXT NOT NULL, ms INTEGER NOT NULL, counter INTEGER NOT NULL, device TEXT NOT NULL,
    PRIMARY KEY(record, field)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS note_fields(record TEXT NOT NULL, field INTEGER NOT NULL,
    value TEXT NOT NULL, ms INTEGER NOT NULL, counter INTEGER NOT NULL, device TEXT NOT NULL,
    PRIMARY KEY(record, field)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS project_rows(record TEXT PRIMARY KEY, digest BLOB NOT NULL)
    WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS task_rows(record TEXT PRIMARY KEY, digest BLOB NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS note_rows(record TEXT PRIMARY KEY, digest BLOB NOT NULL) WITHOUT ROWID;
)";

// The records by the field that names their parent (a task's project, a note's task).
// The terms of a query that its partial index answers: the field's number written into the
// statement (a constant of the program, never outside input), as a bound value would keep the
// index from being used.
QByteArray parentTerm(RecordKind kind)
{
    // The names must be among those of fieldsOf(): indexOf() gives -1 for one it does not find,
    // and that is the number of the deletion row.
    const QStringView parent = kind == RecordKind::Task ? u"Main_Task_ID" : u"Task_ID";
    return "field = " + QByteArray::number(fieldsOf(kind).indexOf(parent));
}

QByteArray ownPhotoTerm()
{
    // A note has its own photo when its attachment field holds the note's own identifier. The
    // index and the query of notesWithOwnPhoto() both take the condition from here, so that they
    // keep matching.
    return "field = " + QByteArray::number(fieldsOf(RecordKind::Note).indexOf(u"Attachment")) +
           " AND value = record";
}

QByteArray parentIndexSql()
{
    QByteArray sql;
    // In these rows the value is the parent's identifier. It leads the index because childrenOf()
    // searches by it; the record, which that query returns, follows. Projects have no parent and
    // get no index.
    for (RecordKind kind : {RecordKind::Task, RecordKind::Note}) {
        const QByteArray table = fieldsTable(kind);
        sql += "CREATE INDEX IF NOT EXISTS " + table + "_by_parent ON " + table +
               "(value, record) WHERE " + parentTerm(kind) + ";\n";
    }
    // The notes whose attachment is their own photo.
    const QByteArray notes = fieldsTable(RecordKind::Note);
    sql += "CREATE INDEX IF NOT EXISTS " + notes + "_with_own_photo ON " + notes +
           "(record) WHERE " + ownPhotoTerm() + ";\n";
    return sql;
}

// These keys are stored in the file: under a new name, the value saved by an earlier run would no
// longer be found. The same holds for the names that fileHashKey() builds.
const QString DeviceKey = QStringLiteral("device");
const QString ClockKey = QStringLiteral("clock");
const QString NextKey = QStringLiteral("next");
const QString SendingKey = QStringLiteral("sending");
const QString HeldKey = QStringLiteral("held");
const QString TokenKey = QStringLiteral("token");

QString fileHashKey(RecordKind kind)
{
    return QStringLiteral("file-") + kindName(kind);
}

// "<digits>.jpg" or "<digits>_Small.jpg": the only names a photo file has.
bool isPhotoFileName(QStringView name)
{
    // For "12_Small.jpg" the first chop leaves "12_Small" and the second "12", which isRecordId()
    // then judges. "12.png" fails at once.
    if (!name.endsWith(u".jpg"))
        return false;
    name.chop(4);
    if (name.endsWith(u"_Small"))
        name.chop(6);
    return isRecordId(name);
}

// The bookkeeping of a state as the meta table holds it (all but the token).
QList<std::pair<QString, QString>> headerOf(const SyncState& state)
{
    QStringList photos(state.sending.cbegin(), state.sending.cend());
    // A set has no fixed order. Sorted, the same photos give the same text, which signatureOf()
    // needs for its comparison.
    photos.sort();
    QString held;
    // The held changes become rows of one text value; read() puts a header before them and parses
    // them as a batch.
    for (const Change& change : state.held)
        appendChangeRow(held, change);
    QList<std::pair<QString, QString>> values{
        {DeviceKey, state.device},
        {ClockKey, Stamp{state.clock.ms(), state.clock.counter(), state.device}.toText()},
        {NextKey, QString::number(state.nextBatch)},
        {SendingKey, photos.join(u',')},
        {HeldKey, held},
    };
    for (RecordKind kind : AllKinds)
        values.append({fileHashKey(kind), QString::fromLatin1(state.fileHashes[int(kind)])});
    return values;
}

// One field row of a record (record, field, value, ms, counter, device) into record; false when
// it is malformed. Device names repeat on every field: each is kept once in devices.
bool readFieldRow(const Statement& rows, qsizetype fieldCount, QHash<QByteArray, QString>* devices,
                  RecordState* record)
{
    // The column numbers follow the SELECT lists of read(), loadRecord() and forEachRecord(),
    // which must keep the order record, field, value, ms, counter, device.
    const QByteArrayView deviceBytes = rows.bytes(5);
    auto known = devices->constFind(deviceBytes.toByteArray());
    if (known == devices->cend())
        known = devices->insert(deviceBytes.toByteArray(), QString::fromUtf8(deviceBytes));
    const Stamp stamp{rows.number(3), quint32(rows.number(4)), known.value()};
    const qint64 field = rows.number(1);
    if (field == DeletionField) {
        const auto seen = Stamp::fromText(rows.text(2));
        if (!seen)
            return false;
        // The fields of the record are left as they are: a deleted record can have field rows
        // beside its deletion row.
        record->deleted = true;
        record->deletedAt = stamp;
        record->deletedSeen = *seen;
        return true;
    }
    // A number outside the kind's fields makes the record malformed; with 10 fields, 0 to 9 are
    // taken and 10 is refused.
    if (field < 0 || field >= fieldCount)
        return false;
    // Sized for all fields at the first one met, since save() writes no row for a field with a
    // null stamp. Fields without a row keep their default value.
    if (record->fields.isEmpty())
        record->fields.resize(fieldCount);
    record->fields[field] = FieldState{rows.text(2), stamp};
    return true;
}

QString malformedRecord(const QString& id)
{
    // Cut to 40 characters, as an identifier that failed the check can have any length.
    return QCoreApplication::translate("orvanta::sync", "it holds a record \"%1\"")
        .arg(id.left(40));
}

} // namespace

QString SyncDatabase::signatureOf(const SyncState& state)
{
    // One text of all bookkeeping, compared by needsSave() with the one kept at the last load or
    // save. The token is left out: it names a save and is no reason for one. A device read up to
    // batch 7 adds its identifier and ":7".
    QString text;
    for (const auto& [key, value] : headerOf(state))
        text += key + u'=' + value + u'\n';
    QStringList reads;
    for (auto it = state.read.cbegin(); it != state.read.cend(); ++it)
        reads.append(it.key() + u':' + QString::number(it.value()));
    // Sorted so that the order in which the devices are stored does not look like a change.
    reads.sort();
    text += reads.join(u',') + u'\n';
    for (auto it = state.sent.cbegin(); it != state.sent.cend(); ++it)
        text += QString::number(it.key()) + u':' + QString::number(it.value()) + u',';
    return text;
}

bool SyncDatabase::needsSave(const SyncState& state)
{
    for (RecordKind kind : AllKinds) {
        if (!state.m_changed[int(kind)].isEmpty())
            return true;
    }
    // An empty saved header means that this state was neither read from a database nor saved to
    // one, so it must be written even without changed records.
    return state.m_savedHeader.isEmpty() || state.m_savedHeader != signatureOf(state);
}

QString newStateToken()
{
    // 64 random bits as hexadecimal text, at most 16 digits, so two saves practically never share
    // a token.
    return QString::number(QRandomGenerator::system()->generate64(), 16);
}

SyncDatabase::~SyncDatabase()
{
    // The statements go first: sqlite3_close() refuses to close a connection that still has
    // unfinalized ones.
    for (sqlite3_stmt* statement : std::as_const(m_prepared))
        sqlite3_finalize(statement);
    if (m_db)
        sqlite3_close(m_db);
}

sqlite3_stmt* SyncDatabase::prepared(const QByteArray& sql)
{
    // One statement is kept for each SQL text, and this object owns it. Callers wrap it in the
    // Statement that resets instead of finalizing, and must not have two in use for the same text
    // at once, as they would share one cursor.
    if (sqlite3_stmt* kept = m_prepared.value(sql))
        return kept;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        // Nothing is kept after a failure, so the next call tries again. Finalizing a null
        // statement does nothing.
        sqlite3_finalize(statement);
        return nullptr;
    }
    m_prepared.insert(sql, statement);
    return statement;
}

QString SyncDatabase::lastError() const
{
    // The handle is null when SQLite could not allocate it, and there is no connection to ask for
    // a message then.
    return QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "out of memory");
}

bool SyncDatabase::exec(const char* sql, QString* error)
{
    // SQLite allocates the message, so sqlite3_free() must release it; it can stay null, hence the
    // "?".
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    *error = QCoreApplication::translate("orvanta::sync", "%1 cannot be written: %2")
                 .arg(FileName, QString::fromUtf8(message ? message : "?"));
    sqlite3_free(message);
    return false;
}

bool SyncDatabase::open(const QString& path, QString* error)
{
    // A second call keeps the open connection, whatever path it names.
    if (m_db)
        return true;
    const QByteArray name = path.toUtf8();
    // No links followed in the name's last part and no shared cache: the file is this data
    // directory's own.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW |
                      SQLITE_OPEN_PRIVATECACHE;
    // SQLite usually hands out a handle even when opening fails. It carries the error message, so
    // it is read before the close, and it has to be closed all the same.
    if (sqlite3_open_v2(name.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        *error = QCoreApplication::translate("orvanta::sync", "%1 cannot be opened: %2")
                     .arg(FileName, lastError());
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    // Waits up to 10 seconds for a lock that another connection holds before a statement fails as
    // busy.
    sqlite3_busy_timeout(m_db, 10000);
    // The order matters: the indexes need the tables, and migrate() reads and writes both. With
    // the write-ahead log, readers go on while one connection writes; synchronous=FULL syncs the
    // log at each commit, so that a finished save outlasts a loss of power.
    if (!exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", error) || !exec(Schema, error) ||
        !exec(parentIndexSql().constData(), error) || !migrate(error)) {
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    return true;
}

bool SyncDatabase::holdsState(QString* error)
{
    // save() writes the device key in the same transaction as the rest, so its presence stands for
    // a whole state. False with an empty *error means a database without one; callers have to
    // check *error to tell that from a failed read.
    Statement query(m_db, "SELECT value FROM meta WHERE key = ?1");
    query.bind(1, DeviceKey);
    if (query.next())
        return true;
    if (!query.ok())
        *error = QCoreApplication::translate("orvanta::sync", "%1 cannot be read: %2")
                     .arg(FileName, lastError());
    return false;
}

QString SyncDatabase::token(QString* error)
{
    Statement query(m_db, "SELECT value FROM meta WHERE key = ?1");
    query.bind(1, TokenKey);
    if (query.next())
        return query.text(0);
    // As in holdsState(), an empty result without an error means that no token is stored.
    if (!query.ok())
        *error = QCoreApplication::translate("orvanta::sync", "%1 cannot be read: %2")
                     .arg(FileName, lastError());
    return {};
}

std::optional<SyncState> SyncDatabase::load(QString* error)
{
    return read(error, true);
}

std::optional<SyncState> SyncDatabase::loadView(QString* error)
{
    // The records stay in the database: loadRecord() and childrenOf() look them up one at a time.
    auto state = read(error, false);
    if (!state)
        return state;
    attach(*state);
    return state;
}

void SyncDatabase::attach(SyncState& state)
{
    for (RecordKind kind : AllKinds) {
        Statement any(m_db, QByteArray("SELECT 1 FROM ") + fieldsTable(kind) + " LIMIT 1");
        // Set only when the query worked and found nothing. After a failed query the table counts
        // as filled, so later lookups still go to it and report their own error.
        m_empty[int(kind)] = !any.next() && any.ok();
    }
    // The state is given this object's address, so the database must stay in place for as long as
    // the state uses it.
    state.attach(this);
}

std::optional<SyncState> SyncDatabase::read(QString* error, bool withRecords)
{
    auto failed = [&](const QString& why) {
        *error = QCoreApplication::translate("orvanta::sync", "%1 cannot be read: %2")
                     .arg(FileName, why);
        return std::nullopt;
    };
    // One transaction around all the reads: the bookkeeping and the records then come from the
    // same save, even when another connection commits in between.
    if (!exec("BEGIN", error))
        return std::nullopt;
    // Ends the transaction on each way out. Nothing was written, so a rollback loses nothing;
    // declared ahead of the statements, it runs after they are finalized.
    struct Rollback {
        SyncDatabase* db;
        ~Rollback()
        {
            QString ignored;
            db->exec("ROLLBACK", &ignored);
        }
    } rollback{this};

    SyncState state;
    {
        Statement meta(m_db, "SELECT key, value FROM meta");
        while (meta.next()) {
            const QString key = meta.text(0);
            const QString value = meta.text(1);
            if (key == DeviceKey) {
                state.device = value;
            } else if (key == ClockKey) {
                if (const auto stamp = Stamp::fromText(value))
                    state.clock = HybridClock(stamp->ms, stamp->counter);
            } else if (key == NextKey) {
                // Batch numbers start at 1. Text that is no number converts to 0 and is raised to
                // 1 as well.
                state.nextBatch = std::max<qint64>(1, value.toLongLong());
            } else if (key == SendingKey && !value.isEmpty()) {
                for (QStringView part : QStringView(value).split(u',')) {
                    // Names that do not have the form of a photo file are dropped, not treated as
                    // an error.
                    if (isPhotoFileName(part))
                        state.sending.insert(part.toString());
                }
            } else if (key == HeldKey && !value.isEmpty()) {
                // The stored value holds change rows only, so a header row is put before them to
                // let parseBatch() read them; of the result only the changes are used. The header
                // needs state.device, already set because meta is scanned along its key and
                // "device" sorts before "held".
                const QByteArray text = QByteArrayLiteral("<row><Format==1><Device==") +
                                        state.device.toUtf8() +
                                        QByteArrayLiteral("><Batch==1><Snapshot==1><Covers==>"
                                                          "</row>\n") +
                                        value.toUtf8();
                ParseLimits limits;
                // The stored rows have no end row, which a whole batch would be required to have.
                limits.requireEnd = false;
                QString why;
                const auto batch = parseBatch(text, limits, &why);
                if (!batch)
                    return failed(why);
                state.held = batch->changes;
            } else if (key == TokenKey) {
                state.token = value;
            } else {
                // A key that matches no kind either is ignored.
                for (RecordKind kind : AllKinds) {
                    if (key == fileHashKey(kind))
                        state.fileHashes[int(kind)] = value.toLatin1();
                }
            }
        }
        if (!meta.ok())
            return failed(lastError());
    }
    // The identifier becomes part of the paths on the server, so a state with a malformed one is
    // refused as a whole.
    if (!isDeviceId(state.device))
        return failed(
            QCoreApplication::translate("orvanta::sync", "its device identifier is malformed"));
    {
        Statement reads(m_db, "SELECT device, number FROM reads");
        while (reads.next())
            state.read.insert(reads.text(0), reads.number(1));
        if (!reads.ok())
            return failed(lastError());
        Statement sent(m_db, "SELECT number, size FROM sent");
        while (sent.next())
            state.sent.insert(sent.number(0), sent.number(1));
        if (!sent.ok())
            return failed(lastError());
    }
    QHash<QByteArray, QString> devices;
    for (RecordKind kind : AllKinds) {
        if (!withRecords)
            break;
        const qsizetype fieldCount = fieldsOf(kind).size();
        QHash<QString, RecordState>& records = state.m_records[int(kind)];
        Statement rows(m_db, QByteArray("SELECT record, field, value, ms, counter, device FROM ") +
                                 fieldsTable(kind));
        // The rows of a record follow each other, so the hash is searched and the identifier
        // checked once a record, not once a field. The pointer stays good because nothing is
        // inserted into the hash until the next identifier, when it is fetched anew.
        QString lastId;
        RecordState* record = nullptr;
        while (rows.next()) {
            const QString id = rows.text(0);
            if (!record || id != lastId) {
                if (!isRecordId(id))
                    return failed(malformedRecord(id));
                record = &records[id];
                lastId = id;
            }
            if (!readFieldRow(rows, fieldCount, &devices, record))
                return failed(malformedRecord(id));
        }
        if (!rows.ok())
            return failed(lastError());
    }
    // From here on needsSave() answers false until a record or the bookkeeping changes.
    state.m_savedHeader = signatureOf(state);
    return state;
}

bool SyncDatabase::save(SyncState& state, QString* error, const QString& token)
{
    // The token changes before the commit, so a failed save has to put the old one back: the file
    // still holds the state that the old one names.
    const QString previousToken = state.token;
    auto failed = [&] {
        state.token = previousToken;
        *error = QCoreApplication::translate("orvanta::sync", "%1 cannot be written: %2")
                     .arg(FileName, lastError());
        // After lastError(), because the rollback replaces the connection's message.
        QString ignored;
        exec("ROLLBACK", &ignored);
        return false;
    };
    // Takes the write lock at once, so waiting for another writer happens here and not halfway
    // through the save.
    if (!exec("BEGIN IMMEDIATE", error))
        return false;
    for (RecordKind kind : AllKinds) {
        const QSet<QString>& changed = state.m_changed[int(kind)];
        if (changed.isEmpty())
            continue;
        const QByteArray table = fieldsTable(kind);
        // A table known to be empty has no old rows to delete, which spares one statement a record
        // in a first save. The flag is cleared before the writing; if the save then fails, the
        // only cost is a few needless queries.
        const bool wasEmpty = m_empty[int(kind)];
        m_empty[int(kind)] = false;
        // A changed record is replaced whole: its rows are deleted and the present ones inserted,
        // so no row of a field that lost its stamp stays behind.
        Statement remove(m_db, "DELETE FROM " + table + " WHERE record = ?1");
        Statement insert(m_db, "INSERT INTO " + table +
                                   " (record, field, value, ms, counter, device) "
                                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        if (!remove.ok() || !insert.ok())
            return failed();
        const QHash<QString, RecordState>& records = state.m_records[int(kind)];
        auto put = [&insert](const QString& id, qint64 field, const QString& value,
                             const Stamp& stamp) {
            insert.bind(1, id);
            insert.bind(2, field);
            insert.bind(3, value);
            insert.bind(4, stamp.ms);
            insert.bind(5, qint64(stamp.counter));
            insert.bind(6, stamp.device);
            return insert.run();
        };
        // In the order of the table's key: appended, not scattered over the tree.
        QStringList ids(changed.cbegin(), changed.cend());
        std::sort(ids.begin(), ids.end());
        for (const QString& id : std::as_const(ids)) {
            remove.bind(1, id);
            if (!wasEmpty && !remove.run())
                return failed();
            const auto it = records.constFind(id);
            // A changed identifier that the state no longer holds ends here, with its rows deleted
            // and none inserted.
            if (it == records.cend())
                continue;
            const RecordState& record = it.value();
            for (qsizetype i = 0; i < record.fields.size(); ++i) {
                const FieldState& field = record.fields.at(i);
                // The position in the list is the field's number. A record stamped in fields 0 and
                // 3 gets two rows, and a third with -1 if it is deleted.
                if (!field.stamp.isNull() && !put(id, i, field.value, field.stamp))
                    return failed();
            }
            // The counterpart of the deletion branch in readFieldRow(): the newest stamp seen goes
            // into the value, the time of the deletion into the stamp columns.
            if (record.deleted &&
                !put(id, DeletionField, record.deletedSeen.toText(), record.deletedAt))
                return failed();
        }
    }
    // The rows of the records whose rows may have changed, as the data files hold them now.
    for (RecordKind kind : AllKinds) {
        const QSet<QString> rows = state.touchedRows(kind, true);
        if (rows.isEmpty())
            continue;
        const QByteArray table = rowsTable(kind);
        Statement remove(m_db, "DELETE FROM " + table + " WHERE record = ?1");
        Statement put(m_db,
                      "INSERT OR REPLACE INTO " + table + " (record, digest) VALUES (?1, ?2)");
        if (!remove.ok() || !put.ok())
            return failed();
        QStringList ids(rows.cbegin(), rows.cend());
        std::sort(ids.begin(), ids.end());
        for (const QString& id : std::as_const(ids)) {
            const QByteArray row = state.rowText(kind, id);
            // Without a row text the record's digest is removed, so rowDigests() returns only
            // records that had a row at the last save.
            if (row.isEmpty()) {
                remove.bind(1, id);
                if (!remove.run())
                    return failed();
                continue;
            }
            put.bind(1, id);
            put.bindBlob(2, rowDigest(row));
            if (!put.run())
                return failed();
        }
    }
    // Building the row texts can read records through an attached database, and rowText() returns
    // no error of its own. The check must come before the commit, or digests of wrongly read rows
    // would be stored. The rollback is written out here because failed() would replace the state's
    // message.
    if (!state.loadError().isEmpty()) {
        *error = state.loadError();
        state.token = previousToken;
        QString ignored;
        exec("ROLLBACK", &ignored);
        return false;
    }
    // Both tables are written anew, so entries that left the state leave the file too. The token
    // is still the old one at this point and needs no restoring.
    if (!exec("DELETE FROM reads; DELETE FROM sent;", error)) {
        QString ignored;
        exec("ROLLBACK", &ignored);
        return false;
    }
    {
        Statement read(m_db, "INSERT INTO reads (device, number) VALUES (?1, ?2)");
        for (auto it = state.read.cbegin(); it != state.read.cend(); ++it) {
            read.bind(1, it.key());
            read.bind(2, it.value());
            if (!read.run())
                return failed();
        }
        Statement sent(m_db, "INSERT INTO sent (number, size) VALUES (?1, ?2)");
        for (auto it = state.sent.cbegin(); it != state.sent.cend(); ++it) {
            sent.bind(1, it.key());
            sent.bind(2, it.value());
            if (!sent.run())
                return failed();
        }
        // migrate() passes the token to keep; without one, each save gets a new token. It is
        // written in the same transaction as the data it names, so the two cannot differ in the
        // file.
        state.token = token.isEmpty() ? newStateToken() : token;
        QList<std::pair<QString, QString>> values = headerOf(state);
        values.append({TokenKey, state.token});
        Statement meta(m_db, "INSERT OR REPLACE INTO meta (key, value) VALUES (?1, ?2)");
        for (const auto& [key, value] : values) {
            meta.bind(1, key);
            meta.bind(2, value);
            if (!meta.run())
                return failed();
        }
    }
    // Not through exec(), so that a failed commit goes through failed(), which also restores the
    // token and ends the transaction.
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed();
    // Only after the commit: when a save fails, the changes stay marked and the next save writes
    // them.
    state.forgetChanged();
    state.m_savedHeader = signatureOf(state);
    return true;
}

// What this device knows of the server's photos folder, so that it need not list it each sync.
bool SyncDatabase::makePhotoTables(QString* error)
{
    // The photo methods call this themselves, before they begin a transaction. The time of the
    // listing has its own table, so a folder that was listed and found empty differs from one
    // never listed.
    return exec("CREATE TABLE IF NOT EXISTS photos_on_server(name TEXT PRIMARY KEY, size INTEGER "
                "NOT NULL) WITHOUT ROWID; CREATE TABLE IF NOT EXISTS photos_listed(at_ms INTEGER "
                "NOT NULL);",
                error);
}

std::optional<QHash<QString, qint64>> SyncDatabase::photosOnServer(QString* error)
{
    if (!makePhotoTables(error))
        return std::nullopt;
    QHash<QString, qint64> photos;
    Statement query(m_db, "SELECT name, size FROM photos_on_server");
    while (query.next())
        photos.insert(query.text(0), query.number(1));
    if (!query.ok()) {
        *error = QCoreApplication::translate("orvanta::sync", "%1 cannot be read: %2")
                     .arg(FileName, lastError());
        return std::nullopt;
    }
    return photos;
}

bool SyncDatabase::addPhotosOnServer(const QHash<QString, qint64>& photos, QString* error)
{
    // Nothing to add needs no transaction, and so no wait for the write lock.
    if (photos.isEmpty())
        return true;
    if (!makePhotoTables(error) || !exec("BEGIN IMMEDIATE", error))
        return false;
    {
        // A name already known gets the new size. The time of the last listing stays, so adding
        // photos does not put off the next one.
        Statement insert(m_db,
                         "INSERT OR REPLACE INTO photos_on_server(name, size) VALUES(?1, ?2)");
        for (auto it = photos.cbegin(); it != photos.cend(); ++it) {
            insert.bind(1, it.key());
            insert.bind(2, it.value());
            if (!insert.run()) {
                *error = QCoreApplication::translate("orvanta::sync", "%1 cannot be written: %2")
                             .arg(FileName, lastError());
                QString ignored;
                exec("ROLLBACK", &ignored);
                return false;
            }
        }
    }
    return exec("COMMIT", error);
}

bool SyncDatabase::replacePhotosOnServer(const QHash<QString, qint64>& photos, qint64 nowMs,
                                         QString* error)
{
    // The names and the time of their listing change in one transaction; a failure in between
    // leaves the former list with its former time.
    if (!makePhotoTables(error) || !exec("BEGIN IMMEDIATE", error))
        return false;
    auto failed = [&] {
        *error = QCoreApplication::translate("orvanta::sync", "%1 cannot be written: %2")
                     .arg(FileName, lastError());
        QString ignored;
        exec("ROLLBACK", &ignored);
        return false;
    };
    if (!exec("DELETE FROM photos_on_server; DELETE FROM photos_listed;", error))
        return failed();
    {
        Statement insert(m_db, "INSERT INTO photos_on_server(name, size) VALUES(?1, ?2)");
        for (auto it = photos.cbegin(); it != photos.cend(); ++it) {
            insert.bind(1, it.key());
            insert.bind(2, it.value());
            if (!insert.run())
                return failed();
        }
        // The table holds this one row. readServerFolders() lists the folder again once the clock
        // is 12 * 3600 * 1000 = 43,200,000 ms past it, or behind it.
        Statement listed(m_db, "INSERT INTO photos_listed(at_ms) VALUES(?1)");
        listed.bind(1, nowMs);
        if (!listed.run())
            return failed();
    }
    return exec("COMMIT", error);
}

qint64 SyncDatabase::photosListedMs(QString* error)
{
    if (!makePhotoTables(error))
        return 0;
    Statement query(m_db, "SELECT at_ms FROM photos_listed");
    // 0 stands for never listed, and readServerFolders() then lists the folder at once.
    return query.next() ? query.number(0) : 0;
}

bool SyncDatabase::loadRecord(RecordKind kind, const QString& id, RecordState* out, bool* found,
                              QString* error)
{
    *found = false;
    *out = RecordState{};
    // A record that is not there is no error: the method returns true with *found false.
    if (m_empty[int(kind)])
        return true;
    // Kept prepared, as this runs once for each record looked up. A failed prepare gives a null
    // statement, which next() and ok() below turn into an error.
    Statement rows(prepared(QByteArray("SELECT record, field, value, ms, counter, device FROM ") +
                            fieldsTable(kind) + " WHERE record = ?1"));
    rows.bind(1, id);
    QHash<QByteArray, QString> devices;
    const qsizetype fieldCount = fieldsOf(kind).size();
    while (rows.next()) {
        *found = true;
        // After a malformed row *out can be partly filled and *found is already true, so a caller
        // must go by the return value first.
        if (!readFieldRow(rows, fieldCount, &devices, out)) {
            *error = QCoreApplication::translate("orvanta::sync", "%1 cannot be read: %2")
                         .arg(FileName, malformedRecord(id));
            return false;
        }
    }
    if (!rows.ok()) {
        *error = QCoreApplication::translate("orvanta::sync", "%1 cannot be read: %2")
                     .arg(FileName, lastError());
        return false;
    }
    return true;
}

bool SyncDatabase::childrenOf(RecordKind kind, const QString& parent, QStringList* out,
                              QString* error)
{
    out->clear();
    if (m_empty[int(kind)])
        return true;
    // Looks only at the parent field as last saved: changes still in memory are not seen, and a
    // deleted child is listed too while its field row exists.
    Statement rows(prepared(QByteArray("SELECT record FROM ") + fieldsTable(kind) + " WHERE " +
                            parentTerm(kind) + " AND value = ?1"));
    rows.bind(1, parent);
    while (rows.next())
        out->append(rows.text(0));
    if (!rows.ok()) {
        *error = QCoreApplication::translate("orvanta::sync", "%1 cannot be read: %2")
                     .arg(FileName, lastError());
        return false;
    }
    return true;
}

bool SyncDatabase::notesWithOwnPhoto(QStringList* out, QString* error)
{
    out->clear();
    // The condition is the one of the partial index, so SQLite can read the matching notes from it
    // without going through all the fields.
    Statement rows(m_db, QByteArray("SELECT record FROM ") + fieldsTable(RecordKind::Note) +
                             " WHERE " + ownPhotoTerm());
    while (rows.next())
        out->append(rows.text(0));
    if (!rows.ok()) {
        *error = QCoreApplication::translate("orvanta::sync", "%1 cannot be read: %2")
                     .arg(FileName, lastError());
        return false;
    }
    return true;
}

bool SyncDatabase::forEachRecord(RecordKind kind,
                                 const std::function<void(const QString&, const RecordState&)>& f,
                                 QString* error)
{
    // The order is needed here: a record is complete as soon as another identifier follows, so
    // only one is held in memory at a time.
    Statement rows(m_db, QByteArray("SELECT record, field, value, ms, counter, device FROM ") +
                             fieldsTable(kind) + " ORDER BY record");
    QHash<QByteArray, QString> devices;
    const qsizetype fieldCount = fieldsOf(kind).size();
    QString id;
    RecordState record;
    bool any = false;
    while (rows.next()) {
        const QString rowId = rows.text(0);
        // For rows of records 5, 5 and 7, f gets 5 when the row of 7 arrives, and 7 after the
        // loop. The record is emptied in between, or fields of 5 would show up in 7.
        if (any && rowId != id) {
            f(id, record);
            record = RecordState{};
        }
        id = rowId;
        any = true;
        if (!readFieldRow(rows, fieldCount, &devices, &record)) {
            *error = QCoreApplication::translate("orvanta::sync", "%1 cannot be read: %2")
                         .arg(FileName, malformedRecord(id));
            return false;
        }
    }
    // By now f has been given the earlier records; on an error only the one being gathered is held
    // back, so a caller must discard what it collected.
    if (!rows.ok()) {
        *error = QCoreApplication::translate("orvanta::sync", "%1 cannot be read: %2")
                     .arg(FileName, lastError());
        return false;
    }
    // The last record has no successor to trigger its call; an empty table gives no call at all.
    if (any)
        f(id, record);
    return true;
}

bool SyncDatabase::rowDigests(RecordKind kind, QHash<QString, QByteArray>* out, QString* error)
{
    out->clear();
    Statement rows(m_db, QByteArray("SELECT record, digest FROM ") + rowsTable(kind));
    while (rows.next())
        out->insert(rows.text(0), rows.blob(1));
    if (!rows.ok()) {
        *error = QCoreApplication::translate("orvanta::sync", "%1 cannot be read: %2")
                     .arg(FileName, lastError());
        return false;
    }
    return true;
}

bool SyncDatabase::migrate(QString* error)
{
    Statement version(m_db, "PRAGMA user_version");
    // A newly created file reports version 0, just like one of the first layout; holdsState()
    // below tells them apart.
    const qint64 current = version.next() ? version.number(0) : 0;
    if (!version.ok() && current == 0) {
        *error = QCoreApplication::translate("orvanta::sync", "%1 cannot be read: %2")
                     .arg(FileName, lastError());
        return false;
    }
    // A file with a higher version is left as it is.
    if (current >= CurrentVersion)
        return true;
    // A database of the first layout holds no rows' digests: they are worked out once from
    // the whole state, under the token it has, so that a journal that names it still holds.
    if (holdsState(error)) {
        auto state = load(error);
        if (!state)
            return false;
        // load() marks no record as changed, so this save writes digests and bookkeeping but
        // leaves the field rows alone.
        state->markAllRowsTouched();
        if (!save(*state, error, state->token))
            return false;
    } else if (!error->isEmpty()) {
        return false;
    }
    return exec(
        QByteArray("PRAGMA user_version = " + QByteArray::number(CurrentVersion)).constData(),
        error);
}

} // namespace orvanta::sync
