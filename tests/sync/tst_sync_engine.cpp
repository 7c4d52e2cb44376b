// Sync between devices through a real WebDAV server the test starts: Apache httpd with
// mod_dav over HTTPS, and rclone's WebDAV server for the main cases.

#include "DavServer.h"
#include "FaultProxy.h"
#include "SyncDevice.h"

#include "data/RowText.h"
#include "data/SafeFile.h"
#include "data/Trash.h"
#include "sync/SyncDatabase.h"
#include "sync/SyncRun.h"
#include "sync/SyncState.h"
#include "sync/WebDavClient.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <optional>

#include <sys/stat.h>

using namespace orvanta;
using namespace orvanta::sync;

namespace {

#define SYNC_OK(device)                                                                            \
    do {                                                                                           \
        const SyncOutcome o_ = (device).sync();                                                    \
        QVERIFY2(o_.ok, qPrintable(o_.summary()));                                                 \
    } while (false)

} // namespace

class SyncEngineTest : public QObject {
    Q_OBJECT

    // The batches (and reads files) on the server under folder that do not parse, as
    // "<device>/<name>: why".
    QStringList unreadableBatches(const QUrl& folder) const
    {
        QStringList problems;
        QDir devices(m_apache->root() + folder.path().sliced(4) +
                     QStringLiteral("Orvanta/devices"));
        for (const QString& device : devices.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString& name : QDir(devices.filePath(device)).entryList(QDir::Files)) {
                QFile file(devices.filePath(device) + u'/' + name);
                QString error;
                if (!file.open(QIODevice::ReadOnly))
                    error = file.errorString();
                else if (name == SyncEngine::ReadsFile)
                    // Not a batch: how far that device has read the others.
                    error = parseReads(file.readAll()) ? QString() : QStringLiteral("malformed");
                else
                    parseBatch(file.readAll(), {}, &error);
                if (!error.isEmpty())
                    problems.append(device + u'/' + name + QStringLiteral(": ") + error);
            }
        }
        return problems;
    }

    std::unique_ptr<DavServer> m_apache;
    std::unique_ptr<DavServer> m_rclone;

    // The start of most cases: a project with a task on the phone, synced to the tablet.
    void startWithTask(SyncDevice& phone, SyncDevice& tablet, QString* task)
    {
        *task = phone.addTask(phone.addProject(QStringLiteral("Trip")), QStringLiteral("Tickets"));
        SYNC_OK(phone);
        SYNC_OK(tablet);
    }

    DavServer& server(const QString& kind) { return kind == u"rclone" ? *m_rclone : *m_apache; }
    void servers()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("apache") << QStringLiteral("apache");
        QTest::newRow("rclone") << QStringLiteral("rclone");
    }

private slots:
    void initTestCase()
    {
        m_apache = std::make_unique<DavServer>(DavServer::Kind::Apache);
        const QString problem = m_apache->start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        m_rclone = std::make_unique<DavServer>(DavServer::Kind::Rclone);
        const QString rcloneProblem = m_rclone->start();
        QVERIFY2(rcloneProblem.isEmpty(), qPrintable(rcloneProblem));
    }
    void cleanupTestCase()
    {
        m_apache.reset();
        m_rclone.reset();
    }

    // Two devices edited offline sync in either order and end with the same files.
    void twoDevicesConverge_data() { servers(); }
    void twoDevicesConverge()
    {
        QFETCH(QString, kind);
        const QUrl folder = server(kind).freshFolder();
        SyncDevice phone(server(kind), folder);
        SyncDevice tablet(server(kind), folder);
        const QString project = phone.addProject(QStringLiteral("Garden"));
        const QString task = phone.addTask(project, QStringLiteral("Dig"));
        phone.addNote(task, QStringLiteral("with a photo"), true);
        SYNC_OK(phone);
        SYNC_OK(tablet);
        QCOMPARE(tablet.contents(), phone.contents());
        QVERIFY(tablet.file(RecordStore::TasksFile).contains("Dig"));

        // Offline edits on both, of different fields and the same field.
        QVERIFY(phone.store.ChangeSubTaskVal(task, QStringLiteral("Progress"), "40"));
        tablet.clock.advance(50);
        QVERIFY(tablet.store.ChangeSubTaskVal(task, QStringLiteral("Expenses"), "12"));
        QVERIFY(phone.store.ChangeMainTaskVal(project, QStringLiteral("Budget"), "2000"));
        tablet.clock.advance(50);
        QVERIFY(tablet.store.ChangeMainTaskVal(project, QStringLiteral("Budget"), "3000"));
        tablet.addTask(project, QStringLiteral("Plant"));
        SYNC_OK(tablet);
        SYNC_OK(phone);
        SYNC_OK(tablet);
        QCOMPARE(tablet.contents(), phone.contents());
        const TaskRecord merged = phone.store.tasks().first();
        QCOMPARE(merged.Progress, QStringLiteral("40"));
        QCOMPARE(merged.Expenses, QStringLiteral("12"));
        QCOMPARE(phone.store.projects().first().Budget, QStringLiteral("3000"));
        QCOMPARE(phone.store.tasks().size(), 2);
    }

    void editBeatsDelete()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        const QString project = phone.addProject(QStringLiteral("House"));
        const QString task = phone.addTask(project, QStringLiteral("Paint"));
        SYNC_OK(phone);
        SYNC_OK(tablet);
        QVERIFY(deleteTaskCascade(phone.store, task).ok);
        tablet.clock.advance(10);
        QVERIFY(tablet.store.ChangeSubTaskVal(task, QStringLiteral("Progress"), "70"));
        SYNC_OK(phone);  // sends the deletion
        SYNC_OK(tablet); // sends the edit, which the deletion had not seen
        const SyncOutcome back = phone.sync();
        QVERIFY2(back.ok, qPrintable(back.summary()));
        QCOMPARE(back.restored, 1);
        QVERIFY(back.summary().contains(QStringLiteral("restored")));
        SYNC_OK(tablet);
        QCOMPARE(phone.contents(), tablet.contents());
        QCOMPARE(phone.store.tasks().size(), 1);
        QCOMPARE(phone.store.tasks().first().Progress, QStringLiteral("70"));
    }
    // A task or note that outlives a deletion on another device (an edit the deleting device
    // had not seen, or one added meanwhile) brings back the project and task it belongs to,
    // with their last fields, on every device: no record is left that no screen shows. What
    // came back can be deleted again.
    void orphansBringBackTheirParents_data()
    {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("project deleted, its task edited") << "project"
                                                          << "edit task";
        QTest::newRow("project deleted, a task added") << "project"
                                                       << "add task";
        QTest::newRow("project deleted, a note added") << "project"
                                                       << "add note";
        QTest::newRow("task deleted, a note added") << "task"
                                                    << "add note";
    }
    void orphansBringBackTheirParents()
    {
        QFETCH(QString, deleted);
        QFETCH(QString, meanwhile);
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        const QString project = phone.addProject(QStringLiteral("House"));
        const QString task = phone.addTask(project, QStringLiteral("Paint"));
        QVERIFY(phone.store.ChangeMainTaskVal(project, QStringLiteral("Budget"), "4500"));
        SYNC_OK(phone);
        SYNC_OK(tablet);
        QVERIFY(deleted == u"project" ? deleteProjectCascade(phone.store, project).ok
                                      : deleteTaskCascade(phone.store, task).ok);
        tablet.clock.advance(10);
        if (meanwhile == u"edit task")
            QVERIFY(tablet.store.ChangeSubTaskVal(task, QStringLiteral("Progress"), "70"));
        else if (meanwhile == u"add task")
            tablet.addTask(project, QStringLiteral("Tiles"));
        else
            tablet.addNote(task, QStringLiteral("colour: sand"), false);
        SYNC_OK(phone);
        SYNC_OK(tablet);
        const SyncOutcome back = phone.sync();
        QVERIFY2(back.ok, qPrintable(back.summary()));
        QVERIFY2(back.restored >= 1 && back.summary().contains(QStringLiteral("restored")),
                 qPrintable(back.summary()));
        SYNC_OK(tablet);
        QCOMPARE(phone.contents(), tablet.contents());
        for (SyncDevice* device : {&phone, &tablet}) {
            QSet<QString> projects;
            for (const ProjectRecord& p : device->store.projects())
                projects.insert(p.Task_ID);
            QSet<QString> tasks;
            for (const TaskRecord& t : device->store.tasks()) {
                QVERIFY2(projects.contains(t.Main_Task_ID), qPrintable(t.Task_ID));
                tasks.insert(t.Task_ID);
            }
            for (const NoteRecord& n : device->store.notes())
                QVERIFY2(tasks.contains(n.Task_ID), qPrintable(n.Note_ID));
        }
        // The project with its last fields.
        QCOMPARE(phone.store.projects().size(), 1);
        QCOMPARE(phone.store.projects().first().Budget, QStringLiteral("4500"));
        if (meanwhile == u"edit task")
            QCOMPARE(phone.store.tasks().first().Progress, QStringLiteral("70"));

        // Deleted again, it stays deleted everywhere.
        QVERIFY(deleteProjectCascade(phone.store, project).ok);
        SYNC_OK(phone);
        SYNC_OK(tablet);
        SYNC_OK(phone);
        QCOMPARE(phone.contents(), tablet.contents());
        QVERIFY(tablet.store.projects().isEmpty());
        QVERIFY(tablet.store.tasks().isEmpty());
        QVERIFY(tablet.store.notes().isEmpty());
    }

    // A sync that merges changes into the data files ends an undo offered before it: the
    // trash's rows came from the files the merge replaced.
    void aMergeEndsAPendingUndo()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        const QString project = phone.addProject(QStringLiteral("Shed"));
        const QString task = phone.addTask(project, QStringLiteral("Roof"));
        const QString note = phone.addNote(task, QStringLiteral("felt"), true);
        SYNC_OK(phone);
        SYNC_OK(tablet);
        // The phone deletes the note, its undo offered; the tablet meanwhile deletes the task.
        Trash trash(phone.store);
        QVERIFY(trash.deleteKept(Trash::Kind::Note, note, [&] {
            return phone.store.deleteNote(note) == RewriteOutcome::Rewritten;
        }));
        QVERIFY(trash.undoable());
        QVERIFY(deleteTaskCascade(tablet.store, task).ok);
        SYNC_OK(tablet);
        SYNC_OK(phone);
        QVERIFY(phone.store.tasks().isEmpty());
        const QMap<QString, QByteArray> merged = phone.contents();
        QVERIFY(!trash.undoable());
        QString error;
        QVERIFY(!trash.restore(&error));
        QCOMPARE(phone.contents(), merged);
        QVERIFY(!QFileInfo::exists(phone.store.pathOf(Trash::Folder)));
    }

    // Each fault ends the sync with its reason and loses nothing: the device's files stay as
    // they were, and once the fault is gone the devices converge with every edit.
    void serverFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("wrong password") << "password"
                                        << "wrong user name or password (401)";
        QTest::newRow("no rights") << "denied"
                                   << "no rights on the server folder (403)";
        QTest::newRow("server full") << "full"
                                     << "the server is full (507)";
        QTest::newRow("unreachable") << "unreachable"
                                     << "server unreachable";
        QTest::newRow("not answering") << "pause"
                                       << "did not answer";
        QTest::newRow("cut mid-upload") << "cut"
                                        << "server unreachable";
        QTest::newRow("certificate refused") << "certificate"
                                             << "certificate refused";
        QTest::newRow("empty listing") << "empty"
                                       << "";
        QTest::newRow("clock a day ahead") << "clock"
                                           << "";
    }
    void serverFaults()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        QString task;
        startWithTask(phone, tablet, &task);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(tablet.store.ChangeSubTaskVal(task, QStringLiteral("Expenses"), "80"));
        SYNC_OK(tablet);
        QVERIFY(phone.store.ChangeSubTaskVal(task, QStringLiteral("Progress"), "30"));
        phone.addNote(task, QStringLiteral("boarding pass"), true);
        const auto before = phone.contents();

        SyncEngine::Options& options = phone.engine->options();
        const SyncEngine::Options kept = options;
        std::unique_ptr<FaultProxy> proxy;
        auto viaProxy = [&](FaultProxy::Mode mode) {
            proxy = std::make_unique<FaultProxy>(m_apache->plainPort());
            proxy->setMode(mode);
            QUrl url = folder;
            url.setScheme(QStringLiteral("http"));
            url.setPort(proxy->port());
            options.account.server = url;
        };
        auto area = [&](const QString& name) {
            QUrl url = folder;
            url.setPath(url.path().replace(QStringLiteral("/dav/"), u'/' + name + u'/'));
            options.account.server = url;
        };
        if (fault == u"password") {
            options.password = QStringLiteral("not it");
        } else if (fault == u"denied" || fault == u"full") {
            area(fault);
        } else if (fault == u"missing") {
            options.account.server = QUrl(folder.toString() + QStringLiteral("gone/deeper/"));
        } else if (fault == u"unreachable") {
            QUrl url = folder;
            url.setPort(DavServer::freePort());
            options.account.server = url;
        } else if (fault == u"pause") {
            m_apache->pause();
        } else if (fault == u"cut") {
            viaProxy(FaultProxy::Mode::CutUploads);
        } else if (fault == u"certificate") {
            options.account.fingerprint.clear();
        } else if (fault == u"empty") {
            viaProxy(FaultProxy::Mode::EmptyListings);
        } else if (fault == u"clock") {
            phone.clock.advance(24LL * 3600 * 1000);
        }
        const SyncOutcome faulted = phone.sync();
        if (fault == u"pause")
            m_apache->resume();
        if (reason.isEmpty()) {
            QVERIFY2(faulted.ok, qPrintable(faulted.summary()));
        } else {
            QVERIFY(!faulted.ok);
            QVERIFY2(faulted.reason.contains(reason), qPrintable(faulted.reason));
            QCOMPARE(phone.contents(), before);
        }
        if (fault == u"certificate")
            QCOMPARE(faulted.fingerprint, m_apache->fingerprint());
        if (fault == u"clock") {
            const SyncOutcome seen = tablet.sync();
            QVERIFY2(seen.ok, qPrintable(seen.summary()));
            QVERIFY2(seen.summary().contains(QStringLiteral(" h ahead")),
                     qPrintable(seen.summary()));
        }

        // The fault is gone.
        proxy.reset();
        const qint64 now = phone.clock.nowMs();
        options = kept;
        phone.clock.fix(now);
        SYNC_OK(phone);
        SYNC_OK(tablet);
        SYNC_OK(phone);
        QCOMPARE(tablet.contents(), phone.contents());
        const TaskRecord merged = tablet.store.tasks().first();
        QCOMPARE(merged.Progress, QStringLiteral("30"));
        QCOMPARE(merged.Expenses, QStringLiteral("80"));
        QCOMPARE(tablet.store.notes().size(), 1);
        // No half-written batch is left on the server.
        const QStringList torn = unreadableBatches(folder);
        QVERIFY2(torn.isEmpty(), qPrintable(torn.join(u", ")));
    }

    // A server that keeps what arrived of a cut upload holds a torn batch or photo under its
    // name: the device that wrote it does not take it as sent, writes it again (the batch
    // from its outbox), and the other devices read it and every batch after it.
    void tornUploadIsWrittenAgain_data()
    {
        QTest::addColumn<bool>("photo");
        QTest::newRow("batch") << false;
        QTest::newRow("photo") << true;
    }
    void tornUploadIsWrittenAgain()
    {
        QFETCH(bool, photo);
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        QString task;
        startWithTask(phone, tablet, &task);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(phone.store.ChangeSubTaskVal(task, QStringLiteral("Progress"), "30"));
        // Photos go first: the first of them is the upload that is cut.
        const QString note =
            photo ? phone.addNote(task, QStringLiteral("boarding pass"), true) : QString();
        const QString photoOnServer = m_apache->root() + folder.path().sliced(4) +
                                      QStringLiteral("Orvanta/photos/") + note +
                                      QStringLiteral(".jpg");
        SyncEngine::Options& options = phone.engine->options();
        const SyncEngine::Options kept = options;
        {
            FaultProxy proxy(m_apache->plainPort());
            proxy.setMode(FaultProxy::Mode::KeepPartOfUploads);
            QUrl url = folder;
            url.setScheme(QStringLiteral("http"));
            url.setPort(proxy.port());
            options.account.server = url;
            const SyncOutcome cut = phone.sync();
            QVERIFY2(!cut.ok, qPrintable(cut.summary()));
            if (photo)
                QVERIFY2(QFileInfo(photoOnServer).size() < phone.file(note + ".jpg").size(),
                         "the proxy left no torn photo");
            else
                QVERIFY2(!unreadableBatches(folder).isEmpty(), "the proxy left no torn batch");
        }
        options = kept;
        const SyncOutcome mended = phone.sync();
        QVERIFY2(mended.ok, qPrintable(mended.summary()));
        QVERIFY2(photo || mended.summary().contains(QStringLiteral("damaged")),
                 qPrintable(mended.summary()));
        if (photo) {
            QFile sent(photoOnServer);
            QVERIFY(sent.open(QIODevice::ReadOnly));
            QCOMPARE(sent.readAll(), phone.file(note + ".jpg"));
        }
        const QStringList torn = unreadableBatches(folder);
        QVERIFY2(torn.isEmpty(), qPrintable(torn.join(u", ")));
        SYNC_OK(tablet);
        QCOMPARE(tablet.store.tasks().first().Progress, QStringLiteral("30"));
        QVERIFY(phone.store.ChangeSubTaskVal(task, QStringLiteral("Expenses"), "12"));
        SYNC_OK(phone);
        SYNC_OK(tablet);
        QCOMPARE(tablet.contents(), phone.contents());
        QCOMPARE(tablet.store.tasks().first().Expenses, QStringLiteral("12"));
    }

    // A batch damaged on the server after it was sent (cut short, gone), which its device
    // no longer holds: the device sends a fresh snapshot, and a device that meets the damaged
    // batch reads on from that snapshot instead of stopping there for ever. The same for a
    // device whose state does not tell the sizes it sent (written by an earlier version).
    void damagedBatchIsPassed_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("name");
        QTest::newRow("cut short") << "short"
                                   << "00000002.txt";
        QTest::newRow("emptied") << "empty"
                                 << "00000002.txt";
        QTest::newRow("gone") << "gone"
                              << "00000002.txt";
        QTest::newRow("first snapshot cut short") << "short"
                                                  << "s00000001.txt";
        QTest::newRow("cut short, sizes not kept") << "unrecorded"
                                                   << "00000002.txt";
    }
    void damagedBatchIsPassed()
    {
        QFETCH(QString, damage);
        QFETCH(QString, name);
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        QString task;
        startWithTask(phone, tablet, &task);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(phone.store.ChangeSubTaskVal(task, QStringLiteral("Progress"), "30"));
        SYNC_OK(phone);
        QVERIFY(phone.store.ChangeSubTaskVal(task, QStringLiteral("Expenses"), "12"));
        SYNC_OK(phone);

        const QString path = m_apache->root() + folder.path().sliced(4) +
                             QStringLiteral("Orvanta/devices/") + phone.engine->device() + u'/' +
                             name;
        QFile file(path);
        QVERIFY2(file.exists(), qPrintable(path));
        if (damage == u"gone")
            QVERIFY(file.remove());
        else
            QVERIFY(file.resize(damage == u"empty" ? 0 : file.size() / 2));
        if (damage == u"unrecorded") {
            // A state as an earlier version kept it: without the sizes of the batches sent.
            SyncDatabase db;
            QString error;
            QVERIFY2(db.open(phone.store.pathOf(SyncDatabase::FileName), &error),
                     qPrintable(error));
            auto state = db.load(&error);
            QVERIFY2(state, qPrintable(error));
            QVERIFY(!state->sent.isEmpty());
            state->sent.clear();
            QVERIFY2(db.save(*state, &error), qPrintable(error));
        }

        // Until its device has sent a snapshot past it, the damaged batch holds up the others.
        const SyncOutcome held = tablet.sync();
        QVERIFY2(held.ok, qPrintable(held.summary()));
        if (name.startsWith(u'0') && damage != u"gone")
            QVERIFY2(held.summary().contains(QStringLiteral("refused ") + name),
                     qPrintable(held.summary()));

        const SyncOutcome mended = phone.sync();
        QVERIFY2(mended.ok, qPrintable(mended.summary()));
        QVERIFY2(mended.summary().contains(QStringLiteral("damaged")),
                 qPrintable(mended.summary()));
        SYNC_OK(tablet);
        QCOMPARE(tablet.contents(), phone.contents());
        const TaskRecord merged = tablet.store.tasks().first();
        QCOMPARE(merged.Progress, QStringLiteral("30"));
        QCOMPARE(merged.Expenses, QStringLiteral("12"));
        // Later batches of the phone reach the tablet, and a new device starts at once.
        QVERIFY(phone.store.ChangeSubTaskVal(task, QStringLiteral("Task_Name"), "Visa"));
        SYNC_OK(phone);
        const SyncOutcome quiet = phone.sync();
        QVERIFY2(quiet.ok && !quiet.summary().contains(QStringLiteral("damaged")),
                 qPrintable(quiet.summary()));
        SYNC_OK(tablet);
        QCOMPARE(tablet.contents(), phone.contents());
        QCOMPARE(tablet.store.tasks().first().Task_Name, QStringLiteral("Visa"));
        SyncDevice newcomer(*m_apache, folder);
        SYNC_OK(newcomer);
        QCOMPARE(newcomer.contents(), phone.contents());
    }

    // A batch the server tells another size of, that still reads whole (a server that adds
    // a line break), is no damage: no snapshot is sent for it, then or later.
    // A device whose state an earlier version kept in SyncState.dat and SyncRecent.dat syncs on
    // from it: nothing is sent again, the database takes the files over and they go, and its
    // next change travels as one change.
    void stateFilesOfAnEarlierVersionAreTakenOver_data()
    {
        QTest::addColumn<bool>("withRecent");
        QTest::newRow("whole state only") << false;
        QTest::newRow("whole state and the changes since") << true;
    }
    void stateFilesOfAnEarlierVersionAreTakenOver()
    {
        QFETCH(bool, withRecent);
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        QString task;
        startWithTask(phone, tablet, &task);
        phone.addNote(task, QStringLiteral("with a photo"), true);
        SYNC_OK(phone);
        SYNC_OK(tablet);
        const QString device = phone.engine->device();

        // The state as the earlier version wrote it, written by the writer kept for reading it.
        QString error;
        std::optional<SyncState> state;
        {
            SyncDatabase db;
            QVERIFY2(db.open(phone.store.pathOf(SyncDatabase::FileName), &error),
                     qPrintable(error));
            state = db.load(&error);
            QVERIFY2(state, qPrintable(error));
        }
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(phone.store.pathOf(SyncDatabase::FileName + suffix));
        QByteArray whole = state->serialize();
        QVERIFY(whole.contains("<Device==" + device.toUtf8()));
        auto write = [&phone](const QString& name, const QByteArray& bytes) {
            QFile f(phone.store.pathOf(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), bytes.size());
        };
        write(SyncState::FileName, whole);
        if (withRecent) {
            // The recent file holds the changes since the whole state was written: here all.
            auto recent = SyncState::parse(whole, &error);
            QVERIFY2(recent, qPrintable(error));
            QVERIFY(recent->recentCount() > 0);
            write(SyncState::RecentFileName, recent->serializeRecent());
        }
        // A fresh engine, as after an update of the app.
        phone.engine = std::make_unique<SyncEngine>(phone.engine->options());

        const SyncOutcome again = phone.sync();
        QVERIFY2(again.ok, qPrintable(again.summary()));
        QCOMPARE(again.changesSent, 0);
        QCOMPARE(again.batchesSent, 0);
        QCOMPARE(again.photosSent, 0);
        QVERIFY(!again.refilled);
        QCOMPARE(phone.engine->device(), device);
        QVERIFY(!QFileInfo::exists(phone.store.pathOf(SyncState::FileName)));
        QVERIFY(!QFileInfo::exists(phone.store.pathOf(SyncState::RecentFileName)));
        QVERIFY(QFileInfo::exists(phone.store.pathOf(SyncDatabase::FileName)));

        phone.store.ChangeSubTaskVal(task, QStringLiteral("Progress"), QStringLiteral("40"));
        const SyncOutcome edited = phone.sync();
        QVERIFY2(edited.ok, qPrintable(edited.summary()));
        QCOMPARE(edited.changesSent, 1);
        const SyncOutcome received = tablet.sync();
        QVERIFY2(received.ok, qPrintable(received.summary()));
        QCOMPARE(received.changesReceived, 1);
        QCOMPARE(tablet.contents(), phone.contents());
    }

    // What the database keeps comes back as it was, and a save writes only what changed.
    void databaseKeepsTheState()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(SyncDatabase::FileName);
        SyncState state;
        state.device = QStringLiteral("0123456789abcdef");
        const QString other = QStringLiteral("fedcba9876543210");
        state.nextBatch = 7;
        state.read.insert(other, 12);
        state.sent.insert(5, 900);
        state.sending.insert(QStringLiteral("1767000000001.jpg"));
        const Stamp early{1767000000000, 0, state.device};
        const Stamp late{1767000000500, 2, other};
        state.apply(
            Change{RecordKind::Task,
                   QStringLiteral("17"),
                   early,
                   false,
                   {},
                   {{0, QStringLiteral("3")}, {2, QStringLiteral("A \"quoted\" name <x>")}}});
        state.apply(Change{RecordKind::Task,
                           QStringLiteral("17"),
                           late,
                           false,
                           {},
                           {{2, QStringLiteral("Renamed; DROP TABLE task_fields; --")}}});
        state.apply(Change{RecordKind::Project, QStringLiteral("3"), late, true, early, {}});
        state.held.append(Change{RecordKind::Note,
                                 QStringLiteral("18"),
                                 late,
                                 false,
                                 {},
                                 {{0, QStringLiteral("18")}, {1, QStringLiteral("17")}}});
        state.fileHashes[int(RecordKind::Task)] = QByteArray(64, 'a');
        QString error;
        {
            SyncDatabase db;
            QVERIFY2(db.open(path, &error), qPrintable(error));
            QVERIFY(!db.holdsState(&error));
            QVERIFY2(db.save(state, &error), qPrintable(error));
            QVERIFY(state.changedRecords(RecordKind::Task).isEmpty());
        }
        SyncDatabase db;
        QVERIFY2(db.open(path, &error), qPrintable(error));
        QVERIFY(db.holdsState(&error));
        QCOMPARE(db.token(&error), state.token);
        auto back = db.load(&error);
        QVERIFY2(back, qPrintable(error));
        QCOMPARE(back->serialize(), state.serialize());
        QCOMPARE(back->fileHashes[int(RecordKind::Task)], QByteArray(64, 'a'));
        QCOMPARE(back->materialize(RecordKind::Task), state.materialize(RecordKind::Task));

        // A later change of one record replaces that record's rows only; a record gone from
        // the state goes from the database.
        back->apply(Change{RecordKind::Task,
                           QStringLiteral("17"),
                           Stamp{1767000000900, 0, state.device},
                           false,
                           {},
                           {{0, QStringLiteral("4")}}});
        QCOMPARE(back->changedRecords(RecordKind::Task).size(), 1);
        QVERIFY(back->changedRecords(RecordKind::Project).isEmpty());
        QVERIFY2(db.save(*back, &error), qPrintable(error));
        const auto third = db.load(&error);
        QVERIFY2(third, qPrintable(error));
        QCOMPARE(third->serialize(), back->serialize());
        QCOMPARE(third->records(RecordKind::Project).value(QStringLiteral("3")).deletedSeen, early);
    }

    // A state read as a view over its database answers as the whole state does: the rows of a
    // merged file, which records live (a deleted parent kept by a living child), what a save
    // keeps; and it reads only the records it is asked about.
    void viewAnswersAsTheWholeState_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("a task edited") << QStringLiteral("edit");
        QTest::newRow("a record added between others") << QStringLiteral("insert");
        QTest::newRow("a project deleted while its task lives") << QStringLiteral("keep project");
        QTest::newRow("a deleted task kept by a note added") << QStringLiteral("keep task");
        QTest::newRow("a deleted project kept through its task's note")
            << QStringLiteral("keep chain");
        QTest::newRow("the note that kept both is deleted") << QStringLiteral("drop chain");
        QTest::newRow("a note moved to another task") << QStringLiteral("move note");
    }
    void viewAnswersAsTheWholeState()
    {
        QFETCH(QString, operation);
        const QString self = QStringLiteral("0123456789abcdef");
        const QString other = QStringLiteral("fedcba9876543210");
        qint64 ms = 1767000000000;
        auto stamp = [&](const QString& device) { return Stamp{++ms, 0, device}; };
        // A record with its identifier, its parent and a name.
        auto record = [&](RecordKind kind, const QString& id, const QString& parent,
                          const QString& text, const QString& device) {
            Change change{kind, id, stamp(device), false, {}, {{idFieldOf(kind), id}}};
            if (kind == RecordKind::Task)
                change.fields.append({int(fieldsOf(kind).indexOf(u"Main_Task_ID")), parent});
            if (kind == RecordKind::Note)
                change.fields.append({int(fieldsOf(kind).indexOf(u"Task_ID")), parent});
            const QStringView textField = kind == RecordKind::Note ? u"Note_Text" : u"Task_Name";
            change.fields.append({int(fieldsOf(kind).indexOf(textField)), text});
            return change;
        };
        auto deletion = [&](RecordKind kind, const QString& id, const Stamp& seen) {
            return Change{kind, id, stamp(other), true, seen, {}};
        };

        SyncState whole;
        whole.device = self;
        QList<Change> setup;
        for (int p = 1; p <= 3; ++p)
            setup.append(record(RecordKind::Project, QStringLiteral("10%1").arg(p), QString(),
                                QStringLiteral("Project %1").arg(p), self));
        for (int t = 1; t <= 4; ++t)
            setup.append(record(RecordKind::Task, QStringLiteral("20%1").arg(t * 2),
                                QStringLiteral("10%1").arg((t + 1) / 2),
                                QStringLiteral("Task %1").arg(t), self));
        // Many notes no operation touches: a view never reads them.
        for (int n = 10; n < 60; ++n)
            setup.append(record(RecordKind::Note, QStringLiteral("3%1").arg(n),
                                QStringLiteral("20%1").arg(2 * (1 + n % 3)),
                                QStringLiteral("Note %1 <with> \"marks\"").arg(n), self));
        // Project 103 has task 208, which has one note only: 399.
        setup.append(record(RecordKind::Note, QStringLiteral("399"), QStringLiteral("208"),
                            QStringLiteral("The only note"), self));
        for (const Change& change : std::as_const(setup))
            whole.apply(change);

        QTemporaryDir dir;
        QString error;
        SyncDatabase db;
        QVERIFY2(db.open(dir.filePath(SyncDatabase::FileName), &error), qPrintable(error));
        QVERIFY2(db.save(whole, &error), qPrintable(error));
        QByteArray before[3];
        for (RecordKind kind : AllKinds)
            before[int(kind)] = whole.materialize(kind);

        const Stamp seenAll{ms, 0, self};
        QList<Change> later;
        if (operation == u"edit") {
            later.append(record(RecordKind::Task, QStringLiteral("204"), QStringLiteral("101"),
                                QStringLiteral("Renamed"), other));
        } else if (operation == u"insert") {
            later.append(record(RecordKind::Task, QStringLiteral("205"), QStringLiteral("102"),
                                QStringLiteral("Between"), other));
            later.append(record(RecordKind::Note, QStringLiteral("325"), QStringLiteral("205"),
                                QStringLiteral("On it"), other));
        } else if (operation == u"keep project") {
            later.append(deletion(RecordKind::Project, QStringLiteral("101"), seenAll));
        } else if (operation == u"keep task") {
            later.append(deletion(RecordKind::Task, QStringLiteral("206"), seenAll));
            later.append(record(RecordKind::Note, QStringLiteral("398"), QStringLiteral("206"),
                                QStringLiteral("Added meanwhile"), self));
        } else if (operation == u"keep chain" || operation == u"drop chain") {
            later.append(deletion(RecordKind::Project, QStringLiteral("103"), seenAll));
            later.append(deletion(RecordKind::Task, QStringLiteral("208"), seenAll));
            later.append(record(RecordKind::Note, QStringLiteral("399"), QStringLiteral("208"),
                                QStringLiteral("Edited meanwhile"), self));
            if (operation == u"drop chain")
                later.append(
                    deletion(RecordKind::Note, QStringLiteral("399"), Stamp{ms + 5, 0, self}));
        } else if (operation == u"move note") {
            later.append(deletion(RecordKind::Task, QStringLiteral("208"), seenAll));
            later.append(record(RecordKind::Note, QStringLiteral("399"), QStringLiteral("202"),
                                QStringLiteral("Moved"), self));
        }

        auto view = db.loadView(&error);
        QVERIFY2(view, qPrintable(error));
        QVERIFY(view->attached());
        for (const Change& change : std::as_const(later)) {
            whole.apply(change);
            view->apply(change);
        }
        for (RecordKind kind : AllKinds) {
            const QByteArray patched =
                view->patchedFile(kind, before[int(kind)], view->touchedRows(kind));
            QCOMPARE(patched, whole.materialize(kind));
        }
        // Only the records touched and those the keeping rule asked about were read.
        QVERIFY2(view->records(RecordKind::Note).size() < 20,
                 qPrintable(QString::number(view->records(RecordKind::Note).size())));
        for (RecordKind kind : AllKinds) {
            for (const QString& id : whole.records(kind).keys())
                QCOMPARE(view->living(kind, id), whole.living(kind, id));
        }
        QVERIFY(view->loadError().isEmpty());

        // What the view saves is what the whole state holds, rows' digests included.
        QVERIFY2(db.save(*view, &error), qPrintable(error));
        auto back = db.load(&error);
        QVERIFY2(back, qPrintable(error));
        QCOMPARE(back->serialize(), whole.serialize());
        for (RecordKind kind : AllKinds) {
            QHash<QString, QByteArray> digests;
            QVERIFY2(db.rowDigests(kind, &digests, &error), qPrintable(error));
            QHash<QString, QByteArray> expected;
            for (const QString& id : whole.records(kind).keys()) {
                if (whole.living(kind, id))
                    expected.insert(id, rowDigest(view->rowText(kind, id)));
            }
            QCOMPARE(digests, expected);
        }
    }

    // A changed data file is read only where its rows differ from the state's: a row as the
    // state holds it is not taken as a change, one that differs is, one that is gone is a
    // deletion, and an unreadable identifier stops the sync as before.
    void changedFileIsReadAtItsChangedRows()
    {
        const QString a = TaskRecord{"1", "11", "A", "0", "11", "0", "10", "5"}.toRow();
        const QString b = TaskRecord{"1", "12", "B", "0", "12", "0", "20", "5"}.toRow();
        const QString c = TaskRecord{"1", "13", "C", "0", "13", "0", "30", "5"}.toRow();
        const QString bEdited = TaskRecord{"1", "12", "B", "0", "12", "0", "25", "5"}.toRow();
        const QString sep = rowtext::Separator.toString();
        QHash<QString, QByteArray> known{{QStringLiteral("11"), rowDigest(a.toUtf8())},
                                         {QStringLiteral("12"), rowDigest(b.toUtf8())},
                                         {QStringLiteral("13"), rowDigest(c.toUtf8())}};
        const QString d = TaskRecord{"1", "14", "D", "0", "14", "0", "0", "0"}.toRow();
        const QByteArray file = (a + sep + bEdited + sep + d + sep).toUtf8();
        LocalRecords changed;
        QStringList gone;
        QString error;
        QVERIFY2(readChangedRecords(RecordKind::Task, file, known, &changed, &gone, &error),
                 qPrintable(error));
        QCOMPARE(QSet<QString>(changed.keyBegin(), changed.keyEnd()),
                 (QSet<QString>{QStringLiteral("12"), QStringLiteral("14")}));
        QCOMPARE(
            changed.value(QStringLiteral("12")).at(fieldsOf(RecordKind::Task).indexOf(u"Progress")),
            QStringLiteral("25"));
        QCOMPARE(gone, QStringList{QStringLiteral("13")});

        const QString twice = (a + sep + a + sep);
        QVERIFY(
            !readChangedRecords(RecordKind::Task, twice.toUtf8(), known, &changed, &gone, &error));
        QVERIFY2(error.contains(QStringLiteral("two records")), qPrintable(error));
        const QString bad = TaskRecord{"1", "x9", "X", "0", "x9", "0", "0", "0"}.toRow();
        QVERIFY(!readChangedRecords(RecordKind::Task, (bad + sep).toUtf8(), known, &changed, &gone,
                                    &error));
        QVERIFY2(error.contains(QStringLiteral("is no number")), qPrintable(error));
        // Whether the file is laid out as the state writes it: else the commit writes it so,
        // though no row of it changed.
        bool canonical = false;
        QVERIFY(readChangedRecords(RecordKind::Task, (a + sep + b + sep + c + sep).toUtf8(), known,
                                   &changed, &gone, &error, &canonical));
        QVERIFY(changed.isEmpty() && gone.isEmpty());
        QVERIFY(canonical);
        for (const QString& text : {a + b + sep + c + sep, b + sep + a + sep + c + sep,
                                    a + sep + b + sep + c + sep + QStringLiteral("\n"),
                                    QStringLiteral("\n") + a + sep + b + sep + c + sep}) {
            QVERIFY(readChangedRecords(RecordKind::Task, text.toUtf8(), known, &changed, &gone,
                                       &error, &canonical));
            QVERIFY(changed.isEmpty() && gone.isEmpty());
            QVERIFY2(!canonical, qPrintable(text));
        }
        // An empty file: every known record is gone.
        QVERIFY(readChangedRecords(RecordKind::Task, QByteArray(), known, &changed, &gone, &error));
        QCOMPARE(gone.size(), 3);
    }

    // The commit's check that a data file is still as the sync read it, a piece at a time: the
    // same bytes, other bytes of the same size, more, fewer, none; a pipe in its place is an
    // error, never a wait.
    void fileIsComparedInPieces_data()
    {
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("same");
        const QByteArray big(3 * 1024 * 1024 + 17, 'r');
        QByteArray bigChanged = big;
        bigChanged[2 * 1024 * 1024 + 5] = 's';
        QTest::newRow("same") << big << big << true;
        QTest::newRow("one byte other, past the first piece") << bigChanged << big << false;
        QTest::newRow("longer") << big + "x" << big << false;
        QTest::newRow("shorter") << big.first(big.size() - 1) << big << false;
        QTest::newRow("empty, as expected") << QByteArray() << QByteArray() << true;
        QTest::newRow("empty, not expected") << QByteArray() << big << false;
    }
    void fileIsComparedInPieces()
    {
        QFETCH(QByteArray, onDisk);
        QFETCH(QByteArray, expected);
        QFETCH(bool, same);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("taskdata.dat"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(onDisk), onDisk.size());
        }
        bool holds = !same;
        QString error;
        QVERIFY2(safefile::holdsExactly(path, expected, &holds, &error), qPrintable(error));
        QCOMPARE(holds, same);
        QVERIFY(QFile::remove(path));
        QVERIFY(safefile::holdsExactly(path, expected, &holds, &error));
        QCOMPARE(holds, expected.isEmpty());
        QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        QVERIFY(!safefile::holdsExactly(path, expected, &holds, &error));
        QVERIFY2(error.contains(QStringLiteral("taskdata.dat")), qPrintable(error));
    }

    // The streamed write of the outbox's snapshot: the target is replaced by the pieces in order
    // only when every piece is given and the producer finishes; a producer that gives up leaves
    // the old content, no temporary file and its own reason; a pipe in the target's place is
    // refused before anything is asked of the producer.
    void streamedWriteReplacesOnlyWhenFinished_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<int>("giveUpAfter"); // -1: never
        QTest::addColumn<bool>("pipe");
        const QByteArray big(2 * 1024 * 1024 + 3, 'b');
        QTest::newRow("pieces in order")
            << QList<QByteArray>{"<row>a", "", big, "end\n"} << -1 << false;
        QTest::newRow("no piece") << QList<QByteArray>{} << -1 << false;
        QTest::newRow("gives up after two") << QList<QByteArray>{"one", big, "three"} << 2 << false;
        QTest::newRow("gives up at once") << QList<QByteArray>{"one"} << 0 << false;
        QTest::newRow("pipe in its place") << QList<QByteArray>{"one"} << -1 << true;
    }
    void streamedWriteReplacesOnlyWhenFinished()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(int, giveUpAfter);
        QFETCH(bool, pipe);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("batch-1.snap"));
        const QByteArray old("old content\n");
        if (pipe) {
            QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(old), old.size());
        }
        int asked = 0;
        QString error;
        const bool written = safefile::writeStreamed(
            path,
            [&](const safefile::PieceSink& sink) {
                ++asked;
                for (int k = 0; k < pieces.size(); ++k) {
                    if (k == giveUpAfter) {
                        error = QStringLiteral("given up");
                        return false;
                    }
                    // Each piece is a copy let go once taken.
                    const QByteArray piece = pieces[k];
                    if (!sink(piece))
                        return false;
                }
                if (giveUpAfter >= pieces.size()) {
                    error = QStringLiteral("given up");
                    return false;
                }
                return true;
            },
            &error);
        QCOMPARE(safefile::removeTemporaries(dir.path()), 0);
        if (pipe) {
            QVERIFY(!written);
            QCOMPARE(asked, 0);
            QVERIFY2(error.contains(QStringLiteral("batch-1.snap")), qPrintable(error));
            return;
        }
        QCOMPARE(asked, 1);
        QByteArray onDisk;
        QString readError;
        QVERIFY2(safefile::readAll(path, &onDisk, &readError), qPrintable(readError));
        if (giveUpAfter >= 0) {
            QVERIFY(!written);
            QCOMPARE(error, QStringLiteral("given up"));
            QCOMPARE(onDisk, old);
        } else {
            QVERIFY2(written, qPrintable(error));
            QCOMPARE(onDisk, pieces.join());
        }
    }

    // Many new records in one sync: after their save they are read again by key, and the
    // commit keeps the rows the file holds as saved as they lie, but writes again the rows the
    // merge changed since (here an edit from the other device to a task of the same sync).
    void manyNewRecordsKeepTheirRowsAndTakeTheMerge()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        const QString project = tablet.addProject(QStringLiteral("Orchard"));
        const QString task = tablet.addTask(project, QStringLiteral("Prune"));
        SYNC_OK(tablet);
        SYNC_OK(phone);
        QVERIFY(tablet.store.ChangeSubTaskVal(task, QStringLiteral("Task_Name"),
                                              QStringLiteral("Prune the pears")));
        SYNC_OK(tablet);
        QList<TaskRecord> many;
        const QString now = QString::number(phone.clock.nowMs());
        for (int k = 0; k < 1200; ++k)
            many.append(TaskRecord{project, phone.newId(), QStringLiteral("Row %1").arg(k),
                                   QStringLiteral("0"), now, QStringLiteral("0"),
                                   QStringLiteral("0"), QStringLiteral("0")});
        QVERIFY(phone.store.appendTasks(many));
        const QByteArray before = phone.file(RecordStore::TasksFile);
        SYNC_OK(phone);
        const QByteArray after = phone.file(RecordStore::TasksFile);
        QVERIFY(after.contains("Prune the pears"));
        QVERIFY(before.contains("Row 1199") && !before.contains("Prune the pears"));
        QVERIFY(after.contains("Row 0") && after.contains("Row 1199"));
        QCOMPARE(phone.store.tasks().size(), 1201);
        SYNC_OK(tablet);
        QCOMPARE(tablet.contents(), phone.contents());
        // The next sync finds nothing to do: the rows as written are the saved ones.
        const SyncOutcome again = phone.sync();
        QVERIFY2(again.ok, qPrintable(again.reason));
        QCOMPARE(again.changesSent, 0);
        QCOMPARE(phone.file(RecordStore::TasksFile), after);
    }

    // A database of the first layout (no rows' digests) is taken over: nothing is sent again,
    // a journal naming its token still holds, and the next edit travels as one change.
    void databaseOfTheFirstLayoutIsTakenOver()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        QString task;
        startWithTask(phone, tablet, &task);
        phone.addNote(task, QStringLiteral("a note"), false);
        SYNC_OK(phone);
        SYNC_OK(tablet);
        const QString path = phone.store.pathOf(SyncDatabase::FileName);
        QString token;
        {
            SyncDatabase db;
            QString error;
            QVERIFY2(db.open(path, &error), qPrintable(error));
            token = db.token(&error);
            QVERIFY(!token.isEmpty());
        }
        {
            sqlite3* raw = nullptr;
            QCOMPARE(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
            QCOMPARE(sqlite3_exec(raw,
                                  "DROP TABLE project_rows; DROP TABLE task_rows; "
                                  "DROP TABLE note_rows; DROP INDEX task_fields_by_parent; "
                                  "DROP INDEX note_fields_by_parent; PRAGMA user_version = 0;",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(raw);
        }
        {
            SyncDatabase db;
            QString error;
            QVERIFY2(db.open(path, &error), qPrintable(error));
            QCOMPARE(db.token(&error), token);
            QHash<QString, QByteArray> digests;
            QVERIFY2(db.rowDigests(RecordKind::Note, &digests, &error), qPrintable(error));
            QCOMPARE(digests.size(), 1);
        }
        phone.engine = std::make_unique<SyncEngine>(phone.engine->options());
        const SyncOutcome again = phone.sync();
        QVERIFY2(again.ok, qPrintable(again.summary()));
        QCOMPARE(again.changesSent, 0);
        QCOMPARE(again.batchesSent, 0);
        phone.store.ChangeSubTaskVal(task, QStringLiteral("Progress"), QStringLiteral("60"));
        const SyncOutcome edited = phone.sync();
        QVERIFY2(edited.ok, qPrintable(edited.summary()));
        QCOMPARE(edited.changesSent, 1);
        SYNC_OK(tablet);
        QCOMPARE(tablet.contents(), phone.contents());
    }

    // Photos larger than any answer a request keeps in memory go up and down whole, several at
    // once, and no temporary file of a download is left behind.
    void largePhotosTravelWhole()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        QString task;
        startWithTask(phone, tablet, &task);
        QRandomGenerator random(11);
        qint64 total = 0;
        for (int i = 0; i < 6; ++i) {
            const QString note = phone.addNote(task, QStringLiteral("photo %1").arg(i), true);
            QFile f(phone.store.pathOf(note + QStringLiteral(".jpg")));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QByteArray bytes("\xFF\xD8\xFF\xE0", 4);
            bytes.resize(3 * 1024 * 1024 + i * 4099);
            for (qsizetype at = 4; at < bytes.size(); ++at)
                bytes[at] = char(random.bounded(256));
            QCOMPARE(f.write(bytes), bytes.size());
            total += bytes.size();
        }
        const SyncOutcome sent = phone.sync();
        QVERIFY2(sent.ok, qPrintable(sent.summary()));
        // Six photos as the person sees them, though twelve files travel.
        QCOMPARE(sent.photosSent, 6);
        QVERIFY(sent.bytesSent >= total);
        const SyncOutcome received = tablet.sync();
        QVERIFY2(received.ok, qPrintable(received.summary()));
        QCOMPARE(received.photosReceived, 6);
        QCOMPARE(tablet.contents(), phone.contents());
        QVERIFY(received.bytesReceived >= total);
        QCOMPARE(QDir(tablet.dir.path()).entryList({QStringLiteral("*.tmp-*")}, QDir::Files),
                 QStringList());
        // Nothing goes again.
        const SyncOutcome again = phone.sync();
        QVERIFY2(again.ok, qPrintable(again.summary()));
        QCOMPARE(again.photosSent, 0);
    }

    // A device's old batches go once every device heard from lately has read them and a newer
    // snapshot of its own covers them; one silent for longer is not waited for and catches up
    // from the snapshot; nothing is lost.
    void historyIsCompacted()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        SyncDevice laptop(*m_apache, folder);
        for (SyncDevice* device : {&phone, &tablet, &laptop})
            device->engine->options().snapshotEvery = 3;
        const QString ownFolder =
            m_apache->root() + folder.path().sliced(4) + QStringLiteral("Orvanta/devices/");
        auto batchesOf = [&](const SyncDevice& device) {
            return QDir(ownFolder + device.engine->device())
                .entryList({QStringLiteral("*0*.txt")}, QDir::Files, QDir::Name);
        };
        QString task;
        startWithTask(phone, tablet, &task);
        SYNC_OK(laptop);
        for (int i = 0; i < 7; ++i) {
            phone.addNote(task, QStringLiteral("note %1").arg(i), false);
            SYNC_OK(phone);
            SYNC_OK(tablet);
        }
        // The laptop has not read the newer batches: they stay.
        SYNC_OK(phone);
        const QStringList kept = batchesOf(phone);
        QVERIFY2(kept.contains(QStringLiteral("00000002.txt")), qPrintable(kept.join(u' ')));

        SYNC_OK(laptop);
        const SyncOutcome compacted = phone.sync();
        QVERIFY2(compacted.ok, qPrintable(compacted.summary()));
        QVERIFY(compacted.batchesRemoved > 0);
        const QStringList left = batchesOf(phone);
        QVERIFY2(!left.contains(QStringLiteral("00000002.txt")), qPrintable(left.join(u' ')));
        // The newest snapshot and what came since stay.
        QVERIFY2(left.contains(QStringLiteral("s00000006.txt")), qPrintable(left.join(u' ')));
        QVERIFY2(left.contains(QStringLiteral("00000008.txt")), qPrintable(left.join(u' ')));

        // A device that joins now starts from the snapshot and has everything.
        SyncDevice newcomer(*m_apache, folder);
        SYNC_OK(newcomer);
        QCOMPARE(newcomer.contents(), phone.contents());

        // The laptop falls silent for longer than the others wait.
        const qint64 months = 91LL * 24 * 3600 * 1000;
        for (SyncDevice* device : {&phone, &tablet, &laptop, &newcomer})
            device->clock.advance(months);
        for (int i = 0; i < 7; ++i) {
            phone.addNote(task, QStringLiteral("later %1").arg(i), false);
            SYNC_OK(phone);
            SYNC_OK(tablet);
            SYNC_OK(newcomer);
        }
        SYNC_OK(phone);
        const QStringList after = batchesOf(phone);
        QVERIFY2(!after.contains(QStringLiteral("00000010.txt")), qPrintable(after.join(u' ')));
        // Back again, it reads the snapshot past the gap.
        const SyncOutcome back = laptop.sync();
        QVERIFY2(back.ok, qPrintable(back.summary()));
        QCOMPARE(laptop.contents(), phone.contents());
        QCOMPARE(tablet.contents(), phone.contents());
    }

    void wholeBatchOfAnotherSizeIsKept()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        const QString task =
            phone.addTask(phone.addProject(QStringLiteral("Trip")), QStringLiteral("Tickets"));
        SYNC_OK(phone);
        QVERIFY(phone.store.ChangeSubTaskVal(task, QStringLiteral("Progress"), "30"));
        SYNC_OK(phone);
        QFile file(m_apache->root() + folder.path().sliced(4) + QStringLiteral("Orvanta/devices/") +
                   phone.engine->device() + QStringLiteral("/00000002.txt"));
        QVERIFY(file.open(QIODevice::Append));
        file.write("\n");
        file.close();
        for (int round = 0; round < 2; ++round) {
            const SyncOutcome outcome = phone.sync();
            QVERIFY2(outcome.ok && outcome.warnings.isEmpty() && outcome.batchesSent == 0,
                     qPrintable(outcome.summary()));
        }
    }

    // A note held back for its photo travels in the snapshots of the device holding it: a
    // device that starts from such a snapshot skips the batch the note came in, and still
    // gets the note once its photo has arrived.
    void snapshotCarriesHeldNotes()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice a(*m_apache, folder);
        SyncDevice b(*m_apache, folder);
        SYNC_OK(a);
        SYNC_OK(b);
        // The holder is the device a newcomer reads first: the one the server lists first.
        WebDavClient::Options options;
        options.base = folder;
        options.user = DavServer::User;
        options.password = DavServer::Password;
        options.acceptedFingerprint = m_apache->fingerprint();
        WebDavClient dav(options);
        QList<DavEntry> devices;
        QVERIFY(dav.list(QStringLiteral("Orvanta/devices/"), &devices).ok());
        QCOMPARE(devices.size(), 2);
        const bool aFirst = devices.first().name == a.engine->device();
        SyncDevice& holder = aFirst ? a : b;
        SyncDevice& author = aFirst ? b : a;
        holder.engine->options().snapshotEvery = 2;

        // The author's note goes without its photo, which is missing there for a while.
        const QString note = author.addNote(
            author.addTask(author.addProject(QStringLiteral("Shed")), QStringLiteral("Roof")),
            QStringLiteral("felt"), true);
        const QString photo = author.store.pathOf(note + QStringLiteral(".jpg"));
        const QByteArray bytes = author.file(note + QStringLiteral(".jpg"));
        QVERIFY(QFile::rename(photo, photo + QStringLiteral(".aside")));
        SYNC_OK(author);
        holder.addProject(QStringLiteral("Garden"));
        SYNC_OK(holder); // holds the note back
        QVERIFY(holder.store.notes().isEmpty());
        holder.addProject(QStringLiteral("Kitchen"));
        SYNC_OK(holder); // a snapshot that covers the author's batch
        SyncDevice newcomer(*m_apache, folder);
        SYNC_OK(newcomer);

        QVERIFY(QFile::rename(photo + QStringLiteral(".aside"), photo));
        SYNC_OK(author);
        SYNC_OK(holder);
        SYNC_OK(newcomer);
        QCOMPARE(holder.store.notes().size(), 1);
        QCOMPARE(newcomer.file(note + QStringLiteral(".jpg")), bytes);
        QCOMPARE(newcomer.contents(), holder.contents());
        QCOMPARE(author.contents(), holder.contents());
    }

    // A photo is read as every picture of the app is: something else in its place (a pipe,
    // a link, a file larger than any device takes from the server) is not sent, with a
    // warning, and holds up nothing else; once the photo is back it goes.
    // A note's photo is counted as the person sees it: one photo, its thumbnail not.
    void photosAreCountedAsSeen()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        const QString project = phone.addProject(QStringLiteral("Garden"));
        phone.addNote(phone.addTask(project, QStringLiteral("Dig")), QStringLiteral("bed"), true);
        const SyncOutcome sent = phone.sync();
        QVERIFY2(sent.ok, qPrintable(sent.summary()));
        QCOMPARE(sent.photosSent, 1);
        QVERIFY2(sent.summary().contains(QStringLiteral("photos 1 sent")),
                 qPrintable(sent.summary()));
        const SyncOutcome received = tablet.sync();
        QVERIFY2(received.ok, qPrintable(received.summary()));
        QCOMPARE(received.photosReceived, 1);
        QCOMPARE(tablet.contents(), phone.contents());
    }
    void unreadablePhotoIsNotSent_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("pipe") << "pipe"
                              << "Not a regular file";
        QTest::newRow("link") << "link"
                              << "Not a regular file";
        QTest::newRow("too large") << "large"
                                   << "File too large";
    }
    void unreadablePhotoIsNotSent()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        const QString project = phone.addProject(QStringLiteral("Garden"));
        const QString note = phone.addNote(phone.addTask(project, QStringLiteral("Dig")),
                                           QStringLiteral("bed"), true);
        const QString name = note + QStringLiteral(".jpg");
        const QString path = phone.store.pathOf(name);
        const QByteArray photo = phone.file(name);
        QVERIFY(QFile::remove(path));
        if (kind == u"pipe") {
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (kind == u"link") {
            const QString elsewhere = phone.dir.filePath(QStringLiteral("elsewhere.bin"));
            QFile target(elsewhere);
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.write(photo);
            target.close();
            QVERIFY(QFile::link(elsewhere, path));
        } else {
            QFile huge(path);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(64LL * 1024 * 1024 + 1)); // sparse: no disk taken
        }
        const SyncOutcome sent = phone.sync();
        QVERIFY2(sent.ok, qPrintable(sent.summary()));
        QVERIFY2(sent.summary().contains(QStringLiteral("the photo %1 was not sent: ").arg(name)) &&
                     sent.summary().contains(reason),
                 qPrintable(sent.summary()));
        const QString photos =
            m_apache->root() + folder.path().sliced(4) + QStringLiteral("Orvanta/photos/");
        QVERIFY(!QFileInfo::exists(photos + name));
        QVERIFY(QFileInfo::exists(photos + note + QStringLiteral("_Small.jpg")));
        // The other device takes all else and waits for the photo before it shows the note.
        const SyncOutcome waiting = tablet.sync();
        QVERIFY2(waiting.ok && waiting.summary().contains(QStringLiteral("waiting for the photo")),
                 qPrintable(waiting.summary()));
        QCOMPARE(tablet.store.tasks().size(), 1);
        QVERIFY(tablet.store.notes().isEmpty());

        QVERIFY(QFile::remove(path));
        QFile back(path);
        QVERIFY(back.open(QIODevice::WriteOnly));
        back.write(photo);
        back.close();
        const SyncOutcome mended = phone.sync();
        QVERIFY2(mended.ok && mended.photosSent == 1, qPrintable(mended.summary()));
        SYNC_OK(tablet);
        QCOMPARE(tablet.file(name), photo);
        QCOMPARE(tablet.store.notes().size(), 1);
        QCOMPARE(tablet.contents(), phone.contents());
    }

    // A photo on the server that is refused (no JPEG, larger than any device takes) holds
    // back only its note, as a photo not there yet does: a day later the note is taken
    // without it, and nothing else waits for it.
    void refusedPhotoHoldsBackOnlyItsNote_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no JPEG") << "text"
                                 << "it is no JPEG";
        QTest::newRow("too large") << "large"
                                   << "the server's answer is larger than 64 MB";
    }
    void refusedPhotoHoldsBackOnlyItsNote()
    {
        QFETCH(QString, kind);
        QFETCH(QString, warning);
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        phone.addProject(QStringLiteral("Mine"));
        SYNC_OK(phone);
        const QString root =
            m_apache->root() + folder.path().sliced(4) + QStringLiteral("Orvanta/");
        const QString stranger = root + QStringLiteral("devices/0123456789abcdef/");
        QVERIFY(QDir().mkpath(stranger));
        const QByteArray clock = "<Clock==1767000000000:0:0123456789abcdef>";
        QFile batch(stranger + QStringLiteral("s00000001.txt"));
        QVERIFY(batch.open(QIODevice::WriteOnly));
        batch.write("<row><Format==1><Device==0123456789abcdef><Batch==1><Snapshot==1><Covers==>"
                    "</row>\n<row><Kind==project><Id==17>" +
                    clock +
                    "<Task_ID==17><Task_Name==Theirs></row>\n"
                    "<row><Kind==task><Id==18>" +
                    clock +
                    "<Main_Task_ID==17><Task_ID==18><Task_Name==Paint></row>\n"
                    "<row><Kind==note><Id==19>" +
                    clock +
                    "<Note_ID==19><Task_ID==18><Note_Text==sand><Attachment==19></row>\n"
                    "<row><End==3></row>\n");
        batch.close();
        for (const QString& name : {QStringLiteral("19.jpg"), QStringLiteral("19_Small.jpg")}) {
            QFile photo(root + QStringLiteral("photos/") + name);
            QVERIFY(photo.open(QIODevice::WriteOnly));
            if (kind == u"text")
                photo.write("hello");
            else
                QVERIFY(photo.resize(65LL * 1024 * 1024)); // sparse: no disk taken
        }
        const SyncOutcome held = phone.sync();
        QVERIFY2(held.ok && held.summary().contains(QStringLiteral("refused the photo 19.jpg: ") +
                                                    warning),
                 qPrintable(held.summary()));
        QCOMPARE(phone.store.tasks().size(), 1);
        QVERIFY(phone.store.notes().isEmpty());
        QVERIFY(!QFileInfo::exists(phone.store.pathOf(QStringLiteral("19.jpg"))));

        phone.clock.advance(SyncEngine::PhotoWaitMs + 1000);
        const SyncOutcome late = phone.sync();
        QVERIFY2(late.ok &&
                     late.summary().contains(QStringLiteral("the photo 19.jpg never arrived")),
                 qPrintable(late.summary()));
        QCOMPARE(phone.store.notes().size(), 1);
        QVERIFY(!QFileInfo::exists(phone.store.pathOf(QStringLiteral("19.jpg"))));
    }

    // A server that lost the app's folder is filled again; nothing on the devices is lost,
    // and a new device gets everything from what was sent again.
    void lostFolderIsRefilled()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        const QString project = phone.addProject(QStringLiteral("Books"));
        phone.addNote(phone.addTask(project, QStringLiteral("Read")), QStringLiteral("cover"),
                      true);
        SYNC_OK(phone);
        tablet.addProject(QStringLiteral("Music"));
        SYNC_OK(tablet);
        SYNC_OK(phone);
        const auto before = phone.contents();
        QVERIFY(QDir(m_apache->root() + folder.path().sliced(4) + QStringLiteral("Orvanta"))
                    .removeRecursively());
        const SyncOutcome refill = phone.sync();
        QVERIFY2(refill.ok && refill.refilled, qPrintable(refill.summary()));
        QCOMPARE(phone.contents(), before);
        SYNC_OK(tablet);
        QCOMPARE(tablet.contents(), before);
        SyncDevice newcomer(*m_apache, folder);
        SYNC_OK(newcomer);
        QCOMPARE(newcomer.contents(), before);
    }

    // Both devices changed the same field: the later change wins on both, and the device that
    // finds its own change beaten says so.
    void aFieldChangedOnBothDevicesIsOneConflictResolved()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        QString task;
        startWithTask(phone, tablet, &task);
        const QString project = phone.store.projects().first().Task_ID;
        QVERIFY(phone.store.ChangeMainTaskVal(project, QStringLiteral("Budget"), "2000"));
        tablet.clock.advance(50);
        QVERIFY(tablet.store.ChangeMainTaskVal(project, QStringLiteral("Budget"), "3000"));
        // What only one of them changed is no conflict.
        QVERIFY(tablet.store.ChangeSubTaskVal(task, QStringLiteral("Expenses"), "25"));
        const SyncOutcome first = tablet.sync();
        QVERIFY2(first.ok, qPrintable(first.summary()));
        QCOMPARE(first.conflicts, 0);
        const SyncOutcome second = phone.sync();
        QVERIFY2(second.ok, qPrintable(second.summary()));
        QCOMPARE(second.conflicts, 1);
        QVERIFY2(second.summary().contains(QStringLiteral("1 conflict")) &&
                     second.summary().contains(QStringLiteral("resolved")),
                 qPrintable(second.summary()));
        const SyncOutcome third = tablet.sync();
        QVERIFY2(third.ok, qPrintable(third.summary()));
        QCOMPARE(third.conflicts, 0);
        QCOMPARE(phone.contents(), tablet.contents());
        QCOMPARE(phone.store.projects().first().Budget, QStringLiteral("3000"));
        QCOMPARE(phone.store.tasks().first().Expenses, QStringLiteral("25"));
    }

    // The batch numbers a device has used are kept across a restart of the app (a new engine
    // on the same data directory): the next change goes in a new batch, which the other device
    // reads. Also once the state has been folded into its whole file, whose numbers then lag
    // behind the recent changes'.
    void aRestartDoesNotReuseBatchNumbers_data()
    {
        QTest::addColumn<int>("manyTasks");
        QTest::newRow("a few batches") << 0;
        // More changes than the state keeps beside its whole file (20000) before it folds them.
        QTest::newRow("after the state was folded") << 20001;
    }
    void aRestartDoesNotReuseBatchNumbers()
    {
        QFETCH(int, manyTasks);
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        QString task;
        startWithTask(phone, tablet, &task);
        if (manyTasks > 0) {
            const QString project = phone.store.projects().first().Task_ID;
            QList<TaskRecord> tasks;
            for (int i = 0; i < manyTasks; ++i)
                tasks.append(TaskRecord{project, QStringLiteral("9%1").arg(i, 8, 10, QChar(u'0')),
                                        QStringLiteral("t"), QStringLiteral("0"),
                                        QStringLiteral("1"), QStringLiteral("0"),
                                        QStringLiteral("0"), QStringLiteral("0")});
            QVERIFY(phone.store.appendTasks(tasks));
            SYNC_OK(phone);
        }
        for (const char* progress : {"10", "20"}) {
            QVERIFY(phone.store.ChangeSubTaskVal(task, QStringLiteral("Progress"), progress));
            SYNC_OK(phone);
        }
        SYNC_OK(tablet);
        QCOMPARE(tablet.contents(), phone.contents());

        // The app starts again.
        phone.engine = std::make_unique<SyncEngine>(phone.engine->options());
        QVERIFY(phone.store.ChangeSubTaskVal(task, QStringLiteral("Progress"), "80"));
        const SyncOutcome sent = phone.sync();
        QVERIFY2(sent.ok && sent.batchesSent == 1, qPrintable(sent.summary()));
        const SyncOutcome received = tablet.sync();
        QVERIFY2(received.ok && received.changesReceived >= 1, qPrintable(received.summary()));
        QCOMPARE(tablet.contents(), phone.contents());
        for (const TaskRecord& t : tablet.store.tasks()) {
            if (t.Task_ID == task)
                QCOMPARE(t.Progress, QStringLiteral("80"));
        }
        // Nothing on the server was written over.
        QVERIFY2(sent.warnings.isEmpty(), qPrintable(sent.summary()));
    }

    // A device whose clock is behind stamps an edit made after it saw a newer one from elsewhere
    // later than that one, so the later edit wins on every device.
    void aClockBehindStampsALaterEditLater()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        QString task;
        startWithTask(phone, tablet, &task);
        phone.clock.advance(3LL * 3600 * 1000); // the phone's clock runs three hours ahead
        QVERIFY(phone.store.ChangeSubTaskVal(task, QStringLiteral("Progress"), "40"));
        SYNC_OK(phone);
        SYNC_OK(tablet);
        QCOMPARE(tablet.store.tasks().first().Progress, QStringLiteral("40"));
        // Then, on the tablet, a person changes it again.
        QVERIFY(tablet.store.ChangeSubTaskVal(task, QStringLiteral("Progress"), "70"));
        SYNC_OK(tablet);
        QCOMPARE(tablet.store.tasks().first().Progress, QStringLiteral("70"));
        SYNC_OK(phone);
        QCOMPARE(phone.store.tasks().first().Progress, QStringLiteral("70"));
        SYNC_OK(tablet);
        QCOMPARE(tablet.contents(), phone.contents());
    }

    // A screen saves an edit while the sync is under way, after the sync read the files and
    // before it writes the merge: the merge is made again with it, and the edit is kept and
    // sent.
    void anEditSavedDuringASyncIsKept()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        QString task;
        startWithTask(phone, tablet, &task);
        // The merge will rewrite the tablet's tasks file.
        QVERIFY(phone.store.ChangeSubTaskVal(task, QStringLiteral("Progress"), "40"));
        SYNC_OK(phone);
        bool edited = false;
        tablet.engine->options().interrupt = [&](const QString& step) {
            if (step == u"write" && !edited) {
                edited = true;
                tablet.clock.advance(5);
                if (!tablet.store.ChangeSubTaskVal(task, QStringLiteral("Expenses"), "90"))
                    qWarning("the edit during the sync failed");
            }
            return false;
        };
        const SyncOutcome during = tablet.sync();
        tablet.engine->options().interrupt = {};
        QVERIFY(edited);
        QVERIFY2(during.ok, qPrintable(during.summary()));
        TaskRecord here = tablet.store.tasks().first();
        QCOMPARE(here.Expenses, QStringLiteral("90"));
        QCOMPARE(here.Progress, QStringLiteral("40"));
        SYNC_OK(tablet);
        SYNC_OK(phone);
        QCOMPARE(phone.contents(), tablet.contents());
        QCOMPARE(phone.store.tasks().first().Expenses, QStringLiteral("90"));
        QCOMPARE(phone.store.tasks().first().Progress, QStringLiteral("40"));
    }

    // A sync cut short after its journal (a kill, a failed write), then an edit of a file the
    // merge was to replace: the next sync, which first finishes the cut one, keeps the edit
    // and the change from the other device.
    void anEditAfterACutSyncIsKept_data()
    {
        QTest::addColumn<QString>("cutAt");
        QTest::newRow("after the journal") << "journal";
        QTest::newRow("before the files") << "file";
    }
    void anEditAfterACutSyncIsKept()
    {
        QFETCH(QString, cutAt);
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        QString task;
        startWithTask(phone, tablet, &task);
        QVERIFY(phone.store.ChangeSubTaskVal(task, QStringLiteral("Progress"), "40"));
        SYNC_OK(phone);
        bool cut = false;
        tablet.engine->options().interrupt = [&](const QString& step) {
            cut = cut || step == cutAt;
            return step == cutAt;
        };
        const SyncOutcome cutShort = tablet.sync();
        tablet.engine->options().interrupt = {};
        QVERIFY(cut);
        QVERIFY(!cutShort.ok);
        tablet.clock.advance(5);
        QVERIFY(tablet.store.ChangeSubTaskVal(task, QStringLiteral("Expenses"), "90"));
        const QByteArray edited = tablet.file(RecordStore::TasksFile);

        // The next start finishes the cut sync.
        QString error;
        QVERIFY2(recoverInterruptedSync(tablet.dir.path(), &error), qPrintable(error));
        QCOMPARE(tablet.file(RecordStore::TasksFile), edited);
        SYNC_OK(tablet);
        QCOMPARE(tablet.store.tasks().first().Expenses, QStringLiteral("90"));
        SYNC_OK(phone);
        QCOMPARE(phone.contents(), tablet.contents());
        QCOMPARE(phone.store.tasks().first().Expenses, QStringLiteral("90"));
        // Cut after the merged state was kept, the file the edit kept holds the values from
        // before the merge: the next sync takes only the edit as this device's change.
        QCOMPARE(phone.store.tasks().first().Progress, QStringLiteral("40"));
        QCOMPARE(tablet.store.tasks().first().Progress, QStringLiteral("40"));
        // Nothing of the recovery is left for a later sync to find changes against.
        QCOMPARE(QDir(tablet.dir.path())
                     .entryList({QStringLiteral("SyncBase-*"), QStringLiteral("SyncJournal*")},
                                QDir::Files),
                 QStringList());
    }

    // The sync after such a recovery may be cut as well, and the person edit on: each edit
    // travels once, and the other device's change still reaches both.
    void aSyncCutAfterTheRecoveryStillMerges()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        QString task;
        startWithTask(phone, tablet, &task);
        QVERIFY(phone.store.ChangeSubTaskVal(task, QStringLiteral("Progress"), "40"));
        SYNC_OK(phone);
        const auto cutAt = [&](const QString& at) {
            bool cut = false;
            tablet.engine->options().interrupt = [&](const QString& step) {
                cut = cut || step == at;
                return step == at;
            };
            const SyncOutcome outcome = tablet.sync();
            tablet.engine->options().interrupt = {};
            return cut && !outcome.ok;
        };
        QVERIFY(cutAt(QStringLiteral("file")));
        tablet.clock.advance(5);
        QVERIFY(tablet.store.ChangeSubTaskVal(task, QStringLiteral("Expenses"), "90"));
        QString error;
        QVERIFY2(recoverInterruptedSync(tablet.dir.path(), &error), qPrintable(error));
        // Cut again once this device's change was stamped and kept, then edited once more.
        QVERIFY(cutAt(QStringLiteral("write")));
        tablet.clock.advance(5);
        QVERIFY(tablet.store.ChangeSubTaskVal(task, QStringLiteral("Expenses"), "95"));
        QVERIFY2(recoverInterruptedSync(tablet.dir.path(), &error), qPrintable(error));
        SYNC_OK(tablet);
        SYNC_OK(phone);
        QCOMPARE(phone.contents(), tablet.contents());
        QCOMPARE(phone.store.tasks().first().Progress, QStringLiteral("40"));
        QCOMPARE(phone.store.tasks().first().Expenses, QStringLiteral("95"));
        QCOMPARE(tablet.store.tasks().first().Progress, QStringLiteral("40"));
    }

    // What a server hands over is checked before anything of it reaches the data files.
    void badServerInput_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("warning");
        const QByteArray head =
            "<row><Format==1><Device==0123456789abcdef><Batch==1><Snapshot==0><Covers==></row>\n";
        QTest::newRow("unparsable") << "00000001.txt" << head + "<row><Kind==task><Id==1"
                                    << "no row";
        QTest::newRow("clock far ahead")
            << "00000001.txt"
            << head + "<row><Kind==project><Id==17><Clock==4102444800000:0:0123456789abcdef>"
                      "<Task_Name==Future></row>\n<row><End==1></row>\n"
            << "far in the future";
        QTest::newRow("other number")
            << "00000001.txt"
            << QByteArray(head).replace("<Batch==1>", "<Batch==2>") + "<row><End==0></row>\n"
            << "another device or number";
        QByteArray huge = head;
        huge.append(QByteArray(65 * 1024 * 1024, 'x'));
        // Larger than what an answer may hold in memory, it is downloaded to a file and read
        // from there like any other: refused for what it holds, never held whole.
        QTest::newRow("huge") << "00000001.txt" << huge << "row 2 is no row";
        QTest::newRow("photo of another note")
            << "00000001.txt"
            << head + "<row><Kind==note><Id==17><Clock==1767000000000:0:0123456789abcdef>"
                      "<Attachment==18></row>\n<row><End==1></row>\n"
            << "another note";
    }
    void badServerInput()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, warning);
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        phone.addProject(QStringLiteral("Mine"));
        SYNC_OK(phone);
        const auto before = phone.contents();
        const QString stranger = m_apache->root() + folder.path().sliced(4) +
                                 QStringLiteral("Orvanta/devices/0123456789abcdef/");
        QVERIFY(QDir().mkpath(stranger));
        QVERIFY(QDir().mkpath(m_apache->root() + folder.path().sliced(4) +
                              QStringLiteral("Orvanta/devices/not-a-device")));
        QFile file(stranger + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const SyncOutcome outcome = phone.sync();
        QVERIFY2(outcome.ok, qPrintable(outcome.summary()));
        QVERIFY2(outcome.summary().contains(warning), qPrintable(outcome.summary()));
        QVERIFY2(outcome.summary().contains(QStringLiteral("skipped the folder \"not-a-device\"")),
                 qPrintable(outcome.summary()));
        QCOMPARE(phone.contents(), before);
    }
};

QTEST_GUILESS_MAIN(SyncEngineTest)
#include "tst_sync_engine.moc"
