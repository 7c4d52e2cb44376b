#pragma once

#include "reminders/ReminderRules.h"
#include "views/AppPart.h"

#include <QStringList>

namespace orvanta {

// The section of the settings' Reminders page: reminders on or off, the time of day, and
// how long before a project's end to remind ("1 day", "3 days", "1 week", any of them).
// Every change is stored at once in Reminders.dat; turning on or off and a new time also set
// the device's daily timer. A file that could not be read leaves every control refused.
class ReminderSection : public orvanta::AppPart {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int SpinnerMaxSize READ spinnerMaxSize NOTIFY sizesChanged)
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
    Q_PROPERTY(bool remindersOn READ remindersOn NOTIFY changed)
    Q_PROPERTY(QStringList hours READ hours CONSTANT)
    Q_PROPERTY(QStringList minutes READ minutes CONSTANT)
    Q_PROPERTY(int hourIndex READ hourIndex NOTIFY changed)
    Q_PROPERTY(int minuteIndex READ minuteIndex NOTIFY changed)
    Q_PROPERTY(bool spanDay READ spanDay NOTIFY changed)
    Q_PROPERTY(bool spanThreeDays READ spanThreeDays NOTIFY changed)
    Q_PROPERTY(bool spanWeek READ spanWeek NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString statusColor READ statusColor NOTIFY changed)

public:
    // The minutes list steps by this much.
    static constexpr int MinuteStep = 5;

    explicit ReminderSection(QObject* parent = nullptr);

    int spinnerMaxSize() const;
    bool editable() const { return m_editable; }
    bool remindersOn() const { return m_settings.enabled; }
    QStringList hours() const;
    QStringList minutes() const;
    int hourIndex() const { return m_settings.time.hour(); }
    int minuteIndex() const { return m_settings.time.minute() / MinuteStep; }
    bool spanDay() const { return m_settings.spans.contains(reminders::SpanDay); }
    bool spanThreeDays() const { return m_settings.spans.contains(reminders::SpanThreeDays); }
    bool spanWeek() const { return m_settings.spans.contains(reminders::SpanWeek); }
    QString statusText() const { return m_statusText; }
    QString statusColor() const { return m_statusColor; }
    const reminders::ReminderSettings& settings() const { return m_settings; }

    Q_INVOKABLE void initApp();
    Q_INVOKABLE void setRemindersOn(bool on);
    Q_INVOKABLE void pickHour(int index);
    Q_INVOKABLE void pickMinute(int index);
    // days: 1, 3 or 7.
    Q_INVOKABLE void setSpan(int days, bool on);

signals:
    void sizesChanged();
    void changed();

protected:
    void attached() override;

private:
    // Stores next in place of the settings; with timerToo also sets the timer.
    void keep(reminders::ReminderSettings next, bool timerToo);
    void showState();

    reminders::ReminderSettings m_settings;
    bool m_editable = false;
    QString m_statusText;
    QString m_statusColor;
};

} // namespace orvanta
