#pragma once

#include "reminders/ReminderRules.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace orvanta {
class RecordStore;
}

namespace orvanta::sync {

class WebDavClient;

// The projects' calendar kept on the server beside the app's files, so that a calendar app
// can subscribe to its address. A small step at the end of a sync, apart from the merge: the
// file is written again only when a project's dates, name or state changed since the copy
// there was written (SyncCalendar.dat remembers what it was written from), or when the
// account's server changed.
inline const QString CalendarCopyPath = QStringLiteral("Orvanta/calendar.ics");
inline const QString CalendarMarkFile = QStringLiteral("SyncCalendar.dat");

// What the copy is made from, as one hash (hex): the server's address and, for each project,
// its id, name, start and end dates, whether it is completed and whether it is unlimited.
QByteArray calendarKey(const QList<reminders::ProjectState>& projects, const QDateTime& now,
                       const QString& server);

// Writes the copy when its key changed; an empty text, or a warning for the sync's outcome
// (the sync itself has succeeded either way).
QString updateCalendarCopy(WebDavClient& dav, RecordStore& store, const QString& server);

} // namespace orvanta::sync
