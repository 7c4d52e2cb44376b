/*
 * Runs the reminder check and keeps its settings. Settings and posted IDs share one file that is
 * written whole, so saveSettings and check each read, change and write it inside a single
 * runLocked call. The check calls the caller's post function while that lock is held.
 */
#include "reminders/Reminders.h"

#include "data/Dates.h"
#include "data/RecordStore.h"

namespace orvanta::reminders {

Reminders::Reminders(RecordStore& store, const QLocale& locale) : m_store(store), m_locale(locale)
{
}

bool Reminders::loadSettings(ReminderSettings* out, QString* error)
{
    // Read into a local first, so a failed read leaves *out as it was.
    ReminderFileData data;
    if (!reminderfile::read(m_store, &data, error))
        return false;
    *out = data.settings;
    return true;
}

bool Reminders::saveSettings(const ReminderSettings& settings, QString* error)
{
    bool ok = false;
    const bool locked = m_store.runLocked([&] {
        ReminderFileData data;
        if (!reminderfile::read(m_store, &data, error))
            return;
        data.settings = settings;
        ok = reminderfile::write(m_store, data, error);
    });
    // Without the lock the lambda set no reason, so it comes from the store; otherwise read or
    // write gave it.
    if (!locked)
        *error = m_store.lastError();
    return locked && ok;
}

CheckOutcome Reminders::check(const Post& post)
{
    CheckOutcome outcome;
    const bool locked = m_store.runLocked([&] {
        ReminderFileData data;
        if (!reminderfile::read(m_store, &data, &outcome.error))
            return;
        const QDateTime now = dates::now(m_store.clock());
        // Only the time of day counts: with 09:00 set, 08:59 is not due and 23:00 still is.
        outcome.due = data.settings.enabled && now.time() >= data.settings.time;
        if (!outcome.due) {
            outcome.ok = true;
            return;
        }
        QList<ProjectState> projects;
        if (!readProjectStates(m_store, &projects, &outcome.error))
            return;
        const QDate today = now.date();
        if (data.postedDay != today) {
            data.postedDay = today;
            data.posted.clear();
        }
        const QList<Reminder> due =
            dueReminders(projects, now, data.settings.spans, data.posted, m_locale);
        for (const Reminder& reminder : due) {
            if (!post(reminder))
                continue;
            data.posted.insert(reminder.projectId);
            outcome.posted.append(reminder);
        }
        // With nothing posted the file stays unwritten; a new day's cleared list is then lost, and
        // the next check clears it again.
        if (outcome.posted.isEmpty()) {
            outcome.ok = true;
            return;
        }
        outcome.ok = reminderfile::write(m_store, data, &outcome.error);
    });
    if (!locked)
        outcome.error = m_store.lastError();
    return outcome;
}

} // namespace orvanta::reminders
