#pragma once

// The home screen's tests: the application on a fixed clock, without a window, with a
// phone's screen, and the stored projects and tasks they list.

#include "ScreenTestApp.h"
#include "data/Records.h"

#include <QDateTime>

namespace orvanta::test {

// Local time (the tests run under TZ=Europe/Berlin).
inline qint64 localMs(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second)).toMSecsSinceEpoch();
}

// "Now" in these tests: Tuesday 10 March 2026, 14:30:15, before the change to summer time.
inline const qint64 FixedNow = localMs(2026, 3, 10, 14, 30, 15);

inline ProjectRecord project(const QString& id, const QString& name, const QString& start,
                             const QString& end, const QString& done = QStringLiteral("0"),
                             const QString& unlimited = QStringLiteral("false"),
                             const QString& budget = QStringLiteral("0"),
                             const QString& category = QStringLiteral("1"))
{
    const QStringList s = start.split(QLatin1Char('/'));
    const QStringList e = end.split(QLatin1Char('/'));
    return {id,         name,       category,   s.value(0), s.value(1), s.value(2),
            e.value(0), e.value(1), e.value(2), done,       unlimited,  budget};
}

inline TaskRecord task(const QString& projectId, const QString& id, const QString& progress,
                       const QString& expenses, const QString& done = QStringLiteral("0"))
{
    return {projectId,
            id,
            QStringLiteral("Task ") + id,
            QStringLiteral("0"),
            QStringLiteral("0"),
            done,
            progress,
            expenses};
}

// The application on the fixed "now", the home screen built.
struct HomeFixture : ScreenTestApp {
    HomeFixture() : ScreenTestApp({.now = FixedNow}) {}
};

} // namespace orvanta::test
