#pragma once

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringView>

namespace orvanta {

class Clock;

// The one home of the app's date rules: dates built from stored or chosen day/month/year,
// day counts, today + N days and the two written forms. Every screen calls these.
namespace dates {

inline constexpr qint64 DayMs = 24LL * 60 * 60 * 1000;
// The year lists of the forms run from this year to the current year + YearsAhead.
inline constexpr int FirstListedYear = 2013;
inline constexpr int YearsAhead = 10;

// "Now" as a local date and time.
QDateTime now(const Clock& clock);
// A time in milliseconds since 1970 (a Done or Note_Time value) as a local date and time.
QDateTime fromMs(qint64 ms);

// The local date at now's hour and minute (seconds and milliseconds 0) of the given day,
// month (1 to 12) and year. A day beyond its month rolls into the next month, a month beyond
// 12 into the next year; day 0 and month 0 step back the same way. Always a valid date.
QDateTime fromParts(int day, int month, int year, const QDateTime& now);
// The same from stored texts, each read as a whole number.
QDateTime fromStored(QStringView day, QStringView month, QStringView year, const QDateTime& now);

// fromParts and fromStored for the many dates of one list, all from the same now: each
// distinct date is made into a local date and time once and then handed out again (projects
// often share their dates). The results equal those of the functions above.
class ListDates {
public:
    explicit ListDates(const QDateTime& now);
    QDateTime fromParts(int day, int month, int year);
    QDateTime fromStored(QStringView day, QStringView month, QStringView year);

private:
    QTime m_time;
    QHash<QDate, QDateTime> m_made;
};

// Whole days from `from` to `to`, cut toward zero. Counted in wall-clock time, so a change
// of daylight-saving time between the two does not shift the count.
qint64 dayCount(const QDateTime& from, const QDateTime& to);
// Days left until `end`: 0 when unlimited or when `end` is not later than now, else
// 1 + the whole days from now to end.
qint64 remainingDays(const QDateTime& end, const QDateTime& now, bool unlimited);
// The same wall-clock time `days` calendar days later (earlier when negative).
QDateTime plusDays(const QDateTime& from, qint64 days);
// Whole days from a moment in the past to now ("Before N days"); 0 for a moment ahead.
qint64 daysSince(const QDateTime& then, const QDateTime& now);
// Calendar days from now's local day to date's local day: 0 on the same day, 1 for
// tomorrow, negative for a day past. Independent of the hours, so a check at any time of the
// day gives the same count.
qint64 calendarDaysUntil(const QDateTime& date, const QDateTime& now);

// "d/m/yyyy" without leading zeros.
QString shortDate(const QDateTime& date);
QString shortDate(QDate date);
// The long, locale-style form that names day, month and year.
QString longDate(const QDateTime& date, const QLocale& locale = QLocale());
QString longDate(QDate date, const QLocale& locale = QLocale());

// The last year of the forms' year lists, for today.
int lastListedYear(const QDateTime& now);

} // namespace dates
} // namespace orvanta
