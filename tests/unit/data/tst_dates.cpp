// The date rules every screen shares: roll-over, day counts, today + N and the written forms.
// Runs under TZ=Europe/Berlin (set by the test list), which has summer time.
#include "data/Clock.h"
#include "data/Dates.h"
#include "data/Numbers.h"

#include <array>

#include <QTest>

using namespace orvanta;

namespace {
// Reads a stored text with the number rule and narrows it to int, the type fromParts takes. The
// short texts of this test stay far inside int's range.
int asNumber(QStringView text)
{
    return int(readWholeNumber(text));
}

// Whether the moment ms shows date's wall-clock reading in local time.
bool showsWallClock(qint64 ms, const QDateTime& date)
{
    // Compares date and time of day but not the offset, so two moments an hour apart can both
    // match on the night the clocks go back.
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
    return moment.date() == date.date() && moment.time() == date.time();
}

bool passedTwice(const QDateTime& date)
{
    // In Berlin 02:30 on 25 October 2026 is both 00:30 and 01:30 UTC. A QDateTime may hold either
    // one, so the same reading is looked for an hour later and an hour earlier.
    constexpr qint64 HourMs = 60 * 60 * 1000;
    return showsWallClock(date.toMSecsSinceEpoch() + HourMs, date) ||
           showsWallClock(date.toMSecsSinceEpoch() - HourMs, date);
}

// The default hour is noon, which keeps tests that count days away from midnight and from the
// hours a clock change moves.
QDateTime local(int y, int m, int d, int h = 12, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}
} // namespace

class TestDates : public QObject {
    Q_OBJECT
private slots:
    void fromPartsRollsOver_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("plain") << 15 << 1 << 2026 << QDate(2026, 1, 15);
        QTest::newRow("31 of a 30-day month") << 31 << 4 << 2026 << QDate(2026, 5, 1);
        QTest::newRow("31 Feb, not leap") << 31 << 2 << 2014 << QDate(2014, 3, 3);
        QTest::newRow("31 Feb, leap") << 31 << 2 << 2016 << QDate(2016, 3, 2);
        QTest::newRow("month 13") << 1 << 13 << 2026 << QDate(2027, 1, 1);
        // Month 0 is the month before January, December 2025, and day 0 is the day before its
        // first, so the result is 30 November 2025.
        QTest::newRow("placeholders step back") << 0 << 0 << 2026 << QDate(2025, 11, 30);
        QTest::newRow("no year") << 1 << 1 << 0 << QDate(1, 1, 1);
    }
    void fromPartsRollsOver()
    {
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QDate, expected);
        const QDateTime now = local(2026, 12, 23, 9, 41, 17, 250);
        const QDateTime built = dates::fromParts(day, month, year, now);
        QCOMPARE(built.date(), expected);
        // The hour and minute come from now, while its 17.250 seconds are cut. The remaining-days
        // test depends on that cut.
        QCOMPARE(built.time(), QTime(9, 41));
    }

    void listDatesEqualSingleDates_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::newRow("winter") << local(2026, 1, 10, 9, 41, 17, 250);
        // Hours that the two days of change skip or pass twice in Berlin.
        QTest::newRow("hour of the spring gap") << local(2026, 3, 28, 2, 30);
        // Built from 00:30 UTC, so the moment is the first 02:30 of that night; an hour later the
        // clock shows 02:30 again.
        QTest::newRow("hour passed twice in autumn")
            << QDateTime::fromMSecsSinceEpoch(
                   QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC).toMSecsSinceEpoch())
                   .toLocalTime();
        QTest::newRow("midnight") << local(2026, 7, 1, 0, 0);
    }
    void listDatesEqualSingleDates()
    {
        QFETCH(QDateTime, now);
        // Holds the change days of 2026 and 2027, repeated dates, and one day written two ways: 30
        // February 2026 rolls over to 2 March 2026, since that February has 28 days.
        const QList<std::array<QStringView, 3>> stored = {
            {u"29", u"3", u"2026"},   {u"25", u"10", u"2026"}, {u"31", u"2", u"2014"},
            {u"28", u"3", u"2027"},   {u"31", u"10", u"2027"}, {u"0", u"0", u"2026"},
            {u"", u"Month", u"Year"}, {u"29", u"3", u"2026"},  {u"1", u"4", u"2026"},
            {u"25", u"10", u"2026"},  {u"30", u"2", u"2026"},  {u"2", u"3", u"2026"}};
        // One list serves both rounds, so the second round asks for dates the list has already
        // given and must get the same answers.
        dates::ListDates list(now);
        for (int round = 0; round < 2; ++round) {
            for (const auto& [day, month, year] : stored) {
                const QDateTime single = dates::fromStored(day, month, year, now);
                const QDateTime listed = list.fromStored(day, month, year);
                QCOMPARE(listed.date(), single.date());
                QCOMPARE(listed.time(), single.time());
                // An hour passed twice reads as either of its moments, for a single conversion
                // too (the system's choice); every other wall-clock time is one moment.
                if (passedTwice(single)) {
                    QVERIFY(showsWallClock(listed.toMSecsSinceEpoch(), single));
                } else {
                    // Equal QDateTime values may still differ in offset, so the moment and the
                    // offset are compared as well.
                    QCOMPARE(listed, single);
                    QCOMPARE(listed.toMSecsSinceEpoch(), single.toMSecsSinceEpoch());
                    QCOMPARE(listed.offsetFromUtc(), single.offsetFromUtc());
                }
                QCOMPARE(list.fromParts(asNumber(day), asNumber(month), asNumber(year)), listed);
            }
        }
    }

    void storedTextsReadAsNumbers()
    {
        const QDateTime now = local(2026, 12, 23, 9, 41);
        QCOMPARE(dates::fromStored(u"31", u"2", u"2014", now).date(), QDate(2014, 3, 3));
        // A fraction is cut, not rounded, and blanks around a number are ignored: 3.9 reads as 3
        // and a padded 4 as 4.
        QCOMPARE(dates::fromStored(u"3.9", u" 4 ", u"2026", now).date(), QDate(2026, 4, 3));
        QVERIFY(dates::fromStored(u"", u"Month", u"Year", now).isValid());
    }

    void dayCounts_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<qint64>("days");
        QTest::newRow("1 to 31 January") << local(2026, 1, 1) << local(2026, 1, 31) << qint64(30);
        QTest::newRow("same day") << local(2026, 1, 1) << local(2026, 1, 1, 23, 59) << qint64(0);
        // From noon on the 10th back to 18:00 on the 8th is 42 hours, or -1.75 days. Cutting
        // toward zero gives -1 where rounding down would give -2.
        QTest::newRow("backwards cut toward zero")
            << local(2026, 1, 10, 12) << local(2026, 1, 8, 18) << qint64(-1);
        // Berlin moves its clocks forward on 29 March and back on 25 October 2026.
        QTest::newRow("across spring change")
            << local(2026, 3, 28) << local(2026, 3, 30) << qint64(2);
        // Noon to noon is 49 elapsed hours here and 47 across the spring change. Dividing 47 by 24
        // would cut to 1, so the count has to follow the wall clock.
        QTest::newRow("across autumn change")
            << local(2026, 10, 24) << local(2026, 10, 26) << qint64(2);
    }
    void dayCounts()
    {
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(qint64, days);
        QCOMPARE(dates::dayCount(from, to), days);
    }

    void remainingDays()
    {
        const QDateTime now = local(2026, 12, 23, 9, 41, 17, 250);
        const auto end = [&](int y, int m, int d) { return dates::fromParts(d, m, y, now); };
        QCOMPARE(dates::remainingDays(end(2026, 12, 23), now, false), 0); // today: not later
        // The end is 24 December 09:41:00, a little under one day ahead because now has 17 seconds
        // more. The expected values fit whole days ahead plus one for an end that is later than
        // now.
        QCOMPARE(dates::remainingDays(end(2026, 12, 24), now, false), 1);
        QCOMPARE(dates::remainingDays(end(2027, 1, 22), now, false), 30);
        QCOMPARE(dates::remainingDays(end(2027, 1, 22), now, true), 0);
        QCOMPARE(dates::remainingDays(end(2026, 12, 1), now, false), 0);
        // Exactly on a whole minute, tomorrow's end lies a full day ahead, and today's end is
        // now: not later, so no day is left.
        const QDateTime onMinute = local(2026, 12, 23, 9, 41);
        QCOMPARE(dates::remainingDays(dates::fromParts(24, 12, 2026, onMinute), onMinute, false),
                 2);
        QCOMPARE(dates::remainingDays(dates::fromParts(23, 12, 2026, onMinute), onMinute, false),
                 0);
        // Across the autumn change the count stays the calendar count.
        const QDateTime october = local(2026, 10, 20, 9, 41, 5);
        // By the wall clock the end is five seconds short of ten days, so 9 whole days plus one
        // give 10. Elapsed time holds an extra hour and would give 11.
        QCOMPARE(dates::remainingDays(dates::fromParts(30, 10, 2026, october), october, false), 10);
    }

    void plusDaysKeepsWallClock()
    {
        QCOMPARE(dates::plusDays(local(2026, 12, 10, 8, 30), 30), local(2027, 1, 9, 8, 30));
        // Adding 48 elapsed hours across the spring change would land on 13:00, so days are added
        // on the calendar.
        QCOMPARE(dates::plusDays(local(2026, 3, 28, 12), 2), local(2026, 3, 30, 12));
        QCOMPARE(dates::plusDays(local(2026, 1, 15), 30).date(), QDate(2026, 2, 14));
        QCOMPARE(dates::daysSince(local(2026, 12, 1), local(2026, 12, 23)), 22);
        // A start that lies in the future counts as 0 days, not as -1.
        QCOMPARE(dates::daysSince(local(2026, 12, 24), local(2026, 12, 23)), 0);
    }

    void writtenForms()
    {
        QCOMPARE(dates::shortDate(local(2026, 3, 5)), QStringLiteral("5/3/2026"));
        QCOMPARE(dates::shortDate(QDate(2027, 12, 31)), QStringLiteral("31/12/2027"));
        // Only the parts are checked, because their order and punctuation come from Qt's locale
        // data.
        const QString longForm = dates::longDate(local(2026, 3, 5), QLocale(QLocale::English));
        QVERIFY2(longForm.contains(u"March") && longForm.contains(u"2026") &&
                     longForm.contains(u"5"),
                 qPrintable(longForm));
    }

    void clockAndYearList()
    {
        const Clock clock(QDateTime(QDate(2026, 12, 23), QTime(10, 0)).toMSecsSinceEpoch());
        QCOMPARE(dates::now(clock), local(2026, 12, 23, 10, 0));
        QCOMPARE(dates::lastListedYear(dates::now(clock)), 2036);
        QCOMPARE(dates::fromMs(dates::now(clock).toMSecsSinceEpoch()), local(2026, 12, 23, 10));
    }
};

QTEST_APPLESS_MAIN(TestDates)
#include "tst_dates.moc"
