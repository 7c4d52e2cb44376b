// The settings screen's sync section through the real QML, offscreen, against a real Apache
// WebDAV server, with the keychain fake.

#include "DavServer.h"
#include "UiHarness.h"

#include "data/RecordStore.h"
#include "platform/testing/FakeKeychain.h"
#include "sync/SyncService.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// Scrolls the screen so that the named control shows, as a person's swipe would, and taps it.
bool scrollAndTap(UiHarness& ui, const QString& name)
{
    // A control that doesn't exist gives false, the same result as a tap that fails, so a caller
    // expecting false can't tell the two apart.
    QQuickItem* target = ui.item(name);
    if (!target)
        return false;
    // Climbs to the nearest ancestor that scrolls, recognised by its properties rather than by its
    // type. Only that one is moved; without one, the tap is tried where the control stands.
    for (QQuickItem* p = target->parentItem(); p; p = p->parentItem()) {
        if (p->property("contentY").isValid() && p->property("contentHeight").isValid()) {
            // Measured in the content item, the position doesn't depend on how far the view is
            // scrolled now, so it can be used for contentY directly.
            const QPointF at =
                target->mapToItem(p->property("contentItem").value<QQuickItem*>(), QPointF(0, 0));
            // Content shorter than the view would give a negative limit, and std::clamp needs its
            // upper bound not below the lower one.
            const double most =
                std::max(0.0, p->property("contentHeight").toDouble() - p->height());
            // Brings the control's top edge to the middle of the view, within the scroll range. At
            // y 900, in a view 600 high over content 1000 high, 900 - 300 = 600 is cut to 400.
            p->setProperty("contentY", std::clamp(at.y() - p->height() / 2, 0.0, most));
            break;
        }
    }
    return ui.tap(name);
}

} // namespace

// Walks one account through the real settings screen, from an empty form to a stopped sync. The
// harness runs the QML and its store, while the test owns the keychain fake and the service and
// lends the service to the screen by pointer. Each step taps or types, waits until one more sync
// has finished, and then waits for the text, which may change later than the signal.
class SyncUiTest : public QObject {
    Q_OBJECT
    std::unique_ptr<DavServer> m_server;

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<DavServer>(DavServer::Kind::Apache);
        const QString problem = m_server->start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    void cleanupTestCase() { m_server.reset(); }

    void setUpAcceptSyncAndStop()
    {
        UiOptions options;
        options.prepare = [](RecordStore& store) {
            store.appendProject(ProjectRecord{"1767000000000", "Garden", "1", "1", "3", "2026",
                                              "30", "6", "2027", "0", "false", "0"});
        };
        UiHarness ui(options);
        QVERIFY2(ui.start(), qPrintable(ui.error()));
        testing::FakeKeychain keychain;
        sync::SyncService service(ui.store(), keychain);
        // The harness only borrows the service, and it must be in place before the sync screen
        // opens.
        ui.services().sync = &service;
        QVERIFY(ui.app().pushScreen(QStringLiteral("Settings")));
        QTRY_COMPARE_WITH_TIMEOUT(ui.app().activeScreenName(), QStringLiteral("Settings"), 60000);
        QVERIFY(ui.tap(QStringLiteral("row_SyncSettings")));
        QTRY_COMPARE_WITH_TIMEOUT(ui.app().activeScreenName(), QStringLiteral("SyncSettings"),
                                  60000);

        QVERIFY(!scrollAndTap(ui, QStringLiteral("cmd_syncNow"))); // no account yet: disabled
        QVERIFY(ui.type(QStringLiteral("SyncServer"), m_server->freshFolder().toString()));
        QVERIFY(ui.type(QStringLiteral("SyncUser"), DavServer::User));
        QVERIFY(ui.type(QStringLiteral("SyncPassword"), DavServer::Password));
        // A tap lets the events run until the screen has settled: a quick sync may end in it,
        // before a wait on the signal would begin. So the syncs that ended are counted.
        QSignalSpy finished(&service, &sync::SyncService::finished);
        qsizetype before = finished.size();
        QVERIFY(scrollAndTap(ui, QStringLiteral("cmd_syncSave")));
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() > before, 120000);
        QTRY_VERIFY_WITH_TIMEOUT(
            ui.text(QStringLiteral("lb_syncStatus")).contains("certificate refused"), 60000);
        // The question is a dialog in view, with the fingerprint to compare.
        QVERIFY(ui.isShown(QStringLiteral("PopTrust")));
        QQuickItem* dialog = ui.item(QStringLiteral("trustDialog"));
        QVERIFY(dialog);
        // Both rectangles are in scene coordinates, so this fails if any edge of the dialog lies
        // outside the window.
        const QRectF window(QPointF(0, 0), QSizeF(ui.window()->size()));
        QVERIFY(window.contains(
            dialog->mapRectToScene(QRectF(0, 0, dialog->width(), dialog->height()))));
        // Checks what a screen reader is told: that this is a dialog, and its title.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(dialog);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Dialog);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Trust this server?"));
        QCOMPARE(ui.text(QStringLiteral("lb_trustText")),
                 "Compare this fingerprint with the one your server shows: " +
                     m_server->fingerprint());
        // Cancel trusts nothing; the next try asks again.
        QVERIFY(ui.tap(QStringLiteral("cmd_rejectCertificate")));
        QVERIFY(!ui.isShown(QStringLiteral("PopTrust")));
        before = finished.size();
        // The account outlives the cancelled question, so the button that was disabled at the
        // start now works.
        QVERIFY(scrollAndTap(ui, QStringLiteral("cmd_syncNow")));
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() > before, 120000);
        QTRY_VERIFY_WITH_TIMEOUT(ui.isShown(QStringLiteral("PopTrust")), 60000);
        before = finished.size();
        // Accepting starts the sync itself, so the count is taken before this tap.
        QVERIFY(scrollAndTap(ui, QStringLiteral("cmd_acceptCertificate")));
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() > before, 120000);
        QTRY_VERIFY2_WITH_TIMEOUT(
            ui.text(QStringLiteral("lb_syncStatus")).startsWith("Synced: sent 1 change"),
            qPrintable(ui.text(QStringLiteral("lb_syncStatus"))), 60000);
        QVERIFY(ui.text(QStringLiteral("lb_lastSync")).startsWith("Last successful sync: "));
        // value(0) on an empty key list gives an empty key, so a missing entry fails the
        // comparison instead of crashing.
        QCOMPARE(keychain.passwords.value(keychain.passwords.keys().value(0)), DavServer::Password);
        QVERIFY(ui.text(QStringLiteral("SyncPassword")).isEmpty());

        before = finished.size();
        // The password field is empty by now, so this sync has to run without anything typed.
        QVERIFY(scrollAndTap(ui, QStringLiteral("cmd_syncNow")));
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() > before, 120000);
        QVERIFY(scrollAndTap(ui, QStringLiteral("cmd_stopSyncing")));
        QTRY_VERIFY_WITH_TIMEOUT(
            ui.text(QStringLiteral("lb_syncStatus")).startsWith("Sync stopped"), 60000);
        QVERIFY(keychain.passwords.isEmpty());
        QCOMPARE(ui.store().projects().size(), 1);
        QVERIFY(!scrollAndTap(ui, QStringLiteral("cmd_syncNow")));
        QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join(u'\n')));
        // The service is declared after the harness and so is destroyed first; clearing the
        // pointer keeps the harness from holding a dead service while it closes.
        ui.services().sync = nullptr;
    }
};

// Real windows need a GUI application, unlike the section's own test.
QTEST_MAIN(SyncUiTest)
#include "tst_sync_ui.moc"
