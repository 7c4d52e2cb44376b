// Reminder notices on a real notification server (dunst on a private D-Bus session under a
// virtual X server): what arrives (summary, body, actions), that the server's "open" brings
// the project's screen, that a tap reported by anyone but the server is ignored, and that
// "Mark project complete" opens the project with its completion question.

#include "NotificationSession.h"
#include "UiHarness.h"

#include "platform/Notifier.h"
#include "platform/testing/FakeNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

namespace {

ProjectRecord project(const QString& id, const QString& name)
{
    return {id,
            name,
            QStringLiteral("1"),
            QStringLiteral("1"),
            QStringLiteral("12"),
            QStringLiteral("2026"),
            QStringLiteral("5"),
            QStringLiteral("1"),
            QStringLiteral("2027"),
            QStringLiteral("0"),
            QStringLiteral("false"),
            QStringLiteral("0")};
}

UiOptions withProjects(Notifier* notifier)
{
    UiOptions options;
    options.nowMs = QDateTime(QDate(2027, 1, 4), QTime(9, 0)).toMSecsSinceEpoch();
    options.notifier = notifier;
    options.prepare = [](RecordStore& store) {
        store.appendProject(project(QStringLiteral("1"), QStringLiteral("Pond")));
        store.appendProject(project(QStringLiteral("2"), QStringLiteral("Garden")));
    };
    return options;
}

// The Notify call that carries this summary, as the monitor printed it; empty when none.
QString notifyCallOf(const QString& monitored, const QString& summary)
{
    for (const QString& call : monitored.split(QStringLiteral("method call"))) {
        if (call.contains(QStringLiteral("string \"%1\"").arg(summary)))
            return call;
    }
    return {};
}

// The server's own "perform the default action" on its newest notice.
bool serverOpensNewest()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.dunstproject.cmd0"),
        QStringLiteral("NotificationAction"));
    call << uint(0);
    return QDBusConnection::sessionBus().call(call).type() == QDBusMessage::ReplyMessage;
}

void closeAllOnServer()
{
    QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.dunstproject.cmd0"),
        QStringLiteral("NotificationCloseAll")));
}

bool showsProject(UiHarness& ui, const QString& id)
{
    return ui.app().activeScreenName() == u"Projects" &&
           ui.app().activeData().value(QStringLiteral("Task_ID")).toString() == id;
}

} // namespace

class TestUiReminders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(m_session.start(), qPrintable(m_session.error())); }
    void init() { closeAllOnServer(); }

    void whatArrives_data()
    {
        QTest::addColumn<bool>("canComplete");
        QTest::addColumn<QString>("summary");
        QTest::newRow("with complete") << true << QStringLiteral("Garden ends tomorrow");
        QTest::newRow("open only") << false << QStringLiteral("Shed ends in 3 days");
    }
    void whatArrives()
    {
        QFETCH(bool, canComplete);
        QFETCH(QString, summary);
        DBusNotifier notifier;
        QVERIFY(notifier.post({QStringLiteral("2"), summary,
                               QStringLiteral("40 % done, $200 of the budget left"), canComplete}));
        QCOMPARE(notifier.shownCount(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!notifyCallOf(m_session.monitored(), summary).isEmpty(), 30000);
        const QString call = notifyCallOf(m_session.monitored(), summary);
        QVERIFY2(call.contains(QStringLiteral("string \"40 % done, $200 of the budget left\"")),
                 qPrintable(call));
        QVERIFY(call.contains(QStringLiteral("string \"Orvanta\"")));
        QVERIFY(call.contains(QStringLiteral("string \"default\"")));
        QVERIFY(call.contains(QStringLiteral("string \"Open\"")));
        QCOMPARE(call.contains(QStringLiteral("string \"complete\"")), canComplete);
        QCOMPARE(call.contains(QStringLiteral("string \"Mark project complete\"")), canComplete);
    }

    // A body is plain text: a server that reads markup gets it escaped (dunst reads it).
    void bodyIsPlainText()
    {
        DBusNotifier notifier;
        QVERIFY(notifier.post({QStringLiteral("2"), QStringLiteral("Markup check"),
                               QStringLiteral("<b>bold</b> & more"), false}));
        QTRY_VERIFY_WITH_TIMEOUT(
            !notifyCallOf(m_session.monitored(), QStringLiteral("Markup check")).isEmpty(), 30000);
        const QString call = notifyCallOf(m_session.monitored(), QStringLiteral("Markup check"));
        QVERIFY2(call.contains(QStringLiteral("string \"&lt;b&gt;bold&lt;/b&gt; &amp; more\"")),
                 qPrintable(call));
    }

    // The server's open action on the notice brings that project's screen.
    void openBringsTheProject()
    {
        DBusNotifier notifier;
        UiHarness ui(withProjects(&notifier));
        QVERIFY2(ui.start(), qPrintable(ui.error()));
        QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
        QVERIFY(notifier.post({QStringLiteral("2"), QStringLiteral("Garden ends tomorrow"),
                               QStringLiteral("40 % done"), true}));
        QTRY_VERIFY_WITH_TIMEOUT(
            !notifyCallOf(m_session.monitored(), QStringLiteral("Garden ends tomorrow")).isEmpty(),
            30000);
        QVERIFY(serverOpensNewest());
        QTRY_VERIFY_WITH_TIMEOUT(showsProject(ui, QStringLiteral("2")), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(notifier.shownCount(), 0, 30000);
        QVERIFY(!ui.isShown(QStringLiteral("PopComplete")));
        // Back goes home, as from a tapped card.
        ui.back();
        ui.settle();
        QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
    }

    // A tap reported by another connection than the server's, for a notice that is shown,
    // changes nothing.
    void tapsFromOthersAreIgnored()
    {
        DBusNotifier notifier;
        QSignalSpy opened(&notifier, &Notifier::openRequested);
        QVERIFY(notifier.post({QStringLiteral("1"), QStringLiteral("Pond ends today"),
                               QStringLiteral("0 % done"), false}));
        QTRY_VERIFY_WITH_TIMEOUT(
            !notifyCallOf(m_session.monitored(), QStringLiteral("Pond ends today")).isEmpty(),
            30000);
        QDBusConnection intruder =
            QDBusConnection::connectToBus(m_session.address(), QStringLiteral("intruder"));
        QVERIFY(intruder.isConnected());
        for (uint id = 1; id < 50; ++id) {
            QDBusMessage forged = QDBusMessage::createSignal(
                QStringLiteral("/org/freedesktop/Notifications"),
                QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
            forged << id << QStringLiteral("default");
            QVERIFY(intruder.send(forged));
        }
        // A call after them: the bus has handed the forged signals on once it answers.
        intruder.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
        QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));
        // The server's own report comes after them, and is the only one heard.
        QVERIFY(serverOpensNewest());
        QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 30000);
        QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("1"));
    }

    // "Mark project complete" opens the project with its completion question; nothing is
    // completed without the person's confirmation. An unknown project opens nothing.
    void completeAsksOnTheProjectScreen()
    {
        FakeNotifier notifier;
        UiHarness ui(withProjects(&notifier));
        QVERIFY2(ui.start(), qPrintable(ui.error()));
        QVERIFY(notifier.post({QStringLiteral("9"), QStringLiteral("Gone"), {}, true}));
        notifier.tap(0, Notifier::OpenAction);
        ui.settle();
        QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);

        QVERIFY(notifier.post({QStringLiteral("1"), QStringLiteral("Pond ends today"), {}, true}));
        notifier.tap(1, Notifier::CompleteAction);
        QTRY_VERIFY(showsProject(ui, QStringLiteral("1")));
        QTRY_VERIFY(ui.isShown(QStringLiteral("PopComplete")));
        QCOMPARE(ui.text(QStringLiteral("PopComplete/lb_Complete_note")),
                 QStringLiteral("Are you sure you want to complete the project (Pond) ?"));
        QCOMPARE(ui.store().GetFieldVal(RecordStore::ProjectsFile, QStringLiteral("1"),
                                        QStringLiteral("Done")),
                 QStringLiteral("0"));
        QVERIFY(ui.tap(QStringLiteral("PopComplete/cmd_confirm")));
        QTRY_VERIFY(ui.store().GetFieldVal(RecordStore::ProjectsFile, QStringLiteral("1"),
                                           QStringLiteral("Done")) != u"0");
    }

private:
    NotificationSession m_session;
};

QTEST_MAIN(TestUiReminders)
#include "tst_ui_reminders.moc"
