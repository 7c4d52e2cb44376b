#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>

namespace orvanta {

// The device's daily timer that runs the reminder check with the app closed.
class ReminderTimer {
public:
    virtual ~ReminderTimer() = default;
    // Turns the timer on at that time of day, or off; false with the reason in error.
    virtual bool apply(bool on, QTime time, QString* error) = 0;
};

// The systemd user timer orvanta-remind.timer (installed by the package, see
// dist/systemd/): the time goes into a drop-in in the user's systemd folder, and systemctl
// --user enables or disables it.
class SystemdReminderTimer final : public ReminderTimer {
public:
    static inline const QString TimerUnit = QStringLiteral("orvanta-remind.timer");

    // Runs systemctl with the arguments; gives its exit code, its messages in output.
    using Systemctl = std::function<int(const QStringList& arguments, QString* output)>;

    // configDir: the user's configuration folder ($XDG_CONFIG_HOME).
    SystemdReminderTimer(QString configDir, Systemctl systemctl);
    // The real one: the user's configuration folder and `systemctl --user`.
    static SystemdReminderTimer forUser();

    bool apply(bool on, QTime time, QString* error) override;

    // Where the drop-in lies, and what it holds for a time of day.
    QString dropInPath() const;
    static QByteArray dropInText(QTime time);

private:
    bool run(const QStringList& arguments, QString* error);

    QString m_configDir;
    Systemctl m_systemctl;
};

} // namespace orvanta
