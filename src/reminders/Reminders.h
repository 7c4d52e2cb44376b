#pragma once

#include "reminders/ReminderFile.h"
#include "reminders/ReminderRules.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <functional>

namespace orvanta {
class RecordStore;
}

namespace orvanta::reminders {

// How one check ended.
struct CheckOutcome {
    bool ok = false;        // false: a file could not be read or written (reason in error)
    bool due = false;       // reminders are on and today's time has come
    QList<Reminder> posted; // what was posted now
    QString error;
};

// The reminders service: the settings and the daily check on one storage directory. A check
// posts each project's reminder at most once a day; what it posted is written to
// Reminders.dat before it returns, under the store's lock, so that a second check (the app
// and the timer's `--remind`, or a restart) does not post it again.
class Reminders {
public:
    // Posts one reminder; true when the notification service took it.
    using Post = std::function<bool(const Reminder&)>;

    explicit Reminders(RecordStore& store, const QLocale& locale = QLocale());

    bool loadSettings(ReminderSettings* out, QString* error);
    // Stores the settings and keeps what was posted.
    bool saveSettings(const ReminderSettings& settings, QString* error);

    // With reminders on and now at or past the day's time: posts what the day rules give and
    // has not been posted today. A reminder whose post fails is not recorded, so the next
    // check tries it again.
    CheckOutcome check(const Post& post);

private:
    RecordStore& m_store;
    QLocale m_locale;
};

} // namespace orvanta::reminders
