// The settings screen's sync section, driven through its logic against a real Apache server,
// with the keychain fake: account, password only in the keychain, a certificate accepted
// once, a sync's outcome, "Stop syncing".

#include "DavServer.h"
#include "SyncDevice.h"

#include "Windows/SyncSection.h"
#include "data/RecordStore.h"
#include "platform/testing/FakeKeychain.h"
#include "sync/SyncService.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace orvanta;

// Runs the settings section's logic and the sync service as one piece against a real server. The
// Apache server is started once and shared, and a test that needs it takes a fresh remote folder,
// so no test sees another's files. A command of the section or service only starts a sync and
// returns a bool; the result comes later with the service's finished signal. The tests therefore
// start a sync, wait in waitForSync, and only then read the texts, the keychain fake and the
// store.
class SyncSectionTest : public QObject {
    Q_OBJECT
    std::unique_ptr<DavServer> m_server;

    static bool waitForSync(sync::SyncService& service)
    {
        // The spy sees only signals emitted after this line, so call this right after the command
        // that starts a sync, with no event loop run in between. A sync that had already ended
        // would be missed, and the wait would run its full 120 seconds and return false.
        QSignalSpy done(&service, &sync::SyncService::finished);
        return done.wait(120000);
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<DavServer>(DavServer::Kind::Apache);
        // start() reports a problem as text, and an empty text means the server runs. When this
        // check fails, Qt Test runs none of the test functions.
        const QString problem = m_server->start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    void cleanupTestCase() { m_server.reset(); }

    // Why a batch from the server was refused reads in the person's language, as the
    // sentence around it does.
    void refusalsReadInTheLanguage_data()
    {
        // The column names must match the names QFETCH reads below. Both rows expect the same
        // refusal, so only the language differs between the runs.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("line");
        QTest::newRow("German") << "de"
                                << "00000001.txt von Gerät 0123456789abcdef abgelehnt: "
                                   "Zeile 2 ist keine gültige Zeile";
        QTest::newRow("Spanish") << "es"
                                 << "00000001.txt del dispositivo 0123456789abcdef rechazado: "
                                    "la fila 2 no es una fila válida";
    }
    void refusalsReadInTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, line);
        QTranslator translator;
        // For "de" this loads :/i18n/orvanta_de. The translator is a local, and its destructor
        // takes it out of the application again, which matters because the later tests compare
        // English texts.
        QVERIFY(translator.load(QStringLiteral(":/i18n/orvanta_") + language));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const QUrl folder = m_server->freshFolder();
        SyncDevice phone(*m_server, folder);
        phone.addProject(QStringLiteral("Garden"));
        // A good first sync shows that the folder and the account work, so a refusal in the second
        // one can come only from the file planted below.
        const sync::SyncOutcome first = phone.sync();
        QVERIFY2(first.ok, qPrintable(first.summary()));
        // Finds the remote folder on the server's own disk: the first four characters of the URL
        // path are cut and the rest is put after root(). A path "/abc/x/" would leave "/x/". The
        // foreign device's file can then be written directly, without going through WebDAV.
        const QString stranger = m_server->root() + folder.path().sliced(4) +
                                 QStringLiteral("Orvanta/devices/0123456789abcdef/");
        QVERIFY(QDir().mkpath(stranger));
        QFile torn(stranger + QStringLiteral("00000001.txt"));
        QVERIFY(torn.open(QIODevice::WriteOnly));
        // The first row is complete and agrees with the folder and file name: device
        // 0123456789abcdef, batch 1. The second breaks off inside its Id field, which is why the
        // expected message names row 2.
        torn.write("<row><Format==1><Device==0123456789abcdef><Batch==1><Snapshot==0><Covers==>"
                   "</row>\n<row><Kind==task><Id==1");
        torn.close();
        const sync::SyncOutcome outcome = phone.sync();
        // One device's refused batch doesn't fail the whole sync: the outcome stays ok, and the
        // refusal shows only in the summary.
        QVERIFY2(outcome.ok && outcome.summary().contains(line), qPrintable(outcome.summary()));
    }

    void accountCertificateAndStop()
    {
        QTemporaryDir dir;
        RecordStore store(dir.path());
        // This single project is the "1 change" that the status text counts further down.
        store.appendProject(ProjectRecord{"1767000000000", "Garden", "1", "1", "3", "2026", "30",
                                          "6", "2027", "0", "false", "0"});
        testing::FakeKeychain keychain;
        sync::SyncService service(store, keychain);
        SyncSection section;
        section.setService(&service);
        QVERIFY(!section.configured());

        section.setServerAddress(m_server->freshFolder().toString());
        section.setUserName(DavServer::User);
        section.setPassword(DavServer::Password);
        // True means here that the account was taken and a sync began, not that it succeeded: this
        // very sync ends with the certificate refused.
        QVERIFY(section.cmd_syncSave());
        QVERIFY(waitForSync(service));
        // A server of its own certificate: refused until the person accepts it.
        QVERIFY2(section.statusText().contains(QStringLiteral("certificate refused")),
                 qPrintable(section.statusText()));
        QCOMPARE(section.fingerprint(), m_server->fingerprint());
        QCOMPARE(section.statusColor(), QStringLiteral("#994444"));
        // A sync that failed is no sync: the last successful one is told apart.
        QCOMPARE(section.lastSyncText(), QStringLiteral("Not synced yet"));
        // Accepting starts the next sync by itself, so the wait follows without a cmd_syncNow.
        QVERIFY(section.cmd_acceptCertificate());
        QVERIFY(waitForSync(service));
        QVERIFY2(section.statusText().startsWith(QStringLiteral("Synced: sent 1 change")),
                 qPrintable(section.statusText()));
        QVERIFY(section.lastSyncText().startsWith(QStringLiteral("Last successful sync: ")));
        {
            // After a restart both are still there: the last success and the last outcome.
            sync::SyncService restarted(store, keychain);
            // The new section gets a new service over the same store, and start() is not called,
            // so its texts can come only from what the earlier sync left stored.
            SyncSection again;
            again.setService(&restarted);
            QCOMPARE(again.lastSyncText(), section.lastSyncText());
            QVERIFY2(again.statusText().startsWith(QStringLiteral("Last attempt, ")) &&
                         again.statusText().contains(QStringLiteral("Synced: sent 1 change")),
                     qPrintable(again.statusText()));
            QCOMPARE(again.statusColor(), QStringLiteral("#449944"));
        }

        // The password lives in the keychain only.
        QCOMPARE(keychain.passwords.size(), 1);
        // Exactly one entry after two syncs and a second service: nothing along the way stored the
        // password again under another key.
        QCOMPARE(keychain.passwords.begin().value(), DavServer::Password);
        QVERIFY(section.password().isEmpty());
        // The account file is read raw. The user name proves that the right file was read, so the
        // missing password in the next check means something.
        const QString account = store.ReadDataFile(sync::SyncAccount::FileName);
        QVERIFY(account.contains(DavServer::User));
        QVERIFY(!account.contains(DavServer::Password));

        // Stopping removes the account and its keychain entry but leaves the person's projects
        // alone. With no account, cmd_syncNow then returns false.
        QVERIFY(section.cmd_stopSyncing());
        QVERIFY(!section.configured());
        QVERIFY(keychain.passwords.isEmpty());
        QCOMPARE(store.projects().size(), 1);
        QVERIFY(!section.cmd_syncNow());
    }

    // Without a keychain the password is kept for this run only and asked for again later.
    void withoutKeychain()
    {
        QTemporaryDir dir;
        RecordStore store(dir.path());
        testing::FakeKeychain keychain;
        // Must be set before the service is used, so that saving the account already meets a
        // missing keychain.
        keychain.available = false;
        sync::SyncService service(store, keychain);
        SyncSection section;
        section.setService(&service);
        section.setServerAddress(m_server->freshFolder().toString());
        section.setUserName(DavServer::User);
        section.setPassword(DavServer::Password);
        QVERIFY(section.cmd_syncSave());
        QVERIFY(waitForSync(service));
        QVERIFY(section.cmd_acceptCertificate());
        QVERIFY(waitForSync(service));
        QVERIFY2(service.lastOutcome().ok, qPrintable(section.statusText()));
        // Stands for the next run of the app: it shares the store, and so the account, but not the
        // password that the first service holds in memory.
        sync::SyncService later(store, keychain);
        SyncSection again;
        again.setService(&later);
        QVERIFY(again.configured());
        // At start the section says why automatic syncs wait, and the field asks.
        QVERIFY(again.passwordWanted());
        QVERIFY2(
            again.statusText().startsWith(QStringLiteral("Automatic syncs wait for your password")),
            qPrintable(again.statusText()));
        // The first service still has its password, so its section doesn't ask, although both use
        // the same store.
        QVERIFY(!section.passwordWanted());
        QVERIFY(!again.cmd_syncNow());
        QVERIFY2(again.statusText().startsWith(
                     QStringLiteral("Type your password, then Save and sync (")) &&
                     again.statusText().contains(QStringLiteral("no keychain")),
                 qPrintable(again.statusText()));
        // Typed again, it syncs.
        again.setPassword(DavServer::Password);
        // Typing the password and syncing is enough, without cmd_syncSave. The certificate isn't
        // accepted again either, so that consent was kept with the stored account.
        QVERIFY(again.cmd_syncNow());
        QVERIFY(waitForSync(later));
        QVERIFY2(later.lastOutcome().ok, qPrintable(again.statusText()));
        QVERIFY(!again.passwordWanted());
        QVERIFY(!store.ReadDataFile(sync::SyncAccount::FileName).contains(DavServer::Password));
    }

    // A change of the data files starts a sync a few seconds later, several changes one sync;
    // a sync that brings changes tells the screens.
    void changesSyncByThemselves()
    {
        QTemporaryDir dir;
        QTemporaryDir other;
        RecordStore store(dir.path());
        RecordStore otherStore(other.path());
        testing::FakeKeychain keychain;
        sync::SyncService service(store, keychain);
        // A second device on the same remote folder. It is never started, so it syncs only when
        // syncNow is called and can't fetch the change early.
        sync::SyncService peer(otherStore, keychain);
        QString error;
        QString note;
        const QUrl folder = m_server->freshFolder();
        for (sync::SyncService* s : {&service, &peer}) {
            QVERIFY(s->setUp(folder, DavServer::User, DavServer::Password, &error, &note));
            // Accepting the fingerprint up front, after setUp has made the account, spares both
            // services a first sync that ends in a refusal.
            QVERIFY(s->acceptFingerprint(m_server->fingerprint(), &error));
        }
        service.start();
        // This sync must be over before the spy below exists, or its finished signal would be
        // taken for the one that the changes cause.
        QVERIFY(waitForSync(service)); // the first sync after the start
        QSignalSpy finished(&service, &sync::SyncService::finished);
        // The change waits for the files to settle before it is sent, never at once.
        QStringList order;
        connect(&service, &sync::SyncService::settling, this, [&order] { order << "settling"; });
        connect(&service, &sync::SyncService::finished, this, [&order] { order << "finished"; });
        store.appendProject(ProjectRecord{"1767000000000", "Roof", "1", "1", "3", "2026", "30", "6",
                                          "2027", "0", "false", "0"});
        // A second write to the same project, right after the first. Both fall into one settling
        // period, so the outcome counts one change sent, not two.
        store.ChangeMainTaskVal(QStringLiteral("1767000000000"), QStringLiteral("Budget"), "9");
        QVERIFY(finished.wait(120000));
        // Several settling signals may come before the end, so only the first and last entries are
        // fixed.
        QVERIFY2(order.size() >= 2 && order.first() == QStringLiteral("settling") &&
                     order.last() == QStringLiteral("finished"),
                 qPrintable(order.join(QLatin1Char(' '))));
        QVERIFY2(service.lastOutcome().changesSent == 1,
                 qPrintable(service.lastOutcome().summary()));
        QSignalSpy changed(&peer, &sync::SyncService::dataChanged);
        QString reason;
        QVERIFY(peer.syncNow(&reason));
        QVERIFY(waitForSync(peer));
        QCOMPARE(changed.size(), 1);
        // The project arrives with the Budget of the second write, so the one change carried both
        // writes.
        QCOMPARE(otherStore.projects().first().Budget, QStringLiteral("9"));
    }

    void badAddressIsRefused()
    {
        QTemporaryDir dir;
        RecordStore store(dir.path());
        testing::FakeKeychain keychain;
        sync::SyncService service(store, keychain);
        SyncSection section;
        section.setService(&service);
        // The address is refused while saving, before any sync starts, so there is nothing to wait
        // for and no account is left behind.
        section.setServerAddress(QStringLiteral("http://cloud.example/dav/"));
        section.setUserName(DavServer::User);
        QVERIFY(!section.cmd_syncSave());
        QVERIFY(section.statusText().contains(QStringLiteral("use https")));
        QVERIFY(!section.configured());
    }
};

// No window is needed, since the section is driven as a plain object; a QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(SyncSectionTest)
#include "tst_sync_section.moc"
