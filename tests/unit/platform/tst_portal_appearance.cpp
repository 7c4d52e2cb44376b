/*
 * Runs the portal-backed appearance against a real dbus-daemon started for the test, with a small
 * QObject playing the shell's portal. A test that needs a portal publishes it over one named
 * connection and gives the appearance a second one, together with a fake palette to fall back on.
 * Replies and signals cross the bus asynchronously, so tests wait for answered() or for a visible
 * effect before they compare. Later changes are sent through announce(), and a signal spy counts
 * what reaches the theme. The connections depend on the address that initTestCase() reads from the
 * daemon.
 */
#include "platform/PortalSystemAppearance.h"
#include "platform/testing/FakeSystemAppearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace orvanta;

namespace {

// A desktop portal's settings as a shell serves them: Read answers a value wrapped twice, as
// the portal's older Read does, and a change goes out as SettingChanged.
class Portal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // A QVariant rather than a uint, so that a data row can also serve a value of the wrong type,
    // such as the text "dark".
    QVariant scheme = QVariant::fromValue(uint(0));

public slots:
    // QtDBus fills the trailing QDBusMessage itself; it is not part of the D-Bus signature, so
    // callers pass just the two strings.
    QDBusVariant Read(const QString& space, const QString& key, const QDBusMessage& message)
    {
        // Other settings get an error, so an appearance asking for the wrong name cannot pass by
        // being handed the scheme.
        if (space != PortalSystemAppearance::Namespace || key != PortalSystemAppearance::Key) {
            QDBusConnection::sessionBus().send(message.createErrorReply(
                QStringLiteral("org.freedesktop.portal.Error.NotFound"), QString()));
            return {};
        }
        // For scheme 1 the caller receives a variant holding a variant holding 1, and has to
        // unwrap it twice.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
    }
};

} // namespace

class TestPortalAppearance : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after the folder and so destroyed before it: a daemon still running is killed
    // before the directory with its socket goes.
    QProcess m_daemon;
    QString m_address;

    // Qt keeps bus connections by name and returns the existing one for a name in use, so each
    // caller needs a name of its own and disconnects it at the end. Inside this class the method
    // hides QObject::connect.
    QDBusConnection connect(const QString& name)
    {
        return QDBusConnection::connectToBus(m_address, name);
    }

    void publish(QDBusConnection& bus, Portal& portal)
    {
        // The object goes up before the service name: once the name is owned a client may call,
        // and it must find the object there. A failing QVERIFY leaves just this helper; the
        // calling test is marked failed but runs on.
        QVERIFY(bus.registerObject(PortalSystemAppearance::Path, &portal,
                                   QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(PortalSystemAppearance::Service));
    }

    static void announce(QDBusConnection& bus, const QString& key, const QVariant& value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(PortalSystemAppearance::Path,
                                                         PortalSystemAppearance::Interface,
                                                         QStringLiteral("SettingChanged"));
        // The value is wrapped once here, unlike the answer of Read.
        signal << PortalSystemAppearance::Namespace << key
               << QVariant::fromValue(QDBusVariant(value));
        // send() does no more than queue the message, so callers wait for its effect with the QTRY
        // macros.
        QVERIFY(bus.send(signal));
    }

private slots:
    void initTestCase()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            QFAIL("dbus-daemon is missing: install the Debian package dbus (scripts/setup does)");
        // A bus of the test's own, its socket in the test's folder: nothing of the machine's.
        QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // With unix:dir the daemon picks the socket's file name itself, so the address has to be
        // read back from its output. The own rule lets the shell's connection take the portal's
        // service name.
        config.write(QStringLiteral("<busconfig><type>session</type>"
                                    "<listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                                    "<policy context=\"default\">"
                                    "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                    "<allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                                    "</policy></busconfig>")
                         .arg(m_dir.path())
                         .toUtf8());
        // Closing flushes the buffered text; the daemon reads the file as soon as it starts.
        config.close();
        // Without a fork the daemon stays the process that m_daemon controls, so terminate()
        // reaches it. The address goes to descriptor 1, the standard output that QProcess
        // collects.
        m_daemon.start(daemon, {QStringLiteral("--config-file=") + config.fileName(),
                                QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY(m_daemon.waitForStarted());
        // Waits for a whole line, as a partly read address would be useless.
        QTRY_VERIFY_WITH_TIMEOUT(m_daemon.canReadLine(), 30000);
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
    }

    void cleanupTestCase()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }

    // What the portal says wins over the palette; "no preference" and values it does not
    // define leave the palette to tell.
    void portalAnswerDecides_data()
    {
        QTest::addColumn<QVariant>("scheme");
        QTest::addColumn<bool>("paletteDark");
        QTest::addColumn<bool>("dark");
        // In the first two rows the palette contradicts the portal, so an answer taken from the
        // palette fails.
        QTest::newRow("prefer dark, light palette")
            << QVariant::fromValue(uint(1)) << false << true;
        QTest::newRow("prefer light, dark palette")
            << QVariant::fromValue(uint(2)) << true << false;
        QTest::newRow("no preference, dark palette")
            << QVariant::fromValue(uint(0)) << true << true;
        QTest::newRow("no preference, light palette")
            << QVariant::fromValue(uint(0)) << false << false;
        QTest::newRow("undefined value") << QVariant::fromValue(uint(7)) << true << true;
        // The light palette shows up a reader that would take the text "dark" at its word.
        QTest::newRow("not a number") << QVariant(QStringLiteral("dark")) << false << false;
    }
    void portalAnswerDecides()
    {
        QFETCH(QVariant, scheme);
        QFETCH(bool, paletteDark);
        QFETCH(bool, dark);
        // The row's name goes into both connection names, giving each row fresh connections.
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QDBusConnection shell = connect(QStringLiteral("shell ") + name);
        Portal portal;
        portal.scheme = scheme;
        publish(shell, portal);

        FakeSystemAppearance palette(paletteDark);
        PortalSystemAppearance appearance(connect(QStringLiteral("app ") + name), &palette);
        QTRY_VERIFY_WITH_TIMEOUT(appearance.answered(), 30000);
        QCOMPARE(appearance.prefersDark(), dark);

        // Frees the service name for the next row's portal and withdraws the object before the
        // local portal is destroyed.
        shell.unregisterService(PortalSystemAppearance::Service);
        shell.unregisterObject(PortalSystemAppearance::Path);
        QDBusConnection::disconnectFromBus(QStringLiteral("shell ") + name);
        QDBusConnection::disconnectFromBus(QStringLiteral("app ") + name);
    }

    // No portal on the bus: the palette tells, and its changes still reach the theme.
    void withoutAPortalThePaletteTells()
    {
        FakeSystemAppearance palette(false);
        PortalSystemAppearance appearance(connect(QStringLiteral("lonely app")), &palette);
        QSignalSpy changed(&appearance, &SystemAppearance::changed);
        // A failed request counts as an answer too; portalKnown() tells the two cases apart.
        QTRY_VERIFY_WITH_TIMEOUT(appearance.answered(), 30000);
        QVERIFY(!appearance.portalKnown());
        QVERIFY(!appearance.prefersDark());
        palette.setDark(true);
        QCOMPARE(changed.count(), 1);
        QVERIFY(appearance.prefersDark());
        QDBusConnection::disconnectFromBus(QStringLiteral("lonely app"));
    }

    // The shell's switch turned while the app runs: the theme hears of it once, other settings
    // of the portal change nothing.
    void switchFollowedWhileRunning()
    {
        QDBusConnection shell = connect(QStringLiteral("shell switch"));
        Portal portal;
        portal.scheme = QVariant::fromValue(uint(2));
        publish(shell, portal);
        FakeSystemAppearance palette(false);
        PortalSystemAppearance appearance(connect(QStringLiteral("app switch")), &palette);
        QTRY_VERIFY_WITH_TIMEOUT(appearance.answered(), 30000);
        QVERIFY(!appearance.prefersDark());
        // Attached after the first answer, so that only later changes are counted.
        QSignalSpy changed(&appearance, &SystemAppearance::changed);

        // Messages from one connection arrive in order, so this one has been handled by the time
        // the color scheme's change is seen.
        announce(shell, QStringLiteral("accent-color"), QVariant::fromValue(uint(1)));
        announce(shell, PortalSystemAppearance::Key, QVariant::fromValue(uint(1)));
        QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 30000);
        QVERIFY(appearance.prefersDark());
        // A palette change means nothing while the portal has a say.
        palette.setDark(true);
        // With 0 the portal gives up its say and the palette, dark by now, decides. Dark stays
        // dark, so no second change is signalled; the wait is therefore on portalKnown() and not
        // on the spy.
        announce(shell, PortalSystemAppearance::Key, QVariant::fromValue(uint(0)));
        QTRY_VERIFY_WITH_TIMEOUT(!appearance.portalKnown(), 30000);
        QCOMPARE(changed.count(), 1);
        QVERIFY(appearance.prefersDark());
        QDBusConnection::disconnectFromBus(QStringLiteral("shell switch"));
        QDBusConnection::disconnectFromBus(QStringLiteral("app switch"));
    }
};

QTEST_GUILESS_MAIN(TestPortalAppearance)
#include "tst_portal_appearance.moc"
