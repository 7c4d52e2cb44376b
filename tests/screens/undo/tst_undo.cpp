// Undoing a deletion without a window: for a project, a task and a note deleted on their own
// screens, Undo puts every data and photo file back byte for byte; the offer ends with its
// time, with the next change of the data, and at a restart, each time with the trash gone;
// an undo cut short is finished by the next start; a deletion that did not happen, or that
// failed after its files were kept, offers nothing; the trash is emptied under the store's
// lock.

#include "../projects/ProjectData.h"
#include "DataSnapshot.h"
#include "ScreenTestApp.h"

#include "Windows/NoteListModel.h"
#include "Windows/NoteView.h"
#include "Windows/Projects.h"
#include "Windows/TaskListModel.h"
#include "Windows/Tasks.h"
#include "backup/ArchiveWriter.h"
#include "backup/Restore.h"
#include "data/Recovery.h"
#include "data/SafeFile.h"
#include "data/Trash.h"
#include "platform/RepeatTimer.h"
#include "views/UndoBar.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTranslator>

#include <atomic>
#include <cstring>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

using namespace orvanta;
using namespace orvanta::test;
using namespace projectdata;

namespace {

struct Fixture {
    ScreenTestApp t{[] {
        ScreenTestOptions options;
        options.now = Now;
        return options;
    }()};
    QMap<QString, QByteArray> before;

    Fixture()
    {
        if (!writeSample(t.store))
            qFatal("cannot write the sample");
        // A changed task: its row rebuilt with a separator, the others bare, so that a
        // rewrite of the file from its rows would not give these bytes back.
        t.store.ChangeSubTaskVal("T3", "Progress", "30");
        t.store.AppGetSettings("HideProjects");
        before = snapshot(t.store.dataDir());
    }
    UndoBar& bar() { return *t.undoBar; }
    bool trashGone() const { return !QFileInfo::exists(t.store.pathOf(Trash::Folder)); }

    // Deletes the item on its own screen, confirmed, as a person would.
    bool remove(const QString& kind, const QString& id)
    {
        if (kind == u"project") {
            ProjectRecord project;
            for (const ProjectRecord& p : t.store.projects())
                project = p.Task_ID == id ? p : project;
            auto screen = t.open<Projects>("Projects", itemOf(project, 1152));
            return screen->SetDelete(0) == false && screen->SetDelete(1);
        }
        if (kind == u"task") {
            TaskRecord task;
            for (const TaskRecord& r : t.store.tasks())
                task = r.Task_ID == id ? r : task;
            auto screen = t.open<Tasks>("Tasks", TaskListModel::itemOf(task, 1152));
            return screen->SetDelete(0) == false && screen->SetDelete(1);
        }
        NoteRecord note;
        for (const NoteRecord& r : t.store.notes())
            note = r.Note_ID == id ? r : note;
        auto screen = t.attach<NoteView>("NoteView", NoteItem::of(note, 1, 1280, 720).toMap());
        screen->addHandler();
        screen->initApp();
        screen->deletenotes(0);
        const int depth = t.app->depth();
        screen->deletenotes(1);
        return t.app->depth() == depth - 1;
    }
};

} // namespace

class UndoTest : public QObject {
    Q_OBJECT
private slots:
    void undoPutsEveryFileBackByteForByte_data();
    void undoPutsEveryFileBackByteForByte();
    void theOfferEndsWithItsTime();
    void aChainOfDeletesIsUndoneNewestFirst();
    void eachDeleteKeepsItsWayBackUntilItsOwnTime();
    void aScreenReaderKeepsTheOfferUntilTheNextAction();
    void theNextChangeEndsTheOffer();
    void aRestartOffersNoUndoAndEmptiesTheTrash();
    void aRestoreEndsTheOffer();
    void anUndoCutShortIsFinishedAtStart();
    void aDeletionThatDidNotHappenOffersNothing();
    void aDeletionThatFailedAfterItsFilesWereKeptOffersNothing();
    void theTrashIsEmptiedUnderTheStoresLock();
};

void UndoTest::undoPutsEveryFileBackByteForByte_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("gone");
    QTest::newRow("project") << "project"
                             << "P1"
                             << "Project “Garden” deleted"
                             << QStringList{"101.jpg", "101_Small.jpg", "103.jpg", "103_Small.jpg"};
    QTest::newRow("task") << "task"
                          << "T1"
                          << "Task “Dig the beds” deleted"
                          << QStringList{"101.jpg", "101_Small.jpg"};
    QTest::newRow("note") << "note"
                          << "103"
                          << "Note “Tomatoes and beans” deleted"
                          << QStringList{"103.jpg", "103_Small.jpg"};
    QTest::newRow("note without photo") << "note"
                                        << "102"
                                        << "Note “White, matt” deleted" << QStringList{};
}

void UndoTest::undoPutsEveryFileBackByteForByte()
{
    QFETCH(QString, kind);
    QFETCH(QString, id);
    QFETCH(QString, message);
    QFETCH(QStringList, gone);
    Fixture f;
    QVERIFY(f.remove(kind, id));
    QVERIFY(f.bar().shown());
    QCOMPARE(f.bar().message(), message);
    // The deletion ran as it always does.
    QVERIFY(snapshot(f.t.store.dataDir()) != f.before);
    for (const QString& photo : gone)
        QVERIFY2(!QFileInfo::exists(f.t.store.pathOf(photo)), qPrintable(photo));

    const QStringList before = f.t.app->stackKinds();
    QVERIFY(f.bar().Undo());
    QVERIFY(!f.bar().shown());
    QCOMPARE(snapshot(f.t.store.dataDir()), f.before);
    QVERIFY(f.trashGone());
    QVERIFY(f.t.messages.isEmpty());
    // The screen the deletion went back to stays, built anew to show what came back.
    QCOMPARE(f.t.app->stackKinds(), before);
    // Nothing is left to undo.
    QVERIFY(!f.bar().Undo());
}

void UndoTest::theOfferEndsWithItsTime()
{
    Fixture f;
    QVERIFY(f.remove("task", "T2"));
    QVERIFY(f.bar().shown());
    const QMap<QString, QByteArray> deleted = snapshot(f.t.store.dataDir());
    auto* timer = f.bar().findChild<RepeatTimer*>("undoTimer");
    QVERIFY(timer);
    QCOMPARE(timer->periodMs(), 10000);
    QVERIFY(timer->isActive());
    timer->fire();
    QVERIFY(!f.bar().shown());
    QVERIFY(f.trashGone());
    QCOMPARE(snapshot(f.t.store.dataDir()), deleted);
    QVERIFY(!f.bar().Undo());
}

void UndoTest::aChainOfDeletesIsUndoneNewestFirst()
{
    // A note, then its task, then the task's project: each Undo puts back the newest that is
    // left, and after the third every file is as before the first.
    Fixture f;
    QList<QMap<QString, QByteArray>> states{f.before};
    QVERIFY(f.remove("note", "101"));
    QCOMPARE(f.bar().message(), QStringLiteral("Note “Soil is heavy clay” deleted"));
    states.append(snapshot(f.t.store.dataDir()));
    QVERIFY(f.remove("task", "T1"));
    QCOMPARE(f.bar().message(), QStringLiteral("2 items deleted"));
    states.append(snapshot(f.t.store.dataDir()));
    QVERIFY(f.remove("project", "P1"));
    QCOMPARE(f.bar().message(), QStringLiteral("3 items deleted"));
    QCOMPARE(f.bar().count(), 3);
    for (const char* photo : {"101.jpg", "101_Small.jpg", "103.jpg", "103_Small.jpg"})
        QVERIFY2(!QFileInfo::exists(f.t.store.pathOf(photo)), qPrintable(photo));

    const QStringList left{"2 items deleted", "Note “Soil is heavy clay” deleted", ""};
    for (int step = 0; step < 3; ++step) {
        QVERIFY2(f.bar().Undo(), qPrintable(f.t.lastMessage()));
        QCOMPARE(snapshot(f.t.store.dataDir()), states.at(2 - step));
        QCOMPARE(f.bar().shown(), step < 2);
        QCOMPARE(f.bar().message(), left.at(step));
    }
    QVERIFY(f.t.messages.isEmpty());
    QVERIFY(f.trashGone());
    QVERIFY(!f.bar().Undo());
}

void UndoTest::eachDeleteKeepsItsWayBackUntilItsOwnTime()
{
    Fixture f;
    QVERIFY(f.remove("note", "103"));
    const QMap<QString, QByteArray> noteGone = snapshot(f.t.store.dataDir());
    QVERIFY(f.remove("task", "T1"));
    const QList<RepeatTimer*> timers = f.bar().findChildren<RepeatTimer*>("undoTimer");
    QCOMPARE(timers.size(), 2);
    for (RepeatTimer* timer : timers) {
        QCOMPARE(timer->periodMs(), 10000);
        QVERIFY(timer->isActive());
    }
    // The note's time runs out first: its deletion stands, the task's undo stays.
    timers.first()->fire();
    QVERIFY(f.bar().shown());
    QCOMPARE(f.bar().message(), QStringLiteral("Task “Dig the beds” deleted"));
    QVERIFY(!QFileInfo::exists(f.t.store.pathOf(Trash::entryFolder(1))));
    QVERIFY(f.bar().Undo());
    QCOMPARE(snapshot(f.t.store.dataDir()), noteGone);
    QVERIFY(!f.bar().shown());
    QVERIFY(f.trashGone());

    // Another change of the data ends every offer of the chain at once.
    Fixture g;
    QVERIFY(g.remove("note", "103"));
    QVERIFY(g.remove("note", "102"));
    QVERIFY(g.t.store.appendNote(note("105", "K1", "Second coat")));
    QVERIFY(QTest::qWaitFor([&] { return !g.bar().shown(); }, 5000));
    QVERIFY(g.trashGone());
}

void UndoTest::aScreenReaderKeepsTheOfferUntilTheNextAction()
{
    Fixture f;
    bool reader = true;
    f.bar().setScreenReaderProbe([&] { return reader; });
    QVERIFY(f.remove("task", "T2"));
    auto* timer = f.bar().findChild<RepeatTimer*>("undoTimer");
    QVERIFY(timer);
    timer->fire();
    QVERIFY(f.bar().shown());
    QVERIFY(!f.trashGone());
    // The next action (a screen opened) ends it.
    QVERIFY(f.t.app->pushScreen("Settings"));
    QVERIFY(!f.bar().shown());
    QVERIFY(f.trashGone());

    // An offer whose time has not run out outlasts the action.
    Fixture g;
    g.bar().setScreenReaderProbe([] { return true; });
    QVERIFY(g.remove("note", "103"));
    QVERIFY(g.t.app->pushScreen("Settings"));
    QVERIFY(g.bar().shown());
    QVERIFY(g.bar().Undo());
    QCOMPARE(snapshot(g.t.store.dataDir()), g.before);
}

void UndoTest::theNextChangeEndsTheOffer()
{
    Fixture f;
    QVERIFY(f.remove("project", "P1"));
    QVERIFY(f.bar().shown());
    // A write that leaves the files as they were does not end it.
    QTest::qWait(100);
    QVERIFY(f.bar().shown());
    QVERIFY(f.t.store.appendTasks({task("P2", "K2", "Sand the floor")}));
    QVERIFY(QTest::qWaitFor([&] { return !f.bar().shown(); }, 60000));
    QVERIFY(f.trashGone());
    const QMap<QString, QByteArray> changed = snapshot(f.t.store.dataDir());
    QVERIFY(!f.bar().Undo());
    QCOMPARE(snapshot(f.t.store.dataDir()), changed);

    // A change that comes before the watch noticed it is caught by Undo itself, which
    // then writes nothing; the reason is said in the app's language.
    Fixture g;
    QVERIFY(g.remove("note", "101"));
    QVERIFY(g.t.store.appendNote(note("105", "K1", "Second coat")));
    const QMap<QString, QByteArray> later = snapshot(g.t.store.dataDir());
    QVERIFY(!g.bar().Undo());
    QCOMPARE(g.t.messages.size(), 1);
    QVERIFY(g.t.lastMessage().contains("can no longer be undone"));
    QCOMPARE(snapshot(g.t.store.dataDir()), later);
    QVERIFY(g.trashGone());

    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/i18n/orvanta_de")));
    QCoreApplication::installTranslator(&german);
    Fixture h;
    QVERIFY(h.remove("note", "101"));
    QVERIFY(h.t.store.appendNote(note("105", "K1", "Second coat")));
    QVERIFY(!h.bar().Undo());
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(h.t.lastMessage().contains("lässt sich nicht mehr rückgängig machen"),
             qPrintable(h.t.lastMessage()));
}

void UndoTest::aRestartOffersNoUndoAndEmptiesTheTrash()
{
    Fixture f;
    QVERIFY(f.remove("project", "P1"));
    QVERIFY(!f.trashGone());
    const QMap<QString, QByteArray> deleted = snapshot(f.t.store.dataDir());
    // The app was killed with the bar up; the next start:
    recoverAtStart(f.t.store);
    QThreadPool::globalInstance()->waitForDone();
    QVERIFY(f.trashGone());
    QCOMPARE(snapshot(f.t.store.dataDir()), deleted);
    UndoBar restarted(f.t.store, 6000);
    QVERIFY(!restarted.shown());
    QVERIFY(!restarted.Undo());
    QCOMPARE(snapshot(f.t.store.dataDir()), deleted);
}

void UndoTest::aRestoreEndsTheOffer()
{
    Fixture f;
    QVERIFY(f.remove("note", "103"));
    QVERIFY(f.bar().shown());
    // A backup of the data as the deletion left it, restored while the bar is still up: the
    // restored notes file is the very one the trash was sealed on, yet the note and photo
    // the trash holds belong to the set the restore replaced.
    QTemporaryDir out;
    backup::BackupRequest request;
    request.dataDir = f.t.store.dataDir();
    request.folderBase = out.path();
    request.clock = &f.t.clock;
    const backup::BackupOutcome written = backup::writeBackup(request);
    QVERIFY2(written.ok, qPrintable(written.error));
    backup::RestoreRequest restore;
    restore.dataDir = f.t.store.dataDir();
    restore.archivePath = written.path;
    restore.clock = &f.t.clock;
    const backup::RestoreOutcome restored = backup::restoreArchive(restore);
    QVERIFY2(restored.ok, qPrintable(restored.message));
    QVERIFY(f.trashGone());
    // Done beside the screens (as by another process), the bar sees it and goes.
    QVERIFY(QTest::qWaitFor([&] { return !f.bar().shown(); }, 60000));

    const QMap<QString, QByteArray> after = snapshot(f.t.store.dataDir());
    QVERIFY(!f.bar().Undo());
    QCOMPARE(snapshot(f.t.store.dataDir()), after);
    QVERIFY(!QFileInfo::exists(f.t.store.pathOf("103.jpg")));
}

void UndoTest::anUndoCutShortIsFinishedAtStart()
{
    Fixture f;
    QVERIFY(f.remove("project", "P1"));
    // The undo began (its journal says so), put one photo and the projects file back, and
    // was killed.
    const QString journalPath = f.t.store.pathOf(Trash::entryFolder(1) + "/" + Trash::Journal);
    QFile journalFile(journalPath);
    QVERIFY(journalFile.open(QIODevice::ReadOnly));
    QJsonObject journal = QJsonDocument::fromJson(journalFile.readAll()).object();
    journalFile.close();
    QCOMPARE(journal.value("state").toString(), QStringLiteral("deleted"));
    journal.insert("state", "restoring");
    QString error;
    QVERIFY(safefile::writeAll(journalPath, QJsonDocument(journal).toJson(), &error));
    const QString base = f.t.store.dataDir() + "/";
    QVERIFY(QFile::copy(base + Trash::entryFolder(1) + "/101.jpg", base + "101.jpg"));
    QVERIFY(safefile::writeAll(base + RecordStore::ProjectsFile,
                               f.before.value(base + RecordStore::ProjectsFile), &error));

    recoverAtStart(f.t.store);
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(snapshot(f.t.store.dataDir()), f.before);
    QVERIFY(f.trashGone());

    // Cut short before its journal said "restoring": the deletion stands, and its photos
    // with it (none is left that no note names).
    Fixture g;
    QVERIFY(g.remove("task", "T1"));
    const QMap<QString, QByteArray> deleted = snapshot(g.t.store.dataDir());
    recoverAtStart(g.t.store);
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(snapshot(g.t.store.dataDir()), deleted);
    QVERIFY(g.trashGone());
}

void UndoTest::aDeletionThatDidNotHappenOffersNothing()
{
    Fixture f;
    // The notes file cannot be read: the project is not deleted, and nothing is kept.
    QVERIFY(f.t.makeUnreadable(RecordStore::NotesFile));
    const QMap<QString, QByteArray> before = snapshot(f.t.store.dataDir());
    QVERIFY(!f.remove("project", "P1"));
    QVERIFY(!f.bar().shown());
    QVERIFY(f.trashGone());
    QCOMPARE(snapshot(f.t.store.dataDir()), before);
}

namespace {

// Every rename but the trash's own fails: the trash keeps its copies, the deletion cannot
// replace a data file.
int renameOnlyIntoTheTrash(const char* from, const char* to)
{
    if (std::strstr(to, "/.trash/") == nullptr) {
        errno = EIO;
        return -1;
    }
    return ::rename(from, to);
}

// Whether the thread tid of this process waits inside flock().
bool waitsInFlock(pid_t tid)
{
    QFile file(QStringLiteral("/proc/self/task/%1/syscall").arg(tid));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll().split(' ').value(0).toLong() == SYS_flock;
}

} // namespace

void UndoTest::aDeletionThatFailedAfterItsFilesWereKeptOffersNothing()
{
    Fixture f;
    const QMap<QString, QByteArray> before = snapshot(f.t.store.dataDir());
    safefile::SystemCalls calls = safefile::defaultSystemCalls();
    calls.rename = &renameOnlyIntoTheTrash;
    const safefile::SystemCalls previous = safefile::setSystemCalls(calls);
    const bool removed = f.remove("project", "P1");
    safefile::setSystemCalls(previous);
    QVERIFY(!removed);
    // Said, and no "Project deleted — Undo" for what is still there.
    QVERIFY(!f.t.lastMessage().isEmpty());
    QVERIFY(!f.bar().shown());
    QVERIFY(!f.bar().Undo());
    QVERIFY(f.trashGone());
    for (const QString& name :
         {RecordStore::ProjectsFile, RecordStore::TasksFile, RecordStore::NotesFile}) {
        const QString file = f.t.store.pathOf(name);
        QCOMPARE(snapshot(f.t.store.dataDir()).value(file), before.value(file));
    }
}

// Two emptyings at once (the bar going while a restore or a sync empties the trash) would
// each fail on files the other had removed, and neither remove the folder: an emptying waits
// for the store's lock, as every writer of the data directory does.
void UndoTest::theTrashIsEmptiedUnderTheStoresLock()
{
    if (!QFile::exists(QStringLiteral("/proc/self/task/%1/syscall").arg(::syscall(SYS_gettid))))
        QSKIP("this system does not tell which call a thread waits in");
    Fixture f;
    QVERIFY(f.remove("project", "P1"));
    QVERIFY(!f.trashGone());
    std::atomic<pid_t> tid{0};
    std::atomic<bool> done{false};
    // Joined however the test ends, after the lock below is given back.
    struct Joined {
        std::thread thread;
        ~Joined()
        {
            if (thread.joinable())
                thread.join();
        }
    } emptying;
    {
        const RecordStore::Lock lock(f.t.store);
        QVERIFY(lock.held());
        // Another store on the same folder, as a restore's or a sync's on its worker.
        emptying.thread = std::thread([&] {
            tid = pid_t(::syscall(SYS_gettid));
            RecordStore other(f.t.store.dataDir());
            Trash(other).discard();
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done || (tid != 0 && waitsInFlock(tid)), 60000);
        QVERIFY2(!done && !f.trashGone(), "the trash was emptied while the store's lock was held");
    }
    emptying.thread.join();
    QVERIFY(done);
    QVERIFY(f.trashGone());
}

QTEST_GUILESS_MAIN(UndoTest)
#include "tst_undo.moc"
