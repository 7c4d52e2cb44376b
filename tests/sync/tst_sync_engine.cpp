// Sync between devices through a real WebDAV server the test starts: Apache httpd with
// mod_dav over HTTPS, and rclone's WebDAV server for the main cases.

#include "DavServer.h"
#include "SyncDevice.h"

#include "sync/SyncState.h"

#include <QTest>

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

    std::unique_ptr<DavServer> m_apache;
    std::unique_ptr<DavServer> m_rclone;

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
};

QTEST_GUILESS_MAIN(SyncEngineTest)
#include "tst_sync_engine.moc"
