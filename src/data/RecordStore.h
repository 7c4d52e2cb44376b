#pragma once

#include "data/Records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace orvanta {

class Clock;

// How a rewrite that a screen asks for ended.
enum class RewriteOutcome {
    Rewritten,      // the file was written
    NothingToWrite, // the file holds no rows; it was left as it was
    Failed,         // reading or writing failed; the reason is in lastError()
};

// Every operation on the app's files in the private storage directory. Each operation reads
// its whole file anew; nothing is cached. Operations that write return false when the write
// failed and leave the reason in lastError(); the file then keeps its previous content.
// Every write is crash-safe: after a crash and the start's repairInterruptedAppends() a file
// holds the rows of either its old or its new content (a rewrite replaces the file, an append
// adds to it).
// Only regular files up to safefile::MaxFileSize are read; a file that cannot be read is
// reported (lastReadFailed()) and never written over. Writes keep a file's permissions and
// write a symbolic link's target, and hold the lock of LockFile.
class RecordStore {
public:
    static inline const QString ProjectsFile = QStringLiteral("taskdata.dat");
    static inline const QString TasksFile = QStringLiteral("subtaskdata.dat");
    static inline const QString NotesFile = QStringLiteral("notedata.dat");
    static inline const QString SettingsFile = QStringLiteral("Settings.dat");
    static inline const QString FontFile = QStringLiteral("Font.dat");
    static inline const QString AdsMarker = QStringLiteral("ads.txt");
    static inline const QString RatingMarker = QStringLiteral("Rating.txt");
    // Every write holds an advisory lock (flock) on this file in the storage directory, so
    // that two processes on one directory (the app started twice) wait for each other
    // instead of writing over each other's rows.
    static inline const QString LockFile = QStringLiteral(".store.lock");
    // The journal of the project and task deletions that have begun and are not finished: a
    // deletion writes its row here first and removes it when done; the next start finishes
    // those it finds (Deletions.h).
    static inline const QString DeletionJournal = QStringLiteral(".deletions.journal");

    // Holds the store's lock while it lives, waiting while another process holds it, so that
    // a sequence of operations (a deletion with its journal) runs as one; the operations
    // inside share it. held() is false, with the reason in lastError() ("Could not lock
    // .store.lock: Is a directory"), when the lock file cannot be opened or is no regular
    // file; it is opened without blocking and never through a symbolic link.
    class Lock {
    public:
        explicit Lock(RecordStore& store);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        bool held() const { return m_held; }

    private:
        RecordStore& m_store;
        bool m_held = false;
    };

    explicit RecordStore(QString dataDir, const Clock* clock = nullptr);

    QString dataDir() const;
    QString pathOf(const QString& fileName) const;
    // The reason why the last operation failed; empty after one that succeeded.
    QString lastError() const;
    const Clock& clock() const;

    // Row-text format.
    // The whole file decoded from UTF-8; the empty text when missing, empty or unreadable
    // (unreadable also sets lastError() and lastReadFailed()).
    QString ReadDataFile(const QString& fileName) const;
    // The whole file as stored (UTF-8, values still encoded), for a reader that works on the
    // bytes; empty when missing. false, with the reason in lastError() and lastReadFailed(),
    // when it exists and cannot be read.
    bool readStoredBytes(const QString& fileName, QByteArray* bytes) const;
    // The rows of a planning file in file order (empty when it holds fewer than 10 characters).
    QStringList rowsOf(const QString& fileName) const;
    QList<ProjectRecord> projects() const;
    QList<TaskRecord> tasks() const;
    QList<NoteRecord> notes() const;

    // Appends rows (each "<row>...</row>"), each followed by the separator line, in one write
    // of only the new bytes, after cutting off a torn last row (a "<row>" after the last
    // "</row>", left by an interrupted append) that the new rows could otherwise glue onto.
    // Several rows are stored all or none, also across a kill (see safefile::append).
    bool appendRows(const QString& fileName, const QStringList& rows);
    bool appendProject(const ProjectRecord& project);
    bool appendTasks(const QList<TaskRecord>& tasks);
    bool appendNote(const NoteRecord& note);
    // Replaces the whole file by text.
    bool rewriteFile(const QString& fileName, const QString& text);

    // Planning records.
    QString GetFieldVal(const QString& fileName, const QString& id, const QString& field) const;
    bool ChangeMainTaskVal(const QString& id, const QString& field, const QString& value);
    bool ChangeSubTaskVal(const QString& id, const QString& field, const QString& value);
    // Removing notes also removes their photo files.
    bool DeleteRowByField(const QString& fileName, const QString& field, const QString& value);
    std::pair<int, qint64> GetAllProgressVal(const QString& projectId) const;
    qint64 GetAllExpensesVal(const QString& projectId) const;
    // One pass over the tasks file: the totals of every project that has tasks.
    QHash<QString, ProjectTotals> allProjectTotals() const;
    // allProjectTotals() in two halves, so that the sums can run on a worker thread while the
    // store's own thread goes on: readTotals reads the file at tasksPath (pathOf(TasksFile))
    // as every read does and sums it, touching no store; acceptTotals, back on the store's
    // thread, hands the totals on or reports the failed read (lastError(), lastReadFailed()).
    struct TotalsRead {
        QHash<QString, ProjectTotals> totals;
        QString error;
        bool failed = false;
    };
    static TotalsRead readTotals(const QString& tasksPath);
    QHash<QString, ProjectTotals> acceptTotals(TotalsRead read) const;

    // The edit-project save: the row whose Task_ID is edited.Task_ID is rebuilt from edited,
    // keeping the Done that the file holds, followed by the separator line; every other row
    // is copied bare. NothingToWrite when the file holds no row.
    RewriteOutcome rewriteProject(const ProjectRecord& edited);
    // The note-screen deletion: every other note row rebuilt with its separator line, the
    // note with noteId left out, its photo files removed. NothingToWrite when the file holds
    // fewer than 10 characters or no row.
    RewriteOutcome deleteNote(const QString& noteId);

    // Preferences and markers.
    QString AppGetSettings(const QString& name);
    // Whether a display setting is on: only "1" is on, every other value (the empty text
    // included) is off.
    bool settingOn(const QString& name);
    bool AppSetSettings(const QString& hideProjects, const QString& hideJobs,
                        const QString& backUp);
    int AppReadFontSize() const;
    bool AppSetFontSize(int size);
    bool markerExists(const QString& markerName) const;
    bool writeMarker(const QString& markerName);

    // Runs work while holding the store's lock: a service (the sync) checks that the files
    // are as it read them and writes several at once while no screen writes. False when the
    // lock cannot be taken (reason in lastError()); work then does not run.
    bool runLocked(const std::function<void()>& work);

    // Removes temporary files that an interrupted rewrite left behind; call once at start-up.
    void removeLeftoverTemporaries();
    // Undoes what an interrupted append left in each planning file: the part of several rows
    // appended at once, the torn last row of a single one (as the next append would cut it);
    // call once at start-up. False when a file could not be repaired.
    bool repairInterruptedAppends();
    // Removes the photo files (<digits>.jpg, <digits>_Small.jpg, regular files only) that no
    // note names and that were last modified before beforeMs; returns how many. Nothing is
    // removed when the notes file cannot be read. Costs a look at the folder only, unless such
    // old files are there.
    int removeUnnamedPhotos(qint64 beforeMs);
    // Removes a file of the storage folder; a missing one is no failure.
    bool removeFile(const QString& fileName);

    // Whether the last operation found a file that exists but could not be read (no
    // permission, a folder or a pipe in its place, larger than safefile::MaxFileSize). Its
    // empty result then means "unknown", not "no rows": lastError() holds the reason, and no
    // write operation replaces such a file. A missing file is no failure.
    bool lastReadFailed() const;

private:
    // The shape of every write: the operation begins, and work runs while the store's lock is
    // held; false, with work not run, when the lock cannot be taken (reason in lastError()).
    template <typename Work> bool underLock(Work&& work);
    // The shape of every edit of a planning file: under the lock the file is read whole, and
    // edit(bytes) writes its new content (returning whether it did, or the outcome). Failed
    // when the lock cannot be taken or the file read; NothingToWrite, the file left as it is,
    // when it holds no rows.
    template <typename Edit> RewriteOutcome editRows(const QString& fileName, Edit&& edit);
    bool readText(const QString& fileName, QString* text) const;
    bool writeText(const QString& fileName, const QString& text);
    bool readBytes(const QString& fileName, QByteArray* bytes) const;
    bool writeBytes(const QString& fileName, QByteArrayView bytes);
    bool writePieces(const QString& fileName, const QList<QByteArrayView>& pieces);
    bool changeRows(const QString& fileName, const QString& id, const QString& field,
                    const QString& value, bool stampLastUpdate);
    void removePhotosOf(const QStringList& removedNoteRows, const QList<QByteArrayView>& remaining);
    void setError(const QString& error) const;
    // Clears lastError() and lastReadFailed() at the start of an operation.
    void beginOperation() const;

    QString m_dataDir;
    const Clock* m_clock;
    mutable QString m_lastError;
    mutable bool m_readFailed = false;
    int m_lockFd = -1;
    int m_lockDepth = 0;
};

} // namespace orvanta
