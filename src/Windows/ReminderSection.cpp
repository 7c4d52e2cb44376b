/*
 * Loads the reminder settings, shows their state and stores each change. The setters change a copy
 * and pass it to keep(), which takes it over only once it is stored, so a failed save leaves the
 * former settings in force. initApp() has to load the settings first, because keep() refuses until
 * that has succeeded.
 */
#include "Windows/ReminderSection.h"

#include "AppServices.h"
#include "platform/ReminderTimer.h"
#include "reminders/Reminders.h"
#include "views/StatusForms.h"

#include <algorithm>

namespace orvanta {

ReminderSection::ReminderSection(QObject* parent) : AppPart(parent) {}

void ReminderSection::attached()
{
    connect(&stage(), &Stage::stageChanged, this, &ReminderSection::sizesChanged);
    // Until now spinnerMaxSize() gave 0, so the view has to read it again.
    emit sizesChanged();
}

int ReminderSection::spinnerMaxSize() const
{
    return isAttached() ? static_cast<int>(stage().stageHeight() / 10) : 0;
}

QStringList ReminderSection::hours() const
{
    QStringList list;
    // Two digits each, "00" to "23", so the position in the list is the hour itself, as pickHour()
    // expects.
    for (int hour = 0; hour < 24; ++hour)
        list.append(QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')));
    return list;
}

QStringList ReminderSection::minutes() const
{
    QStringList list;
    // Twelve entries, "00" to "55"; position 7 stands for minute 35.
    for (int minute = 0; minute < 60; minute += MinuteStep)
        list.append(QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')));
    return list;
}

void ReminderSection::initApp()
{
    QString error;
    reminders::ReminderSettings loaded;
    m_editable = reminders::Reminders(store()).loadSettings(&loaded, &error);
    // After a failed load the controls show default settings, not a partly filled result.
    m_settings = m_editable ? loaded : reminders::ReminderSettings();
    if (m_editable) {
        showState();
    } else {
        m_statusText = error;
        m_statusColor = status::Refused;
    }
    emit changed();
}

void ReminderSection::showState()
{
    m_statusText = m_settings.enabled ? tr("Reminders are on: every day at %1")
                                            .arg(m_settings.time.toString(QStringLiteral("HH:mm")))
                                      : tr("Reminders are off");
    m_statusColor = status::Success;
    if (!m_settings.enabled)
        m_statusColor = status::Plain;
}

void ReminderSection::keep(reminders::ReminderSettings next, bool timerToo)
{
    // A file that could not be read is never written over.
    if (!m_editable)
        return;
    QString error;
    // The file comes first: if saving fails, neither the settings in memory nor the device's timer
    // change.
    if (!reminders::Reminders(store()).saveSettings(next, &error)) {
        m_statusText = error;
        m_statusColor = status::Refused;
        emit changed();
        return;
    }
    m_settings = next;
    showState();
    ReminderTimer* timer = platform().reminderTimer();
    // A failing timer does not undo the save: the settings stay stored and the error replaces the
    // status text. A null timer is passed over.
    if (timerToo && timer && !timer->apply(next.enabled, next.time, &error)) {
        m_statusText = error;
        m_statusColor = status::Refused;
    }
    emit changed();
}

void ReminderSection::setRemindersOn(bool on)
{
    if (on == m_settings.enabled) {
        // Sent although nothing changed, so that a control which moved on its own reads the real
        // state again.
        emit changed();
        return;
    }
    reminders::ReminderSettings next = m_settings;
    next.enabled = on;
    keep(next, true);
}

void ReminderSection::pickHour(int index)
{
    if (index < 0 || index > 23 || index == m_settings.time.hour())
        return;
    reminders::ReminderSettings next = m_settings;
    next.time = QTime(index, m_settings.time.minute());
    // While reminders are off a new time is only stored; turning them on later hands it to the
    // timer.
    keep(next, next.enabled);
}

void ReminderSection::pickMinute(int index)
{
    const int minute = index * MinuteStep;
    // Position 11 gives minute 55, and 12 would give 60, so it is refused.
    if (index < 0 || minute > 59 || minute == m_settings.time.minute())
        return;
    reminders::ReminderSettings next = m_settings;
    next.time = QTime(m_settings.time.hour(), minute);
    keep(next, next.enabled);
}

void ReminderSection::setSpan(int days, bool on)
{
    if (days != reminders::SpanDay && days != reminders::SpanThreeDays &&
        days != reminders::SpanWeek)
        return;
    // Going on only when the state differs keeps a span from being listed twice.
    if (m_settings.spans.contains(days) == on) {
        emit changed();
        return;
    }
    reminders::ReminderSettings next = m_settings;
    if (on)
        next.spans.append(days);
    else
        next.spans.removeAll(days);
    // Sorted, so the stored order does not depend on the order of the taps: 7 and then 1 gives 1,
    // 7.
    std::sort(next.spans.begin(), next.spans.end());
    // The timer is given only the on/off state and the time, so a new span does not concern it.
    keep(next, false);
}

} // namespace orvanta
