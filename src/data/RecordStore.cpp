/*
 * Keeps projects, tasks, notes, settings and markers as small files in one data directory. Reads
 * load the file afresh and report trouble through m_lastError and m_readFailed, which the next
 * operation clears, so callers have to look at them first. Changes run in underLock; those that
 * edit existing rows go through editRows, which reads and writes under one lock so that another
 * process's change is not overwritten. When note rows are deleted, their photo files go after the
 * new notes file is stored.
 */
#include "data/RecordStore.h"

#include "data/Clock.h"
#include "data/Numbers.h"
#include "data/RowText.h"
#include "data/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <type_traits>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta {

namespace {

const QByteArray MarkerContent = QByteArrayLiteral("ok");

// Where a planning file's torn last row begins in its last bytes, for safefile::append: a
// "<row>" after the last "</row>" would pair with an appended row's end marker. Text after
// the last row that holds no "<row>" stays.
qsizetype tornRowStart(QByteArrayView tail, bool whole)
{
    const qsizetype lastEnd = tail.lastIndexOf(QByteArrayView("</row>"));
    // With no end marker in sight and more file before this tail, the start of the torn row cannot
    // be told; -1 says so.
    if (lastEnd < 0 && !whole)
        return -1;
    // The 6 is the length of "</row>". In "<row>a</row><row>b" the last end marker is at 6, the
    // search starts at 12 and the torn row is found at 12. With no torn row the tail's size is
    // returned, which cuts nothing.
    const qsizetype from = lastEnd < 0 ? 0 : lastEnd + 6;
    const qsizetype torn = tail.indexOf(QByteArrayView("<row>"), from);
    return torn < 0 ? tail.size() : torn;
}

// Accepts digits followed by exactly ".jpg" or "_Small.jpg": "12.jpg" and "12_Small.jpg" both give
// the base "12", while ".jpg" and "a1.jpg" are refused with base left as it was.
// removeUnnamedPhotos deletes no file whose name fails this test.
bool isPhotoFileName(const char* name, QByteArray* base)
{
    const char* p = name;
    while (*p >= '0' && *p <= '9')
        ++p;
    if (p == name || (std::strcmp(p, ".jpg") != 0 && std::strcmp(p, "_Small.jpg") != 0))
        return false;
    *base = QByteArray(name, p - name);
    return true;
}

// Pieces keeps a view of these bytes, so they have to outlive the rewrite; a temporary made inside
// changeRows would leave the view dangling.
const QByteArray Separator8 = rowtext::Separator.toUtf8();

using rowtext::bytesHoldNoRows;
using rowtext::decodedText;
using rowtext::hasAmpersand;

// The new content of a rewrite as pieces: runs of unchanged rows where they lie in the old
// content, rebuilt rows and separator lines. Saves copying the whole file before writing.
class Pieces {
public:
    // A piece that starts where the last one ends in memory extends it, so a run of unchanged rows
    // becomes one view: bytes 0 to 40 and 40 to 90 are written as 0 to 90.
    void add(QByteArrayView piece)
    {
        if (piece.isEmpty())
            return;
        if (!m_list.isEmpty() && m_list.last().data() + m_list.last().size() == piece.data())
            m_list.last() =
                QByteArrayView(m_list.last().data(), m_list.last().size() + piece.size());
        else
            m_list.append(piece);
    }
    // The bytes move into m_owned before the view is taken, so that the view points at the copy
    // that stays.
    void addOwned(QByteArray piece)
    {
        m_owned.push_back(std::move(piece));
        add(m_owned.back());
    }
    const QList<QByteArrayView>& list() const { return m_list; }

private:
    // Views own nothing: the buffer that the unchanged rows lie in must live until the pieces are
    // written and, for notes, until removePhotosOf has scanned them.
    QList<QByteArrayView> m_list;
    std::deque<QByteArray> m_owned; // stable addresses for the views
};

// A value that rows are compared with, as getValString would compare it, without decoding
// rows whose stored value is plain ASCII.
class StoredValue {
public:
    explicit StoredValue(const QString& value) : m_value(value), m_utf8(value.toUtf8())
    {
        m_ascii =
            std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x80; });
    }
    // The direct comparison of bytes holds only when neither side needs decoding. An ampersand in
    // the stored value may begin an encoded character, so such a value is decoded first, as it is
    // whenever the wanted value is not ASCII.
    bool matches(QByteArrayView raw) const
    {
        if (m_ascii && !hasAmpersand(raw))
            return raw == QByteArrayView(m_utf8);
        return decodedText(raw) == m_value;
    }

private:
    QString m_value;
    QByteArray m_utf8;
    bool m_ascii = false;
};

} // namespace

// Touches no disk; the folder is made when a lock is first taken. The clock is held by pointer and
// must outlive the store, and null selects the system clock.
RecordStore::RecordStore(QString dataDir, const Clock* clock)
    : m_dataDir(std::move(dataDir)), m_clock(clock)
{
}

QString RecordStore::dataDir() const
{
    return m_dataDir;
}

QString RecordStore::pathOf(const QString& fileName) const
{
    return QDir(m_dataDir).filePath(fileName);
}

QString RecordStore::lastError() const
{
    return m_lastError;
}

const Clock& RecordStore::clock() const
{
    return Clock::orSystem(m_clock);
}

// Const because reads on a const store report their failures here too.
void RecordStore::setError(const QString& error) const
{
    m_lastError = error;
}

// Starts a public operation with a clean state. The private read and write helpers leave this call
// out, so that they can run in the middle of an operation without wiping an error already set.
void RecordStore::beginOperation() const
{
    m_lastError.clear();
    m_readFailed = false;
}

bool RecordStore::lastReadFailed() const
{
    return m_readFailed;
}

// Takes an flock on the lock file, which holds off other processes, and counts nesting within this
// store. Nested locks must not call flock again: a second descriptor on the same file would wait
// for the first one, which this same thread holds. After a failure held() is false and the reason
// is in lastError.
RecordStore::Lock::Lock(RecordStore& store) : m_store(store)
{
    if (store.m_lockDepth > 0) {
        ++store.m_lockDepth;
        m_held = true;
        return;
    }
    // The lock file lies inside the data folder, so the folder has to exist first.
    if (!QDir().mkpath(store.m_dataDir)) {
        store.setError(
            QCoreApplication::translate("orvanta::data", "Could not create the folder %1")
                .arg(store.m_dataDir));
        return;
    }
    QString error;
    const int fd = safefile::openLockFile(store.pathOf(LockFile), &error);
    if (fd < 0) {
        store.setError(error);
        return;
    }
    while (::flock(fd, LOCK_EX) != 0) {
        // A signal can interrupt the wait; that is no failure, and the lock is tried again.
        if (errno != EINTR) {
            store.setError(QCoreApplication::translate("orvanta::data", "Could not lock %1: %2")
                               .arg(LockFile, QString::fromLocal8Bit(std::strerror(errno))));
            ::close(fd);
            return;
        }
    }
    // The descriptor belongs to the store, not to this object, and stays open until the depth is
    // back to 0.
    store.m_lockFd = fd;
    store.m_lockDepth = 1;
    m_held = true;
}

RecordStore::Lock::~Lock()
{
    // A lock that was not obtained must leave the depth alone, so m_held is tested before the
    // decrement. Just the outermost lock goes on to close the file.
    if (!m_held || --m_store.m_lockDepth > 0)
        return;
    ::close(m_store.m_lockFd); // closing releases the lock
    m_store.m_lockFd = -1;
}

// The state is cleared before the lock is taken; the other way round the reason for a failed lock
// would be lost. False means that the lock was not obtained or that work itself returned false.
template <typename Work> bool RecordStore::underLock(Work&& work)
{
    beginOperation();
    const Lock lock(*this);
    return lock.held() && work();
}

// Reads the file under the lock and hands its bytes to edit, which returns either a bool for
// written or failed, or a RewriteOutcome of its own. The outcome starts as Failed, so a failed
// lock or read needs no further handling. A file without rows is left untouched and gives
// NothingToWrite, which changeRows and DeleteRowByField count as success.
template <typename Edit> RewriteOutcome RecordStore::editRows(const QString& fileName, Edit&& edit)
{
    RewriteOutcome outcome = RewriteOutcome::Failed;
    underLock([&] {
        QByteArray bytes;
        if (!readBytes(fileName, &bytes))
            return false;
        if (bytesHoldNoRows(bytes))
            outcome = RewriteOutcome::NothingToWrite;
        else if constexpr (std::is_same_v<decltype(edit(bytes)), bool>)
            outcome = edit(bytes) ? RewriteOutcome::Rewritten : RewriteOutcome::Failed;
        else
            outcome = edit(bytes);
        return true;
    });
    return outcome;
}

// A failed read leaves the text empty, just as an empty file does; only m_readFailed and the error
// tell the two apart.
bool RecordStore::readText(const QString& fileName, QString* text) const
{
    QByteArray bytes;
    QString error;
    if (!safefile::readAll(pathOf(fileName), &bytes, &error)) {
        setError(error);
        m_readFailed = true;
        text->clear();
        return false;
    }
    *text = QString::fromUtf8(bytes);
    return true;
}

bool RecordStore::writeText(const QString& fileName, const QString& text)
{
    return writeBytes(fileName, text.toUtf8());
}

bool RecordStore::writePieces(const QString& fileName, const QList<QByteArrayView>& pieces)
{
    QString error;
    if (!safefile::writeAll(pathOf(fileName), pieces, &error)) {
        setError(error);
        return false;
    }
    return true;
}

// Unlike readStoredBytes this does not begin an operation, so editRows can call it inside
// underLock.
bool RecordStore::readBytes(const QString& fileName, QByteArray* bytes) const
{
    QString error;
    if (!safefile::readAll(pathOf(fileName), bytes, &error)) {
        setError(error);
        m_readFailed = true;
        return false;
    }
    return true;
}

bool RecordStore::writeBytes(const QString& fileName, QByteArrayView bytes)
{
    QString error;
    if (!safefile::writeAll(pathOf(fileName), bytes, &error)) {
        setError(error);
        return false;
    }
    return true;
}

// ---- Row-text format

QString RecordStore::ReadDataFile(const QString& fileName) const
{
    beginOperation();
    QString text;
    readText(fileName, &text);
    return text;
}

bool RecordStore::readStoredBytes(const QString& fileName, QByteArray* bytes) const
{
    beginOperation();
    return readBytes(fileName, bytes);
}

QStringList RecordStore::rowsOf(const QString& fileName) const
{
    const QString text = ReadDataFile(fileName);
    QStringList rows;
    if (rowtext::holdsNoRows(text))
        return rows;
    // The views point into the local text, so each row is copied before that text goes out of
    // scope.
    rowtext::forEachRow(text, [&rows](QStringView row) { rows.append(row.toString()); });
    return rows;
}

namespace {

template <typename Record> QList<Record> recordsOf(const QString& text)
{
    QList<Record> list;
    if (!rowtext::holdsNoRows(text))
        rowtext::forEachRow(text, [&list](QStringView row) { list.append(Record::fromRow(row)); });
    return list;
}

} // namespace

QList<ProjectRecord> RecordStore::projects() const
{
    return recordsOf<ProjectRecord>(ReadDataFile(ProjectsFile));
}

QList<TaskRecord> RecordStore::tasks() const
{
    return recordsOf<TaskRecord>(ReadDataFile(TasksFile));
}

QList<NoteRecord> RecordStore::notes() const
{
    return recordsOf<NoteRecord>(ReadDataFile(NotesFile));
}

bool RecordStore::appendRows(const QString& fileName, const QStringList& rows)
{
    // With nothing to add, no lock is taken and no folder made, but the last error is still
    // cleared as after any successful operation.
    if (rows.isEmpty()) {
        beginOperation();
        return true;
    }
    return underLock([&] {
        QString added;
        for (const QString& row : rows) {
            added += row;
            added += rowtext::Separator;
        }
        QString error;
        // One row is whole or torn, and a torn row is cut; several go in all or none.
        switch (safefile::append(pathOf(fileName), added.toUtf8(), &tornRowStart, rows.size() > 1,
                                 &error)) {
        case safefile::AppendResult::Appended:
            return true;
        case safefile::AppendResult::ReadFailed:
            // Marks a file that could not be read, so that callers can tell it from a failed
            // write.
            m_readFailed = true;
            break;
        case safefile::AppendResult::WriteFailed:
            break;
        }
        setError(error);
        return false;
    });
}

bool RecordStore::appendProject(const ProjectRecord& project)
{
    return appendRows(ProjectsFile, {project.toRow()});
}

bool RecordStore::appendTasks(const QList<TaskRecord>& tasks)
{
    QStringList rows;
    for (const TaskRecord& task : tasks)
        rows.append(task.toRow());
    return appendRows(TasksFile, rows);
}

bool RecordStore::appendNote(const NoteRecord& note)
{
    return appendRows(NotesFile, {note.toRow()});
}

bool RecordStore::rewriteFile(const QString& fileName, const QString& text)
{
    return underLock([&] { return writeText(fileName, text); });
}

// ---- Planning records

QString RecordStore::GetFieldVal(const QString& fileName, const QString& id,
                                 const QString& field) const
{
    const QString text = ReadDataFile(fileName);
    if (rowtext::holdsNoRows(text))
        return QStringLiteral("0");
    // The first row with this id wins: returning false ends the scan, true continues it. "0" is
    // the answer both when no row matches and when the file cannot be read.
    QString result = QStringLiteral("0");
    rowtext::forEachRow(text, [&](QStringView row) {
        if (!rowtext::valueEquals(fieldname::Task_ID, row, id))
            return true;
        result = rowtext::getValString(field, row);
        return false;
    });
    return result;
}

// Sets one field in the rows whose Task_ID is id. stampLastUpdate also picks the record type: true
// rebuilds rows as tasks, false as projects, so it has to fit fileName. When no row matches, the
// same rows are written back and the result is still true.
bool RecordStore::changeRows(const QString& fileName, const QString& id, const QString& field,
                             const QString& value, bool stampLastUpdate)
{
    // Works on the stored bytes: unchanged rows are copied as they are, only the changed
    // rows are decoded and built anew.
    return editRows(fileName, [&](const QByteArray& bytes) {
               // Taken once, so that all rows changed in one call carry the same time.
               const QString now = QString::number(clock().nowMs());
               const rowtext::FieldFinder idField(fieldname::Task_ID);
               const StoredValue wanted(id);
               Pieces out;
               rowtext::forEachRow(bytes, [&](QByteArrayView row) {
                   if (!wanted.matches(idField.rawValue(row))) {
                       out.add(row);
                       return;
                   }
                   const QString rowText = QString::fromUtf8(row);
                   if (stampLastUpdate) {
                       TaskRecord task = TaskRecord::fromRow(rowText);
                       task.setField(field, value);
                       // Set after setField, so the stamp wins even when LastUpdate is the field
                       // being changed.
                       task.LastUpdate = now;
                       out.addOwned(task.toRow().toUtf8());
                   } else {
                       ProjectRecord project = ProjectRecord::fromRow(rowText);
                       project.setField(field, value);
                       out.addOwned(project.toRow().toUtf8());
                   }
                   // toRow() gives the row without its separator, so a rebuilt row needs one;
                   // unchanged rows go out just as their views have them.
                   out.add(Separator8);
               });
               return writePieces(fileName, out.list());
           }) != RewriteOutcome::Failed;
}

bool RecordStore::ChangeMainTaskVal(const QString& id, const QString& field, const QString& value)
{
    return changeRows(ProjectsFile, id, field, value, false);
}

bool RecordStore::ChangeSubTaskVal(const QString& id, const QString& field, const QString& value)
{
    return changeRows(TasksFile, id, field, value, true);
}

// Splits the rows into removed and kept and writes the kept ones. A value that matches nothing
// still succeeds, which lets an interrupted deletion run its steps a second time.
bool RecordStore::DeleteRowByField(const QString& fileName, const QString& field,
                                   const QString& value)
{
    return editRows(fileName, [&](const QByteArray& bytes) {
               const rowtext::FieldFinder finder(field);
               const StoredValue wanted(value);
               Pieces out;
               QStringList removed;
               rowtext::forEachRow(bytes, [&](QByteArrayView row) {
                   if (wanted.matches(finder.rawValue(row)))
                       removed.append(QString::fromUtf8(row));
                   else
                       out.add(row);
               });
               // Written before any photo is touched: if the write fails, the old notes are still
               // stored and their photos must still be there.
               if (!writePieces(fileName, out.list()))
                   return false;
               if (fileName == NotesFile)
                   removePhotosOf(removed, out.list());
               return true;
           }) != RewriteOutcome::Failed;
}

// Deletes the large and the small photo of each removed note. Expects the new notes file to be
// stored already, with remaining holding its rows.
void RecordStore::removePhotosOf(const QStringList& removedNoteRows,
                                 const QList<QByteArrayView>& remaining)
{
    QStringList bases;
    for (const QString& row : removedNoteRows) {
        const QString base = photoBaseNameOf(rowtext::getValString(fieldname::Attachment, row));
        // Without a base name there is no photo to delete, and the paths below would have no name
        // before their endings.
        if (!base.isEmpty())
            bases.append(base);
    }
    if (bases.isEmpty())
        return;
    // A photo that a remaining note still names stays.
    QSet<QString> stillNamed;
    const rowtext::FieldFinder attachment(fieldname::Attachment);
    // Rows never straddle two pieces.
    for (QByteArrayView piece : remaining) {
        rowtext::forEachRow(piece, [&](QByteArrayView row) {
            stillNamed.insert(decodedText(attachment.rawValue(row)));
        });
    }
    for (const QString& base : std::as_const(bases)) {
        if (stillNamed.contains(base))
            continue;
        // A photo that is already gone is no failure: the note itself is deleted.
        QFile::remove(pathOf(base + QStringLiteral(".jpg")));
        QFile::remove(pathOf(base + QStringLiteral("_Small.jpg")));
    }
}

// Returns the count and the sum rather than the average, which averageProgress makes of them:
// tasks at 40 and 75 give {2, 115}, shown as 57.
std::pair<int, qint64> RecordStore::GetAllProgressVal(const QString& projectId) const
{
    const QString text = ReadDataFile(TasksFile);
    if (rowtext::holdsNoRows(text))
        return {0, 0};
    int count = 0;
    qint64 sum = 0;
    rowtext::forEachRow(text, [&](QStringView row) {
        if (!rowtext::valueEquals(fieldname::Main_Task_ID, row, projectId))
            return;
        ++count;
        // An encoded value is no number either way, so the raw value reads the same.
        sum = saturatingAdd(sum, readWholeNumber(rowtext::rawValue(fieldname::Progress, row)));
    });
    return {count, sum};
}

qint64 RecordStore::GetAllExpensesVal(const QString& projectId) const
{
    const QString text = ReadDataFile(TasksFile);
    if (rowtext::holdsNoRows(text))
        return 0;
    qint64 sum = 0;
    rowtext::forEachRow(text, [&](QStringView row) {
        // An expense that is empty or no number reads as 0, so it leaves the sum unchanged.
        if (rowtext::valueEquals(fieldname::Main_Task_ID, row, projectId))
            sum = saturatingAdd(sum, readWholeNumber(rowtext::rawValue(fieldname::Expenses, row)));
    });
    return sum;
}

QHash<QString, ProjectTotals> RecordStore::allProjectTotals() const
{
    beginOperation();
    QByteArray bytes;
    // An empty result can thus mean a failed read as well as no tasks; lastReadFailed tells which.
    if (!readBytes(TasksFile, &bytes))
        return {};
    return ProjectTotals::ofTasks(bytes);
}

// Uses nothing of the store's state: path comes in, totals or error go out. The outcome reaches
// the store only when acceptTotals is called with it.
RecordStore::TotalsRead RecordStore::readTotals(const QString& tasksPath)
{
    TotalsRead read;
    QByteArray bytes;
    if (!safefile::readAll(tasksPath, &bytes, &read.error)) {
        read.failed = true;
        return read;
    }
    read.totals = ProjectTotals::ofTasks(bytes);
    return read;
}

// Records a finished readTotals as if the store had just done the read itself, so lastError and
// lastReadFailed answer as after allProjectTotals.
QHash<QString, ProjectTotals> RecordStore::acceptTotals(TotalsRead read) const
{
    beginOperation();
    if (read.failed) {
        setError(read.error);
        m_readFailed = true;
        return {};
    }
    // A member of a parameter is not moved on return by itself; without std::move the hash would
    // be copied.
    return std::move(read.totals);
}

// Replaces the row that has the edited project's Task_ID and copies the others as they are. If no
// row has that id, the rows are written back unchanged and the outcome is still Rewritten.
RewriteOutcome RecordStore::rewriteProject(const ProjectRecord& edited)
{
    return editRows(ProjectsFile, [&](const QByteArray& bytes) {
        const QString text = QString::fromUtf8(bytes);
        const QList<QStringView> rows = rowtext::scanRows(text);
        // Text can pass the quick check in editRows and still yield no row here; writing then
        // would replace the file with an empty one.
        if (rows.isEmpty())
            return RewriteOutcome::NothingToWrite;
        QString out;
        out.reserve(text.size() + 256);
        for (QStringView row : rows) {
            if (!rowtext::valueEquals(fieldname::Task_ID, row, edited.Task_ID)) {
                out += row;
                continue;
            }
            ProjectRecord project = edited;
            // Done comes from the row as stored now, not from the edited record, so saving a form
            // opened earlier cannot undo a completion made since.
            project.Done = rowtext::getValString(fieldname::Done, row);
            out += project.toRow();
            out += rowtext::Separator;
        }
        return writeText(ProjectsFile, out) ? RewriteOutcome::Rewritten : RewriteOutcome::Failed;
    });
}

// Drops the notes with this id and writes the rest. Unlike DeleteRowByField it rebuilds the kept
// rows too, so they come out in the form that NoteRecord::toRow gives them.
RewriteOutcome RecordStore::deleteNote(const QString& noteId)
{
    return editRows(NotesFile, [&](const QByteArray& bytes) {
        const QString text = QString::fromUtf8(bytes);
        const QList<QStringView> rows = rowtext::scanRows(text);
        if (rows.isEmpty())
            return RewriteOutcome::NothingToWrite;
        QString out;
        out.reserve(text.size());
        QStringList removed;
        for (QStringView row : rows) {
            const NoteRecord note = NoteRecord::fromRow(row);
            if (note.Note_ID == noteId) {
                removed.append(row.toString());
                continue;
            }
            out += note.toRow();
            out += rowtext::Separator;
        }
        // Kept in a variable because removePhotosOf gets a view of these bytes.
        const QByteArray outBytes = out.toUtf8();
        if (!writeBytes(NotesFile, outBytes))
            return RewriteOutcome::Failed;
        removePhotosOf(removed, {outBytes});
        return RewriteOutcome::Rewritten;
    });
}

// ---- Preferences and markers

QString RecordStore::AppGetSettings(const QString& name)
{
    beginOperation();
    if (!QFileInfo::exists(pathOf(SettingsFile))) {
        // Made under the lock, and only while still missing: another process may have
        // saved its settings in the meantime.
        const Lock lock(*this);
        if (!lock.held())
            return QStringLiteral("0");
        if (!QFileInfo::exists(pathOf(SettingsFile))) {
            // Takes the lock a second time, which only raises the depth. The zeros written are
            // also what this call returns, so the first read agrees with later ones.
            AppSetSettings(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
            return QStringLiteral("0");
        }
    }
    // The lock, if it was taken above, is already released here; reading needs none.
    QString text;
    if (!readText(SettingsFile, &text))
        return QStringLiteral("0");
    const QStringView row = rowtext::firstSingleLineRow(text);
    if (row.isNull())
        return QStringLiteral("0");
    return rowtext::getValString(name, row);
}

bool RecordStore::settingOn(const QString& name)
{
    // Anything but exactly "1" counts as off, including the "0" that stands for an unreadable
    // file.
    return AppGetSettings(name) == u"1";
}

// Replaces the whole settings file, so a caller that changes one value has to pass the current
// values of the other two.
bool RecordStore::AppSetSettings(const QString& hideProjects, const QString& hideJobs,
                                 const QString& backUp)
{
    return underLock([&] {
        return writeText(SettingsFile, SettingsRecord{hideProjects, hideJobs, backUp}.toRow());
    });
}

int RecordStore::AppReadFontSize() const
{
    beginOperation();
    if (!QFileInfo::exists(pathOf(FontFile)))
        return 0;
    QString text;
    if (!readText(FontFile, &text))
        return 0;
    const QStringView row = rowtext::firstSingleLineRow(text);
    if (row.isNull())
        return 0;
    const int size = FontRecord::fromRow(row).fontsize;
    // 0 means that no usable size is stored; a size above the limit is treated like a missing file
    // rather than cut down to the limit.
    return size > LargestFontSize ? 0 : size;
}

bool RecordStore::AppSetFontSize(int size)
{
    return underLock([&] { return writeText(FontFile, FontRecord{size}.toRow()); });
}

// Existence alone counts, whatever the file holds. Leaves lastError as it was, since no operation
// is begun.
bool RecordStore::markerExists(const QString& markerName) const
{
    return QFileInfo::exists(pathOf(markerName));
}

bool RecordStore::writeMarker(const QString& markerName)
{
    return underLock([&] { return writeBytes(markerName, MarkerContent); });
}

// Store calls made inside work nest in this lock, so several of them form one step to other
// processes. True says that work ran, not that its calls succeeded; each of those also clears the
// last error, so work has to note failures itself.
bool RecordStore::runLocked(const std::function<void()>& work)
{
    return underLock([&] {
        work();
        return true;
    });
}

void RecordStore::removeLeftoverTemporaries()
{
    // Under the lock: a second start of the app must not take the temporary file of a write
    // that the first one is making.
    beginOperation();
    // Taking the lock would create the folder, so a missing one is left alone here.
    if (!QFileInfo::exists(m_dataDir))
        return;
    underLock([&] {
        safefile::removeTemporaries(m_dataDir);
        return true;
    });
}

bool RecordStore::repairInterruptedAppends()
{
    beginOperation();
    if (!QFileInfo::exists(m_dataDir))
        return true;
    return underLock([&] {
        bool ok = true;
        // A failure in one file does not keep the others from being repaired; lastError then holds
        // the last failure.
        for (const QString& name : {ProjectsFile, TasksFile, NotesFile}) {
            QString error;
            // The unfinished append is rolled back first, and the tail is cut only if that worked.
            if (!safefile::rollBackUnfinishedAppend(pathOf(name), &error) ||
                !safefile::cutTornTail(pathOf(name), &tornRowStart, &error)) {
                setError(error);
                ok = false;
            }
        }
        return ok;
    });
}

// Deletes photo files last changed before beforeMs that no note names, and returns how many files
// went. The age limit spares a new photo whose note is not stored yet. 0 is also the result when
// the lock or the notes file fails.
int RecordStore::removeUnnamedPhotos(qint64 beforeMs)
{
    beginOperation();
    // The photo files old enough, by base name; usually none, and then no note is read.
    const auto oldPhotos = [&] {
        QList<std::pair<QByteArray, QByteArray>> found; // file name, base name
        DIR* dir = ::opendir(QFile::encodeName(m_dataDir).constData());
        if (!dir)
            return found;
        const int dirFd = ::dirfd(dir);
        while (const dirent* entry = ::readdir(dir)) {
            QByteArray base;
            struct stat st {};
            // The name is tested first, which saves a stat for other files. Symbolic links are not
            // followed and count as no regular file, so links and folders stay.
            if (isPhotoFileName(entry->d_name, &base) &&
                ::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(st.st_mode) &&
                qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000 < beforeMs)
                found.append({QByteArray(entry->d_name), base});
        }
        ::closedir(dir);
        return found;
    };
    if (oldPhotos().isEmpty())
        return 0;
    // Under the lock, so that no note naming one of them is stored in the meantime.
    const Lock lock(*this);
    if (!lock.held())
        return 0;
    // Listed again, because the first look was made without the lock and the folder may have
    // changed since.
    const QList<std::pair<QByteArray, QByteArray>> candidates = oldPhotos();
    QByteArray bytes;
    // Without the notes no photo can be shown to be unnamed, so none is deleted.
    if (!readBytes(NotesFile, &bytes))
        return 0;
    QSet<QString> named;
    if (!bytesHoldNoRows(bytes)) {
        const rowtext::FieldFinder attachment(fieldname::Attachment);
        rowtext::forEachRow(bytes, [&](QByteArrayView row) {
            const QString base = photoBaseNameOf(decodedText(attachment.rawValue(row)));
            if (!base.isEmpty())
                named.insert(base);
        });
    }
    int removed = 0;
    for (const auto& [fileName, base] : candidates) {
        // Compared by base name, so a note that names 12 keeps both 12.jpg and 12_Small.jpg.
        if (named.contains(QString::fromLatin1(base)))
            continue;
        // Counts files, not photos: a large and a small file deleted together add 2, and a file
        // that could not be deleted adds nothing.
        if (::unlink(QFile::encodeName(pathOf(QString::fromLatin1(fileName))).constData()) == 0)
            ++removed;
    }
    return removed;
}

bool RecordStore::removeFile(const QString& fileName)
{
    return underLock([&] {
        QString error;
        if (!safefile::remove(pathOf(fileName), &error)) {
            setError(error);
            return false;
        }
        return true;
    });
}

} // namespace orvanta
