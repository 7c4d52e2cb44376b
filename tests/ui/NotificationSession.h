#pragma once

// A private desktop for the notification tests: a virtual X server on a free display, a
// D-Bus session of its own, a real notification server (dunst) on it, and a monitor that
// reads every Notify call on that bus. HOME and the XDG folders point into a temporary
// folder, so nothing reaches the user's own session or files. Everything it started ends with
// it. Must be brought up before the process first uses the session bus.

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace orvanta::test {

class NotificationSession {
public:
    NotificationSession() = default;
    ~NotificationSession()
    {
        for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
            (*it)->terminate();
            if (!(*it)->waitForFinished(10000)) {
                (*it)->kill();
                (*it)->waitForFinished(10000);
            }
        }
    }

    // False with the reason in error() when a part cannot start.
    bool start()
    {
        for (const char* tool : {"Xvfb", "dbus-daemon", "dunst", "dbus-monitor"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return fail(QStringLiteral("%1 is not installed").arg(QLatin1String(tool)));
        }
        if (!m_home.isValid())
            return fail(QStringLiteral("no temporary folder"));
        const QString home = m_home.path();
        for (const char* sub : {"config", "cache", "data", "runtime"})
            QDir(home).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(home + QStringLiteral("/runtime"), QFileDevice::ReadOwner |
                                                                     QFileDevice::WriteOwner |
                                                                     QFileDevice::ExeOwner);
        m_env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH", "/usr/bin:/bin"));
        m_env.insert(QStringLiteral("HOME"), home);
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        m_env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));

        // The X server picks a free display and writes its number to the pipe it inherits.
        int fds[2];
        if (::pipe(fds) != 0)
            return fail(QStringLiteral("no pipe"));
        QProcess* x = launch(QStringLiteral("Xvfb"),
                             {QStringLiteral("-displayfd"), QString::number(fds[1]),
                              QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-noreset")});
        ::close(fds[1]);
        const QByteArray display = readLine(fds[0]);
        ::close(fds[0]);
        if (!x || display.isEmpty())
            return fail(QStringLiteral("the X server did not start"));
        m_env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(display));

        QProcess* bus =
            launch(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        if (!bus || !bus->waitForReadyRead(30000) || !bus->canReadLine())
            return fail(QStringLiteral("the D-Bus session did not start"));
        m_address = QString::fromUtf8(bus->readLine()).trimmed();
        m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        // This process's session bus is the private one from here on.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());

        m_monitor = launch(QStringLiteral("dbus-monitor"),
                           {QStringLiteral("--address"), m_address,
                            QStringLiteral("type='method_call',interface='org.freedesktop."
                                           "Notifications',member='Notify'")});
        if (!m_monitor)
            return fail(QStringLiteral("the bus monitor did not start"));
        if (!launch(QStringLiteral("dunst"), {}))
            return fail(QStringLiteral("the notification server did not start"));

        QDBusConnection session = QDBusConnection::sessionBus();
        if (!session.isConnected())
            return fail(QStringLiteral("cannot reach the private session bus"));
        const QDeadlineTimer deadline(60000);
        while (!session.interface()->isServiceRegistered(
            QStringLiteral("org.freedesktop.Notifications"))) {
            if (deadline.hasExpired())
                return fail(QStringLiteral("the notification server did not take its name"));
            QThread::msleep(50);
        }
        return true;
    }

    QString error() const { return m_error; }
    QString address() const { return m_address; }

    // What the monitor has read so far: the Notify calls, as dbus-monitor prints them.
    QString monitored()
    {
        m_monitorText += QString::fromUtf8(m_monitor->readAllStandardOutput());
        return m_monitorText;
    }

private:
    bool fail(const QString& reason)
    {
        m_error = reason;
        return false;
    }

    QProcess* launch(const QString& program, const QStringList& arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(m_env);
        process->setProgram(program);
        process->setArguments(arguments);
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start();
        if (!process->waitForStarted(30000))
            return nullptr;
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }

    static QByteArray readLine(int fd)
    {
        QByteArray line;
        const QDeadlineTimer deadline(30000);
        while (!line.endsWith('\n')) {
            pollfd p{fd, POLLIN, 0};
            const int left = int(deadline.remainingTime());
            if (left <= 0 || ::poll(&p, 1, left) <= 0)
                return {};
            char c = 0;
            if (::read(fd, &c, 1) != 1)
                return {};
            line += c;
        }
        return line.trimmed();
    }

    QTemporaryDir m_home;
    QProcessEnvironment m_env;
    QString m_address;
    QString m_error;
    QProcess* m_monitor = nullptr;
    QString m_monitorText;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace orvanta::test
