#pragma once

#include "reminders/ReminderRules.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

// The projects as an iCalendar file: one all-day event per project from its start date to its
// end date (both days included), so that a calendar shows each project's window.
//   UID          "<Task_ID>@orvanta", stable across exports
//   SUMMARY      the project's name
//   DESCRIPTION  progress, time and budget as the project's card has them
//   STATUS       CONFIRMED; a completed project is marked by CATEGORIES "Completed" and its
//                completion date in the description (an event has no COMPLETED status)
//   LAST-MODIFIED the newest change the data knows of: the project's creation, its
//                completion, its tasks' last updates
// A project with unlimited time has no window and is left out.
namespace orvanta::calendar {

QByteArray calendarText(const QList<reminders::ProjectState>& projects, const QDateTime& now,
                        const QLocale& locale = QLocale());

// The same read through the store: the projects, their tasks' totals and last updates (each
// file once). False (reason in error) when a file cannot be read.
bool calendarOfStore(RecordStore& store, QByteArray* out, QString* error,
                     const QLocale& locale = QLocale());

// "Orvanta-calendar-2027-01-04.ics"; from the second try on "_2", "_3", ... before ".ics".
QString exportFileName(QDate day, int attempt);

} // namespace orvanta::calendar
