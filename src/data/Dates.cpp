/*
 * Builds local dates and times from day, month and year numbers, and measures the days between
 * such moments. The free functions and ListDates share dateOfParts and hourAndMinuteOf, which is
 * why their results agree. Elapsed days go through wallClockMs, while calendarDaysUntil compares
 * bare dates. The caller passes now in, so one reading of the clock can serve a whole computation.
 */
#include "data/Dates.h"

#include "data/Clock.h"
#include "data/Numbers.h"

#include <algorithm>

#include <limits>

namespace orvanta::dates {

namespace {

// A local date and time read as if it were UTC: the wall-clock reading as a number, so that
// differences skip the hour a change of daylight-saving time adds or removes.
qint64 wallClockMs(const QDateTime& moment)
{
    const QDateTime local = moment.toLocalTime();
    return QDateTime(local.date(), local.time(), Qt::UTC).toMSecsSinceEpoch();
}

// Half the int range leaves room for the month - 1 in dateOfParts, which would overflow at the
// lowest int.
int clampToInt(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min() / 2,
                                               std::numeric_limits<int>::max() / 2));
}

} // namespace

QDateTime now(const Clock& clock)
{
    return fromMs(clock.nowMs());
}

QDateTime fromMs(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
}

namespace {

// The day of fromParts: a day beyond its month rolls on, and so on.
QDate dateOfParts(int day, int month, int year)
{
    // QDate has no year 0 and a range far beyond any stored year; keep within it.
    const int safeYear = std::clamp(year, 1, 9999);
    // Counting on from 1 January lets oversized parts roll over: 31/2/2027 is 1 February plus 30
    // days, so 3 March 2027.
    return QDate(safeYear, 1, 1).addMonths(month - 1).addDays(qint64(day) - 1);
}

QTime hourAndMinuteOf(const QDateTime& now)
{
    const QTime nowTime = now.toLocalTime().time();
    return QTime(nowTime.hour(), nowTime.minute());
}

} // namespace

QDateTime fromParts(int day, int month, int year, const QDateTime& now)
{
    return QDateTime(dateOfParts(day, month, year), hourAndMinuteOf(now));
}

QDateTime fromStored(QStringView day, QStringView month, QStringView year, const QDateTime& now)
{
    return fromParts(clampToInt(readWholeNumber(day)), clampToInt(readWholeNumber(month)),
                     clampToInt(readWholeNumber(year)), now);
}

ListDates::ListDates(const QDateTime& now) : m_time(hourAndMinuteOf(now)) {}

QDateTime ListDates::fromParts(int day, int month, int year)
{
    const QDate date = dateOfParts(day, month, year);
    // The key is the date after rolling over, so 31/2/2027 and 3/3/2027 share one entry.
    auto it = m_made.constFind(date);
    if (it == m_made.cend())
        it = m_made.insert(date, QDateTime(date, m_time));
    return it.value();
}

QDateTime ListDates::fromStored(QStringView day, QStringView month, QStringView year)
{
    return fromParts(clampToInt(readWholeNumber(day)), clampToInt(readWholeNumber(month)),
                     clampToInt(readWholeNumber(year)));
}

qint64 dayCount(const QDateTime& from, const QDateTime& to)
{
    // Integer division cuts toward zero: 36 hours give 1 and -36 hours give -1.
    return (wallClockMs(to) - wallClockMs(from)) / DayMs;
}

qint64 remainingDays(const QDateTime& end, const QDateTime& now, bool unlimited)
{
    if (unlimited || !(end > now))
        return 0;
    // The day under way counts as a whole one: an end 2 hours ahead gives 1, an end 25 hours ahead
    // gives 2.
    return 1 + dayCount(now, end);
}

QDateTime plusDays(const QDateTime& from, qint64 days)
{
    // Days are added to the date, not as blocks of 24 hours, so the time of day survives a
    // daylight-saving change.
    const QDateTime local = from.toLocalTime();
    return QDateTime(local.date().addDays(days), local.time());
}

qint64 daysSince(const QDateTime& then, const QDateTime& now)
{
    return std::max<qint64>(0, dayCount(then, now));
}

qint64 calendarDaysUntil(const QDateTime& date, const QDateTime& now)
{
    return now.toLocalTime().date().daysTo(date.toLocalTime().date());
}

QString shortDate(QDate date)
{
    return QStringLiteral("%1/%2/%3")
        .arg(date.day())
        .arg(date.month())
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString shortDate(const QDateTime& date)
{
    return shortDate(date.toLocalTime().date());
}

QString longDate(QDate date, const QLocale& locale)
{
    return locale.toString(date, QLocale::LongFormat);
}

QString longDate(const QDateTime& date, const QLocale& locale)
{
    return longDate(date.toLocalTime().date(), locale);
}

int lastListedYear(const QDateTime& now)
{
    return now.toLocalTime().date().year() + YearsAhead;
}

} // namespace orvanta::dates
