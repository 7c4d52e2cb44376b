#pragma once

#include "reminders/ReminderRules.h"

#include <QDate>
#include <QSet>
#include <QString>

namespace orvanta {
class RecordStore;
}

namespace orvanta::reminders {

// What Reminders.dat in the storage directory holds: the settings, and the projects reminded
// on the last day that reminded, so that a restart or a second check does not post again.
struct ReminderFileData {
    ReminderSettings settings;
    QDate postedDay;
    QSet<QString> posted; // Task_IDs reminded on postedDay

    friend bool operator==(const ReminderFileData&, const ReminderFileData&) = default;
};

// Rows of the row-text format: one of the settings, one per project reminded:
//   <row><Enabled==1><Time==09:00><Spans==1,3,7></row>
//   <row><Posted==17><Day==2027-01-04></row>
namespace reminderfile {

inline const QString FileName = QStringLiteral("Reminders.dat");

QString toText(const ReminderFileData& data);
// Values that are missing or unreadable fall back to the defaults (off, 09:00, "1 day").
ReminderFileData fromText(const QString& text);

// Reads the file through the store; a missing file gives the defaults. False (reason in
// error) when the file exists but cannot be read.
bool read(RecordStore& store, ReminderFileData* out, QString* error);
// Writes it as the store writes (lock, temporary file, sync, rename).
bool write(RecordStore& store, const ReminderFileData& data, QString* error);

} // namespace reminderfile
} // namespace orvanta::reminders
