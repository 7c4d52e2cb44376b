/*
 * Sets a systemd user timer to a time of day, or turns it off, through a drop-in file and
 * systemctl. apply() changes the drop-in first or last depending on the direction, and sends its
 * commands through run(), which turns a non-zero exit code into an error text. The systemctl call
 * is a function given at construction; forUser() supplies the one that starts the real process.
 */
#include "platform/ReminderTimer.h"

#include "data/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace orvanta {

namespace {
// systemctl that does not answer within this time counts as failed.
constexpr int SystemctlTimeoutMs = 30000;
} // namespace

SystemdReminderTimer::SystemdReminderTimer(QString configDir, Systemctl systemctl)
    : m_configDir(std::move(configDir)), m_systemctl(std::move(systemctl))
{
}

SystemdReminderTimer SystemdReminderTimer::forUser()
{
    return SystemdReminderTimer(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
        [](const QStringList& arguments, QString* output) {
            QProcess systemctl;
            systemctl.setProcessChannelMode(QProcess::MergedChannels);
            systemctl.start(QStringLiteral("systemctl"),
                            QStringList{QStringLiteral("--user")} + arguments);
            // False on a timeout and also when systemctl could not be started; both end as -1,
            // which run() reports as a failure.
            if (!systemctl.waitForFinished(SystemctlTimeoutMs)) {
                systemctl.kill();
                systemctl.waitForFinished();
                *output = systemctl.errorString();
                return -1;
            }
            *output = QString::fromLocal8Bit(systemctl.readAll()).trimmed();
            // After a crash the exit code means nothing, so -1 keeps it from being read as
            // success.
            return systemctl.exitStatus() == QProcess::NormalExit ? systemctl.exitCode() : -1;
        });
}

QString SystemdReminderTimer::dropInPath() const
{
    return QDir(m_configDir)
        .filePath(QStringLiteral("systemd/user/") + TimerUnit + QStringLiteral(".d/time.conf"));
}

// 07:30 gives "OnCalendar=*-*-* 07:30:00", so every day at that minute; seconds in time are
// dropped.
QByteArray SystemdReminderTimer::dropInText(QTime time)
{
    // The empty OnCalendar= drops the unit's own time before the chosen one is added.
    return QByteArrayLiteral("[Timer]\nOnCalendar=\nOnCalendar=*-*-* ") +
           time.toString(QStringLiteral("HH:mm")).toLatin1() + QByteArrayLiteral(":00\n");
}

bool SystemdReminderTimer::run(const QStringList& arguments, QString* error)
{
    QString output;
    const int code = m_systemctl(arguments, &output);
    if (code == 0)
        return true;
    *error = QCoreApplication::translate("orvanta::SystemdReminderTimer",
                                         "The reminder timer could not be set: %1")
                 .arg(output.isEmpty() ? QStringLiteral("systemctl %1").arg(code) : output);
    return false;
}

bool SystemdReminderTimer::apply(bool on, QTime time, QString* error)
{
    if (!on) {
        // Disabled before the drop-in goes: if this fails, the chosen time is still in place.
        if (!run({QStringLiteral("disable"), QStringLiteral("--now"), TimerUnit}, error))
            return false;
        QString removeError;
        if (!safefile::remove(dropInPath(), &removeError)) {
            *error = removeError;
            return false;
        }
        return run({QStringLiteral("daemon-reload")}, error);
    }
    // An invalid time would format as empty text and leave "*-*-* :00" in the drop-in.
    if (!time.isValid())
        time = QTime(9, 0);
    if (!safefile::writeAll(dropInPath(), dropInText(time), error))
        return false;
    // The reload comes first so that systemd knows the new drop-in when the timer starts; the
    // first failing command skips the rest, and the drop-in stays written.
    return run({QStringLiteral("daemon-reload")}, error) &&
           run({QStringLiteral("enable"), QStringLiteral("--now"), TimerUnit}, error) &&
           // An enabled timer takes the new time only once restarted.
           run({QStringLiteral("restart"), TimerUnit}, error);
}

} // namespace orvanta
