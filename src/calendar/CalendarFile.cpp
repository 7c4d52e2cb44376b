/*
 * Turns projects into iCalendar text, one all-day event for each project that is not unlimited and
 * has an id. calendarOfStore reads the project states and takes the time from the store's clock,
 * then calendarText builds a libical component tree and serialises it, with descriptionOf and
 * lastChangeOf deriving fields. The same now serves the stamp, the day counts and the limit on
 * change times, so one export agrees with itself.
 */
#include "calendar/CalendarFile.h"

#include "data/Dates.h"
#include "data/Numbers.h"
#include "data/RecordStore.h"
#include "views/StatusForms.h"

#include <QCoreApplication>
#include <QStringList>

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace orvanta::calendar {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("orvanta::calendar", text);
}

// icaltime_null_date already marks the value as a date without a time, so the event days carry no
// hour or time zone.
icaltimetype dateOf(QDate day)
{
    icaltimetype date = icaltime_null_date();
    date.year = day.year();
    date.month = day.month();
    date.day = day.day();
    return date;
}

icaltimetype utcOf(qint64 ms)
{
    // The division drops the milliseconds, as iCalendar times hold whole seconds: 1999 ms becomes
    // second 1.
    return icaltime_from_timet_with_zone(static_cast<time_t>(ms / 1000), 0,
                                         icaltimezone_get_utc_timezone());
}

QString descriptionOf(const reminders::ProjectState& project, QDate start, QDate end,
                      const QDateTime& now, const QLocale& locale)
{
    QStringList lines;
    lines << tr("Progress: %1 %")
                 .arg(averageProgress(project.totals.taskCount, project.totals.progressSum));
    // The card's day counts: from the dates at now's hour and minute.
    const QDateTime startTime = dates::fromParts(start.day(), start.month(), start.year(), now);
    const QDateTime endTime = dates::fromParts(end.day(), end.month(), end.year(), now);
    // Used days are total minus remaining, kept within 0 and total: 10 in total with 12 remaining
    // gives -2, shown as 0/10. std::clamp needs a total of at least 0, so end must not come before
    // start, which calendarText sees to.
    const qint64 total = dates::dayCount(startTime, endTime);
    const qint64 remaining = dates::remainingDays(endTime, now, false);
    // A project that has not begun has used none of its days yet.
    lines << tr("Time: %1/%2 Days").arg(std::clamp<qint64>(total - remaining, 0, total)).arg(total);
    const qint64 budget = readWholeNumber(project.record.Budget);
    // Without a positive budget the whole line is left out, the amount spent included.
    if (budget > 0)
        lines << tr("Budget: %1, spent %2")
                     .arg(status::currencyText(budget, locale),
                          status::currencyText(project.totals.expensesSum, locale));
    const qint64 doneMs = readWholeNumber(project.record.Done);
    if (doneMs > 0)
        lines << tr("Completed on %1").arg(dates::longDate(dates::fromMs(doneMs), locale));
    return lines.join(u'\n');
}

// The newest moment the data knows the project changed, not after now; 0 when none. A
// Task_ID is the moment of its creation when the app made it; an id before the app's first
// year is none.
qint64 lastChangeOf(const reminders::ProjectState& project, qint64 nowMs)
{
    static const qint64 firstMoment =
        QDateTime(QDate(dates::FirstListedYear, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    qint64 last = 0;
    for (const qint64 moment : {readWholeNumber(project.record.Task_ID),
                                readWholeNumber(project.record.Done), project.lastTaskUpdate}) {
        // A moment out of range is skipped, not moved to the limit: when Done lies after now, the
        // newest of the other two counts.
        if (moment >= firstMoment && moment <= nowMs)
            last = std::max(last, moment);
    }
    return last;
}

// Freeing the calendar also frees the properties and events added to it.
struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};

} // namespace

QByteArray calendarText(const QList<reminders::ProjectState>& projects, const QDateTime& now,
                        const QLocale& locale)
{
    const std::unique_ptr<icalcomponent, ComponentFree> calendar(
        icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Orvanta//Orvanta//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    const qint64 nowMs = now.toMSecsSinceEpoch();

    for (const reminders::ProjectState& project : projects) {
        const ProjectRecord& record = project.record;
        // Only the exact text "true" makes a project unlimited. Projects without an id would all
        // share the UID "@orvanta".
        if (record.Unlimited == u"true" || record.Task_ID.isEmpty())
            continue;
        const QDate start =
            dates::fromStored(record.Start_Day, record.Start_Month, record.Start_Year, now).date();
        // An end before the start (damaged data) gives a one-day window.
        const QDate end = std::max(
            start,
            dates::fromStored(record.End_Day, record.End_Month, record.End_Year, now).date());

        // The event has no owner until it is added to the calendar at the end of the loop; leaving
        // the iteration before that would leak it.
        icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        // Built from the id alone, so a renamed or moved project keeps its UID in the next export.
        const QByteArray uid = (record.Task_ID + QStringLiteral("@orvanta")).toUtf8();
        icalcomponent_add_property(event, icalproperty_new_uid(uid.constData()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(utcOf(nowMs)));
        // A project from 3 to 5 March gets 3 March here and 6 March as its end; a one-day project
        // on 3 March ends on 4 March.
        icalcomponent_add_property(event, icalproperty_new_dtstart(dateOf(start)));
        // An all-day event ends at the start of the day after its last day.
        icalcomponent_add_property(event, icalproperty_new_dtend(dateOf(end.addDays(1))));
        icalcomponent_add_property(event,
                                   icalproperty_new_summary(record.Task_Name.toUtf8().constData()));
        const QByteArray description = descriptionOf(project, start, end, now, locale).toUtf8();
        icalcomponent_add_property(event, icalproperty_new_description(description.constData()));
        icalcomponent_add_property(event, icalproperty_new_status(ICAL_STATUS_CONFIRMED));
        // iCalendar has no completed status for events, only for to-dos, so a category carries it.
        if (readWholeNumber(record.Done) > 0)
            icalcomponent_add_property(event, icalproperty_new_categories("Completed"));
        // Transparent events leave their days free in busy-time searches.
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        if (const qint64 changed = lastChangeOf(project, nowMs); changed > 0)
            icalcomponent_add_property(event, icalproperty_new_lastmodified(utcOf(changed)));
        icalcomponent_add_component(calendar.get(), event);
    }
    // The _r variant returns a buffer the caller must free, so the bytes are copied first.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    QByteArray bytes(text);
    std::free(text);
    return bytes;
}

bool calendarOfStore(RecordStore& store, QByteArray* out, QString* error, const QLocale& locale)
{
    QList<reminders::ProjectState> projects;
    // On failure *out keeps what it held.
    if (!reminders::readProjectStates(store, &projects, error))
        return false;
    *out = calendarText(projects, dates::now(store.clock()), locale);
    return true;
}

QString exportFileName(QDate day, int attempt)
{
    // The first repeat is numbered 2: attempt 0 on 5 March 2024 gives
    // Orvanta-calendar-2024-03-05.ics, attempt 1 gives Orvanta-calendar-2024-03-05_2.ics.
    const QString suffix =
        attempt > 0 ? QStringLiteral("_") + QString::number(attempt + 1) : QString();
    return QStringLiteral("Orvanta-calendar-") + day.toString(Qt::ISODate) + suffix +
           QStringLiteral(".ics");
}

} // namespace orvanta::calendar
