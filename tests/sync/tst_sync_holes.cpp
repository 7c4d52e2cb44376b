// What a sync must never leave undone: a download cut short is never taken for the photo, a
// server that trickles or that the person stops ends the sync, a folder the address names
// that is not there yet is made, the outcome counts photos as a person sees them and names the
// device whose clock runs ahead, a batch is bounded by the disk it is downloaded to rather than
// by memory, and the command line speaks as the app does.

#include "DavServer.h"
#include "FaultProxy.h"
#include "SyncDevice.h"

#include "platform/testing/FakeKeychain.h"
#include "sync/SyncService.h"
#include "sync/Transfers.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <limits>

using namespace orvanta;
using namespace orvanta::sync;

namespace {

// The server's address for a device, through the proxy (plain HTTP to this machine).
QUrl viaProxy(const QUrl& folder, const FaultProxy& proxy)
{
    QUrl url = folder;
    url.setScheme(QStringLiteral("http"));
    url.setPort(proxy.port());
    return url;
}

qsizetype occurrences(const QString& text, const QString& part)
{
    return text.count(part);
}

} // namespace

class SyncHolesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DavServer> m_apache;

private slots:
    void initTestCase()
    {
        m_apache = std::make_unique<DavServer>(DavServer::Kind::Apache);
        const QString problem = m_apache->start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    void cleanupTestCase() { m_apache.reset(); }

    // A photo download that the line cuts half way, or that comes back short as if whole, is
    // never kept as the photo: its note waits, and the next sync fetches it whole. A damaged
    // file that an earlier version kept is fetched again too.
    void damagedPhotoDownloadsAreFetchedAgain_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("syncFails");
        QTest::newRow("line cut half way") << int(FaultProxy::Mode::CutPhotoDownloads) << true;
        QTest::newRow("short answer told whole")
            << int(FaultProxy::Mode::ShortPhotoDownloads) << false;
        QTest::newRow("damaged file kept by an earlier version") << -1 << false;
    }
    void damagedPhotoDownloadsAreFetchedAgain()
    {
        QFETCH(int, mode);
        QFETCH(bool, syncFails);
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        const QString project = phone.addProject(QStringLiteral("Trip"));
        const QString task = phone.addTask(project, QStringLiteral("Pack"));
        const QString note = phone.addNote(task, QStringLiteral("boarding pass"), true);
        const SyncOutcome sent = phone.sync();
        QVERIFY2(sent.ok, qPrintable(sent.summary()));

        FaultProxy proxy(m_apache->plainPort());
        SyncEngine::Options& options = tablet.engine->options();
        const QUrl direct = options.account.server;
        if (mode >= 0) {
            proxy.setMode(FaultProxy::Mode(mode));
            options.account.server = viaProxy(folder, proxy);
        } else {
            // What an earlier version kept of a cut download: a part, under the photo's name.
            for (const QString& suffix : {QStringLiteral(".jpg"), QStringLiteral("_Small.jpg")}) {
                QFile part(tablet.store.pathOf(note + suffix));
                QVERIFY(part.open(QIODevice::WriteOnly));
                part.write(phone.file(note + suffix).first(8));
            }
        }
        const SyncOutcome faulted = tablet.sync();
        QCOMPARE(faulted.ok, !syncFails);
        if (syncFails)
            QVERIFY2(faulted.reason.contains(QStringLiteral("broke off")),
                     qPrintable(faulted.reason));
        for (const QString& suffix : {QStringLiteral(".jpg"), QStringLiteral("_Small.jpg")}) {
            const QByteArray kept = tablet.file(note + suffix);
            QVERIFY2(kept.isEmpty() || kept == phone.file(note + suffix) || mode < 0,
                     qPrintable(QStringLiteral("a part of %1 was kept").arg(note + suffix)));
        }
        if (mode == int(FaultProxy::Mode::ShortPhotoDownloads)) {
            // Held back, never shown without its photo; said so.
            QVERIFY(tablet.store.notes().isEmpty());
            QVERIFY2(faulted.summary().contains(QStringLiteral("came damaged")),
                     qPrintable(faulted.summary()));
        }

        options.account.server = direct;
        const SyncOutcome healed = tablet.sync();
        QVERIFY2(healed.ok, qPrintable(healed.summary()));
        QCOMPARE(tablet.store.notes().size(), 1);
        QCOMPARE(tablet.file(note + QStringLiteral(".jpg")), phone.file(note + ".jpg"));
        QCOMPARE(tablet.file(note + QStringLiteral("_Small.jpg")), phone.file(note + "_Small.jpg"));
        // Counted once, by the sync that fetched it whole.
        const SyncOutcome& fetched = mode < 0 ? faulted : healed;
        QVERIFY2(fetched.summary().contains(QStringLiteral("photos 0 sent, 1 received")),
                 qPrintable(fetched.summary()));
    }

    // One photo is one photo, though it travels as the picture and its thumbnail.
    void photosCountAsThePersonSeesThem()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        const QString task = phone.addTask(phone.addProject(QStringLiteral("Garden")), "Dig");
        phone.addNote(task, QStringLiteral("before"), true);
        phone.addNote(task, QStringLiteral("after"), true);
        phone.addNote(task, QStringLiteral("no photo"), false);
        const SyncOutcome sent = phone.sync();
        QVERIFY2(sent.summary().contains(QStringLiteral("photos 2 sent, 0 received")),
                 qPrintable(sent.summary()));
        const SyncOutcome received = tablet.sync();
        QVERIFY2(received.summary().contains(QStringLiteral("photos 0 sent, 2 received")),
                 qPrintable(received.summary()));
    }

    // A server address whose folders are not there yet: made, parents first, and said so.
    void aMissingFolderIsMade()
    {
        const QUrl folder = m_apache->freshFolder();
        const QUrl deeper(folder.toString() + QStringLiteral("gone/deeper/"));
        SyncDevice phone(*m_apache, deeper);
        SyncDevice tablet(*m_apache, deeper);
        phone.addProject(QStringLiteral("Move house"));
        const SyncOutcome first = phone.sync();
        QVERIFY2(first.ok, qPrintable(first.summary()));
        QVERIFY2(first.summary().contains(QStringLiteral("made the missing folder %1 on the server")
                                              .arg(folder.path() + QStringLiteral("gone/"))),
                 qPrintable(first.summary()));
        const SyncOutcome second = tablet.sync();
        QVERIFY2(second.ok, qPrintable(second.summary()));
        QVERIFY2(!second.summary().contains(QStringLiteral("missing folder")),
                 qPrintable(second.summary()));
        QCOMPARE(tablet.store.projects().size(), 1);
        // A folder that cannot be made is a failure with its reason.
        QUrl denied = deeper;
        denied.setPath(denied.path().replace(QStringLiteral("/dav/"), QStringLiteral("/denied/")));
        SyncDevice refused(*m_apache, denied);
        refused.addProject(QStringLiteral("Elsewhere"));
        const SyncOutcome no = refused.sync();
        QVERIFY(!no.ok);
        QVERIFY2(no.reason.contains(QStringLiteral("403")), qPrintable(no.reason));
    }

    // A server that sends a byte now and then keeps every timeout from firing; the throughput
    // floor ends the sync (its window made small here, so that the test is quick).
    void aTricklingServerIsTooSlow()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        phone.addProject(QStringLiteral("Trip"));
        FaultProxy proxy(m_apache->plainPort());
        proxy.setMode(FaultProxy::Mode::Trickle);
        proxy.setTrickleMs(50);
        SyncEngine::Options& options = phone.engine->options();
        options.account.server = viaProxy(folder, proxy);
        options.timeoutMs = 600000;
        options.floorWindowMs = 1000;
        const SyncOutcome outcome = phone.sync();
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.failure, DavFailure::TooSlow);
        QVERIFY2(outcome.summary() == QStringLiteral("Sync failed: the server is too slow"),
                 qPrintable(outcome.summary()));
        // The same server at speed: the sync goes through.
        proxy.setMode(FaultProxy::Mode::Pass);
        const SyncOutcome fast = phone.sync();
        QVERIFY2(fast.ok, qPrintable(fast.summary()));
    }

    // "Stop syncing" ends a sync that waits for an answer that never comes, or that comes a
    // byte at a time: no timeout would end these for minutes.
    void stopEndsARunningSync_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("waiting for an answer") << int(FaultProxy::Mode::Stall);
        QTest::newRow("a trickling answer") << int(FaultProxy::Mode::Trickle);
    }
    void stopEndsARunningSync()
    {
        QFETCH(int, mode);
        const QUrl folder = m_apache->freshFolder();
        FaultProxy proxy(m_apache->plainPort());
        proxy.setMode(FaultProxy::Mode(mode));
        QTemporaryDir dir;
        RecordStore store(dir.path());
        store.appendProject(SyncDevice::project(QStringLiteral("1767000000000"), "Garden"));
        testing::FakeKeychain keychain;
        SyncService service(store, keychain);
        service.engineOptions().timeoutMs = 600000;
        service.engineOptions().floorBytesPerSecond = 0;
        QString error;
        QString note;
        QVERIFY(service.setUp(viaProxy(folder, proxy), DavServer::User, DavServer::Password, &error,
                              &note));
        QSignalSpy finished(&service, &SyncService::finished);
        QString reason;
        QVERIFY2(service.syncNow(&reason), qPrintable(reason));
        QTRY_VERIFY_WITH_TIMEOUT(proxy.requests() > 0, 30000);
        QVERIFY(service.busy());
        QVERIFY(service.stopSyncing(&error));
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 30000);
        QCOMPARE(finished.first().at(0).toBool(), false);
        QVERIFY2(finished.first().at(1).toString().contains(QStringLiteral("the sync was stopped")),
                 qPrintable(finished.first().at(1).toString()));
        QVERIFY(!service.account());
        QCOMPARE(store.projects().size(), 1);
    }

    // A device whose clock runs an hour ahead is named, once, however many batches carry its
    // stamps; the devices whose stamps only follow it (their clocks are right) are not.
    void theClockWarningNamesTheDeviceAhead()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice ahead(*m_apache, folder);
        SyncDevice right(*m_apache, folder);
        SyncDevice other(*m_apache, folder);
        ahead.clock.advance(3600LL * 1000);
        const QString project = ahead.addProject(QStringLiteral("Trip"));
        QVERIFY(ahead.sync().ok);
        QVERIFY(ahead.store.ChangeMainTaskVal(project, QStringLiteral("Budget"), "200"));
        QVERIFY(ahead.sync().ok);
        const SyncOutcome first = right.sync();
        QVERIFY2(first.ok, qPrintable(first.summary()));
        const QString aheadId = ahead.engine->device();
        QCOMPARE(occurrences(first.summary(), QStringLiteral("runs")), 1);
        QVERIFY2(first.summary().contains(aheadId), qPrintable(first.summary()));
        // Its next edits are stamped after what it saw: ahead of the wall clock, by no fault
        // of its own.
        QVERIFY(right.store.ChangeMainTaskVal(project, QStringLiteral("Budget"), "300"));
        QVERIFY(right.sync().ok);
        const SyncOutcome third = other.sync();
        QVERIFY2(third.ok, qPrintable(third.summary()));
        QCOMPARE(occurrences(third.summary(), QStringLiteral("runs")), 1);
        QVERIFY2(third.summary().contains(aheadId), qPrintable(third.summary()));
        QVERIFY2(!third.summary().contains(right.engine->device()), qPrintable(third.summary()));
    }

    // A batch merged a part at a time gives what it gives merged at once: the photos its
    // notes name fetched with their parts, deletions and edits alike.
    void partsOfABatchMergeAsTheWhole_data()
    {
        QTest::addColumn<int>("partChanges");
        QTest::addColumn<int>("partBytes");
        QTest::newRow("one change a part") << 1 << (1 << 20);
        QTest::newRow("four a part") << 4 << (1 << 20);
        QTest::newRow("parts by size") << 1000 << 600;
    }
    void partsOfABatchMergeAsTheWhole()
    {
        QFETCH(int, partChanges);
        QFETCH(int, partBytes);
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        SyncDevice laptop(*m_apache, folder);
        tablet.engine->options().batchBounds = BatchBounds{partChanges, partBytes};
        QStringList notes;
        for (int p = 0; p < 3; ++p) {
            const QString project = phone.addProject(QStringLiteral("Project %1").arg(p));
            for (int t = 0; t < 4; ++t) {
                const QString task = phone.addTask(project, QStringLiteral("Task %1").arg(t));
                for (int n = 0; n < 2; ++n)
                    notes.append(phone.addNote(task, QStringLiteral("note %1").arg(n),
                                               (p + t + n) % 3 == 0));
            }
        }
        QCOMPARE(phone.store.deleteNote(notes.at(3)), RewriteOutcome::Rewritten);
        for (int round = 0; round < 2; ++round) {
            const SyncOutcome sent = phone.sync();
            QVERIFY2(sent.ok, qPrintable(sent.summary()));
            const SyncOutcome parts = tablet.sync();
            QVERIFY2(parts.ok && parts.warnings.isEmpty(), qPrintable(parts.summary()));
            const SyncOutcome whole = laptop.sync();
            QVERIFY2(whole.ok && whole.warnings.isEmpty(), qPrintable(whole.summary()));
            QCOMPARE(parts.changesReceived, whole.changesReceived);
            QCOMPARE(parts.photosReceived, whole.photosReceived);
            QCOMPARE(tablet.contents(), phone.contents());
            QCOMPARE(laptop.contents(), phone.contents());
            if (round == 1)
                break;
            // Then edits, deletions and a new photo on the same records.
            QCOMPARE(phone.store.deleteNote(notes.at(0)), RewriteOutcome::Rewritten);
            QCOMPARE(phone.store.deleteNote(notes.at(7)), RewriteOutcome::Rewritten);
            phone.addNote(phone.addTask(phone.addProject(QStringLiteral("Late")), "Late task"),
                          QStringLiteral("late"), true);
        }
    }

    // A note whose photo is not on the server yet waits for it, when its batch is merged a
    // part at a time too, while the notes of the other parts are taken; it is taken once its
    // photo has come.
    void aNoteWaitsForItsPhotoInAPartOfItsOwn()
    {
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        tablet.engine->options().batchBounds = BatchBounds{1, 1 << 20};
        const QString task =
            phone.addTask(phone.addProject(QStringLiteral("Shed")), QStringLiteral("Roof"));
        QStringList notes;
        for (int n = 0; n < 5; ++n)
            notes.append(phone.addNote(task, QStringLiteral("note %1").arg(n), true));
        // The third one's picture is away for a while (a card being read, say).
        const QString away = phone.store.pathOf(notes.at(2) + QStringLiteral(".jpg"));
        QVERIFY(QFile::rename(away, away + QStringLiteral(".away")));
        const SyncOutcome sent = phone.sync();
        QVERIFY2(sent.ok && sent.summary().contains(QStringLiteral("missing here")),
                 qPrintable(sent.summary()));
        const SyncOutcome first = tablet.sync();
        QVERIFY2(first.ok && first.summary().contains(QStringLiteral("waiting for the photo")),
                 qPrintable(first.summary()));
        QCOMPARE(tablet.store.notes().size(), 4);
        QVERIFY(QFile::rename(away + QStringLiteral(".away"), away));
        QVERIFY(phone.sync().ok);
        const SyncOutcome second = tablet.sync();
        QVERIFY2(second.ok, qPrintable(second.summary()));
        QCOMPARE(tablet.contents(), phone.contents());
    }

    // A batch is taken whole or not at all, also when it is read a part at a time: one whose
    // last row is malformed, that is cut in the middle of a row or whose end row miscounts
    // changes nothing on the device that reads it, and says so.
    void aBatchRefusedWholeChangesNothing_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("last row malformed") << 0;
        QTest::newRow("cut in the middle of a row") << 1;
        QTest::newRow("end row counts another number") << 2;
    }
    void aBatchRefusedWholeChangesNothing()
    {
        QFETCH(int, damage);
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        tablet.engine->options().batchBounds = BatchBounds{2, 1 << 20};
        const QString project = phone.addProject(QStringLiteral("Trip"));
        phone.addTask(project, QStringLiteral("Tickets"));
        QVERIFY(phone.sync().ok);
        QVERIFY(tablet.sync().ok);
        const QMap<QString, QByteArray> kept = tablet.contents();
        QVERIFY(phone.store.ChangeMainTaskVal(project, QStringLiteral("Budget"), "250"));
        for (int i = 0; i < 9; ++i)
            phone.addTask(project, QStringLiteral("Task %1").arg(i));
        QVERIFY(phone.sync().ok);

        QDir devices(m_apache->root() + folder.path().sliced(4) +
                     QStringLiteral("Orvanta/devices/") + phone.engine->device());
        const QStringList batches =
            devices.entryList({QStringLiteral("0*.txt")}, QDir::Files, QDir::Name);
        QVERIFY(!batches.isEmpty());
        QFile file(devices.filePath(batches.last()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        const qsizetype end = bytes.lastIndexOf("<row><End==");
        const qsizetype lastRow = bytes.lastIndexOf("<row><Kind==", end);
        QVERIFY(end > 0 && lastRow > 0);
        if (damage == 0)
            bytes.insert(end - qsizetype(strlen("</row>\n")), "<Owner==x>");
        else if (damage == 1)
            bytes.truncate(lastRow + (end - lastRow) / 2);
        else
            bytes.replace(end, 13, "<row><End==99");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        const SyncOutcome read = tablet.sync();
        QVERIFY2(read.summary().contains(QStringLiteral("refused ") + batches.last()),
                 qPrintable(read.summary()));
        QCOMPARE(read.changesReceived, 0);
        QCOMPARE(tablet.contents(), kept);
    }

    // A batch is downloaded to a file and read a part at a time, so what it may come to is a
    // bound of the disk, not of what a server's answer may hold in memory: a client whose
    // answers may hold a kilobyte downloads ten to a file, up to the bound given and no
    // further, listed larger or not.
    void aBatchOnDiskIsBoundedApart_data()
    {
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("within the bound") << qint64(20000) << true << true;
        QTest::newRow("just the bound") << qint64(10000) << false << true;
        QTest::newRow("a bound beyond the free space")
            << std::numeric_limits<qint64>::max() << true << true;
        QTest::newRow("beyond the bound, listed") << qint64(9999) << true << false;
        QTest::newRow("beyond the bound, not listed") << qint64(9999) << false << false;
    }
    void aBatchOnDiskIsBoundedApart()
    {
        QFETCH(qint64, bound);
        QFETCH(bool, listed);
        QFETCH(bool, taken);
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        WebDavClient::Options options = SyncEngine::davOptionsOf(phone.engine->options());
        options.maxResponseBytes = 1024;
        WebDavClient dav(options);
        const QByteArray bytes(10000, 'x');
        QFile served(m_apache->root() + folder.path().sliced(4) + QStringLiteral("batch.txt"));
        QVERIFY(served.open(QIODevice::WriteOnly));
        QCOMPARE(served.write(bytes), bytes.size());
        served.close();
        QCOMPARE(dav.get(QStringLiteral("batch.txt")).failure, DavFailure::TooLarge);

        QFile file;
        QString localError;
        const DavResult r =
            downloadToScratch(dav, QStringLiteral("batch.txt"), phone.dir.filePath("Inbox.txt"),
                              &file, &localError, bound, listed ? bytes.size() : -1);
        QVERIFY2(localError.isEmpty(), qPrintable(localError));
        if (taken) {
            QVERIFY2(r.ok(), qPrintable(r.reason));
            QVERIFY(file.seek(0));
            QCOMPARE(file.readAll(), bytes);
        } else {
            QCOMPARE(r.failure, DavFailure::TooLarge);
            QVERIFY2(r.reason.contains(QStringLiteral("larger than")), qPrintable(r.reason));
            QVERIFY(file.size() <= bound);
        }
        // Nothing is left beside the data files.
        QCOMPARE(QDir(phone.dir.path()).entryList({QStringLiteral("Inbox*")}, QDir::Files),
                 QStringList());
    }

    // A snapshot larger than what is held in memory reaches another device; one beyond what a
    // batch on disk may come to is refused with its reason, changes nothing there, and is taken
    // once it fits.
    void aLargeSnapshotReachesAnotherDevice_data()
    {
        QTest::addColumn<int>("beyond");
        QTest::newRow("just the bound") << 0;
        QTest::newRow("a byte beyond the bound") << 1;
    }
    void aLargeSnapshotReachesAnotherDevice()
    {
        QFETCH(int, beyond);
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        tablet.addTask(tablet.addProject(QStringLiteral("Own")), QStringLiteral("Kept"));
        QVERIFY(tablet.sync().ok);
        const QMap<QString, QByteArray> kept = tablet.contents();
        const QString project = phone.addProject(QStringLiteral("Trip"));
        for (int i = 0; i < 20; ++i)
            phone.addNote(phone.addTask(project, QStringLiteral("Task %1").arg(i)),
                          QStringLiteral("note %1 ").arg(i).repeated(20), false);
        const SyncOutcome sent = phone.sync();
        QVERIFY2(sent.ok, qPrintable(sent.summary()));

        QDir devices(m_apache->root() + folder.path().sliced(4) +
                     QStringLiteral("Orvanta/devices/") + phone.engine->device());
        const QFileInfoList batches =
            devices.entryInfoList({QStringLiteral("s0*.txt")}, QDir::Files, QDir::Name);
        QCOMPARE(batches.size(), 1);
        const qint64 size = batches.first().size();
        QVERIFY(size > 4096);
        tablet.engine->options().batchBounds = BatchBounds{2, 1 << 20, size - beyond};
        const SyncOutcome read = tablet.sync();
        QVERIFY2(read.ok, qPrintable(read.summary()));
        if (beyond == 0) {
            QVERIFY2(read.warnings.isEmpty(), qPrintable(read.summary()));
            QVERIFY(read.changesReceived > 0);
        } else {
            QVERIFY2(
                read.summary().contains(QStringLiteral("refused ") + batches.first().fileName()) &&
                    read.summary().contains(QStringLiteral("larger than")),
                qPrintable(read.summary()));
            QCOMPARE(read.changesReceived, 0);
            QCOMPARE(tablet.contents(), kept);
            tablet.engine->options().batchBounds = BatchBounds{};
            const SyncOutcome again = tablet.sync();
            QVERIFY2(again.ok && again.warnings.isEmpty(), qPrintable(again.summary()));
        }
        QVERIFY(phone.sync().ok);
        QCOMPARE(tablet.contents(), phone.contents());
    }

    // The photos folder is not listed at each sync: a device knows which photos it sent and
    // fetched whole. A server that lost them gets them again: at once when a photo sent finds
    // the folder gone, within half a day when none is sent meanwhile (a note waits a day for
    // its photo), and at once when the server lost the device's folder too (it is filled
    // again). No device is left with a note without its photo.
    void lostPhotosAreSentAgain_data()
    {
        QTest::addColumn<int>("loss");
        QTest::newRow("photos folder gone, a new photo sent") << 0;
        QTest::newRow("photos folder gone, half a day later") << 1;
        QTest::newRow("the whole folder gone") << 2;
    }
    void lostPhotosAreSentAgain()
    {
        QFETCH(int, loss);
        const QUrl folder = m_apache->freshFolder();
        SyncDevice phone(*m_apache, folder);
        SyncDevice tablet(*m_apache, folder);
        const QString project = phone.addProject(QStringLiteral("House"));
        const QString task = phone.addTask(project, QStringLiteral("Paint"));
        const QString first = phone.addNote(task, QStringLiteral("colour"), true);
        QVERIFY(phone.sync().ok);
        QVERIFY(tablet.sync().ok);
        QCOMPARE(tablet.contents(), phone.contents());

        FaultProxy proxy(m_apache->plainPort());
        const QUrl direct = phone.engine->options().account.server;
        phone.engine->options().account.server = viaProxy(folder, proxy);
        tablet.engine->options().account.server = viaProxy(folder, proxy);
        QVERIFY(phone.store.ChangeMainTaskVal(project, QStringLiteral("Budget"), "250"));
        QVERIFY(phone.sync().ok);
        const SyncOutcome quiet = tablet.sync();
        QVERIFY2(quiet.ok && quiet.changesReceived == 1, qPrintable(quiet.summary()));
        // Neither lists the photos nor sends or fetches one: the tablet knows it fetched it.
        for (const QByteArray& line : proxy.requestLines())
            QVERIFY2(!line.contains("/Orvanta/photos/"), line.constData());
        phone.engine->options().account.server = direct;
        tablet.engine->options().account.server = direct;

        const QString server =
            m_apache->root() + folder.path().sliced(4) + QStringLiteral("Orvanta");
        QVERIFY(QDir(loss == 2 ? server : server + QStringLiteral("/photos")).removeRecursively());
        QStringList photos{first};
        if (loss == 0)
            photos.append(phone.addNote(task, QStringLiteral("second coat"), true));
        if (loss == 1) {
            const SyncOutcome early = phone.sync();
            QVERIFY2(early.ok, qPrintable(early.summary()));
            phone.clock.advance(12LL * 3600 * 1000);
        }
        const SyncOutcome again = phone.sync();
        QVERIFY2(again.ok, qPrintable(again.summary()));
        for (const QString& photo : std::as_const(photos)) {
            for (const QString& suffix : {QStringLiteral(".jpg"), QStringLiteral("_Small.jpg")}) {
                QFile onServer(server + QStringLiteral("/photos/") + photo + suffix);
                QVERIFY2(onServer.open(QIODevice::ReadOnly), qPrintable(onServer.fileName()));
                QCOMPARE(onServer.readAll(), phone.file(photo + suffix));
            }
        }
        SyncDevice laptop(*m_apache, folder);
        laptop.clock.advance(13LL * 3600 * 1000);
        tablet.clock.advance(13LL * 3600 * 1000);
        const SyncOutcome fresh = laptop.sync();
        QVERIFY2(fresh.ok && fresh.warnings.isEmpty(), qPrintable(fresh.summary()));
        QVERIFY(tablet.sync().ok);
        QCOMPARE(laptop.contents(), phone.contents());
        QCOMPARE(tablet.contents(), phone.contents());
    }

    // The command line takes the options the app takes, and counts as the app does.
    void commandLine()
    {
        const QUrl folder = m_apache->freshFolder();
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("data"));
        const QString documents = dir.filePath(QStringLiteral("documents"));
        QVERIFY(QDir().mkpath(data) && QDir().mkpath(documents));
        {
            RecordStore store(data);
            QVERIFY(store.appendProject(SyncDevice::project("1767000000000", "Garden")));
        }
        const QString passwordFile = dir.filePath(QStringLiteral("password"));
        {
            QFile file(passwordFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(DavServer::Password.toUtf8());
        }
        QVERIFY(QFile::setPermissions(passwordFile, QFile::ReadOwner | QFile::WriteOwner));
        QUrl plain = m_apache->plainUrl();
        plain.setPath(folder.path());
        auto run = [&](const QStringList& arguments, QString* out) {
            QProcess app;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
            environment.remove(QStringLiteral("LANGUAGE"));
            environment.remove(QStringLiteral("LC_ALL"));
            environment.remove(QStringLiteral("LC_MESSAGES"));
            environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
            app.setProcessEnvironment(environment);
            app.start(QStringLiteral(ORVANTA_APP),
                      QStringList{QStringLiteral("--data-dir"), data,
                                  QStringLiteral("--documents-dir"), documents} +
                          arguments);
            if (!app.waitForFinished(120000))
                return -1;
            *out = QString::fromUtf8(app.readAllStandardOutput() + app.readAllStandardError());
            return app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -1;
        };
        QString out;
        QCOMPARE(run({QStringLiteral("--sync-setup"), plain.toString(), DavServer::User}, &out), 0);
        QVERIFY2(out.contains(QStringLiteral("sync account stored")), qPrintable(out));
        QCOMPARE(
            run({QStringLiteral("--sync-now"), QStringLiteral("--password-file"), passwordFile},
                &out),
            0);
        QVERIFY2(out.contains(QStringLiteral("sent 1 change,")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("received 0 changes")), qPrintable(out));
    }
};

QTEST_GUILESS_MAIN(SyncHolesTest)
#include "tst_sync_holes.moc"
