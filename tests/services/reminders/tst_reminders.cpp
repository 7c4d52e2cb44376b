// The reminders' day rules, their texts, the file Reminders.dat and the daily check, with
// "now" fixed at 2027-01-04 10:30 in Berlin (TZ set by the test list).
#include "data/Clock.h"
#include "data/RecordStore.h"
#include "reminders/ReminderFile.h"
#include "reminders/ReminderRules.h"
#include "reminders/Reminders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace orvanta;
using namespace orvanta::reminders;

namespace {

// Passed explicitly to the code under test, so that expected texts such as "$200" do not depend on
// the locale of the machine.
const QLocale English(QLocale::English, QLocale::UnitedStates);

// A QDateTime built without a zone is in local time, so the milliseconds depend on the TZ the test
// list sets.
qint64 msAt(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min)).toMSecsSinceEpoch();
}

QDateTime fixedNow()
{
    return QDateTime(QDate(2027, 1, 4), QTime(10, 30, 15));
}

// The record is filled by position, so these values must keep the field order of ProjectRecord.
// The start is fixed at 1/12/2026, and the end date is split into day, month and year strings
// without leading zeros. The defaults leave the project open, limited and without a budget, which
// keeps the budget part out of the reminder's body.
ProjectRecord projectEnding(const QString& id, const QString& name, QDate end,
                            const QString& budget = QStringLiteral("0"))
{
    return {id,
            name,
            QStringLiteral("1"),
            QStringLiteral("1"),
            QStringLiteral("12"),
            QStringLiteral("2026"),
            QString::number(end.day()),
            QString::number(end.month()),
            QString::number(end.year()),
            QStringLiteral("0"),
            QStringLiteral("false"),
            budget};
}

// Being done is a matter of the completion time alone: "0" means open, whatever the progress. A
// task can thus be done at 60 % and still add just 60 to the project's average.
TaskRecord task(const QString& project, const QString& id, int progress, qint64 expenses,
                bool done = false)
{
    return {project,
            id,
            QStringLiteral("Task ") + id,
            QStringLiteral("1"),
            QStringLiteral("1767000000000"),
            done ? QStringLiteral("1767000000000") : QStringLiteral("0"),
            QString::number(progress),
            QString::number(expenses)};
}

} // namespace

// The slots up to olderPostsAreForgotten call the day rules and the file's text functions directly
// on values built in memory. The last two go through Reminders and a RecordStore on real files.
// Each slot ending in _data supplies the rows for the test of the same name.
class TestReminders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The counted texts, such as "1 open task" and "2 open tasks", need the plural forms of
        // this catalogue. The translator is a member because it has to stay alive for as long as
        // it is installed.
        QVERIFY(m_plurals.load(QStringLiteral(PLURALS_QM)));
        QCoreApplication::installTranslator(&m_plurals);
    }

    // The day rules, one row per case. Garden has three tasks (20, 40 and 60 %: 40 % done),
    // one of them completed, so two are open.
    void dayRules_data()
    {
        QTest::addColumn<int>("endInDays");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("unlimited");
        QTest::addColumn<QString>("budget");
        QTest::addColumn<bool>("withOpenTasks");
        // The days before the end on which the user wants a reminder.
        QTest::addColumn<QList<int>>("spans");
        QTest::addColumn<bool>("postedToday");
        QTest::addColumn<QString>("summary"); // empty: no reminder
        QTest::addColumn<QString>("body");

        const QList<int> all = {1, 3, 7};
        const QList<int> dayOnly = {1};
        const QString open = QStringLiteral("0");
        const QString no = QStringLiteral("false");
        QTest::newRow("ends today")
            << 0 << open << no << "0" << true << dayOnly << false << "Garden ends today"
            << "40 % done";
        // The last day itself reminds whatever spans are chosen, even with an empty list.
        QTest::newRow("ends today, even without spans")
            << 0 << open << no << "0" << true << QList<int>() << false << "Garden ends today"
            << "40 % done";
        // The tasks have cost 300 of the 500, so 200 is left.
        QTest::newRow("ends tomorrow, with budget")
            << 1 << open << no << "500" << true << all << false << "Garden ends tomorrow"
            << "40 % done, $200 of the budget left";
        QTest::newRow("ends in 3 days")
            << 3 << open << no << "0" << true << all << false << "Garden ends in 3 days"
            << "40 % done";
        // Here 250 - 300 gives -50, which the text shows as a positive amount over the budget.
        QTest::newRow("ends in a week, over budget")
            << 7 << open << no << "250" << true << all << false << "Garden ends in 7 days"
            << "40 % done, budget over by $50";
        QTest::newRow("ends in 3 days, span not chosen")
            << 3 << open << no << "0" << true << dayOnly << false << ""
            << "";
        // A span has to match exactly and is no upper limit: 2 days lies below both 3 and 7 and
        // still gives nothing.
        QTest::newRow("ends in 2 days, between spans")
            << 2 << open << no << "0" << true << all << false << ""
            << "";
        QTest::newRow("ends in 8 days, beyond spans")
            << 8 << open << no << "0" << true << all << false << ""
            << "";
        // After the end the spans play no part: only 1 is chosen here, yet a project 2 days over
        // reminds because tasks are still open.
        QTest::newRow("ran out with open tasks")
            << -2 << open << no << "0" << true << dayOnly << false
            << "Garden ended 2 days ago with 2 open tasks"
            << "40 % done";
        // One day takes the singular form, while the count of tasks keeps its own plural.
        QTest::newRow("ran out yesterday") << -1 << open << no << "0" << true << dayOnly << false
                                           << "Garden ended 1 day ago with 2 open tasks"
                                           << "40 % done";
        // With no open task left, a project past its end stays silent although it was never marked
        // completed.
        QTest::newRow("ran out, every task done")
            << -2 << open << no << "0" << false << dayOnly << false << ""
            << "";
        // An unlimited project ignores its stored end date, even though 1 day is among the chosen
        // spans.
        QTest::newRow("unlimited") << 1 << open << "true"
                                   << "0" << true << all << false << ""
                                   << "";
        QTest::newRow("unlimited, ran out") << -3 << open << "true"
                                            << "0" << true << all << false << ""
                                            << "";
        // Any completion time other than "0" closes the project. This row would otherwise remind,
        // as its end is 1 day off.
        QTest::newRow("completed")
            << 1 << "1767225600000" << no << "0" << true << all << false << ""
            << "";
        QTest::newRow("completed, ran out")
            << -2 << "1767225600000" << no << "0" << true << all << false << ""
            << "";
        // The caller tells the rule what was already posted today. That silences both the
        // reminders ahead of the end and, in the next row, the overdue ones.
        QTest::newRow("already posted today") << 1 << open << no << "0" << true << all << true << ""
                                              << "";
        QTest::newRow("already posted today, ran out")
            << -2 << open << no << "0" << true << all << true << ""
            << "";
    }
    void dayRules()
    {
        QFETCH(int, endInDays);
        QFETCH(QString, done);
        QFETCH(QString, unlimited);
        QFETCH(QString, budget);
        QFETCH(bool, withOpenTasks);
        QFETCH(QList<int>, spans);
        QFETCH(bool, postedToday);
        QFETCH(QString, summary);
        QFETCH(QString, body);

        ProjectState project;
        project.record = projectEnding(QStringLiteral("17"), QStringLiteral("Garden"),
                                       fixedNow().date().addDays(endInDays), budget);
        project.record.Done = done;
        project.record.Unlimited = unlimited;
        // Three tasks, a progress sum of 120 and expenses of 300: 120 / 3 gives the 40 % of the
        // texts, and the budget rows subtract the 300.
        project.totals = {3, 120, 300};
        // Set apart from the totals, so the rows can vary the open tasks without changing the
        // progress.
        project.openTasks = withOpenTasks ? 2 : 0;

        // The same answer at any hour of the day, also just after midnight and late at night.
        for (const QTime time : {QTime(0, 0, 1), QTime(10, 30, 15), QTime(23, 59, 59)}) {
            const QDateTime now(fixedNow().date(), time);
            const auto reminder = reminderFor(project, now, spans, postedToday, English);
            // An empty summary in the row stands for no reminder at all, so presence is compared
            // before any content.
            QCOMPARE(reminder.has_value(), !summary.isEmpty());
            if (!reminder)
                continue;
            QCOMPARE(reminder->projectId, QStringLiteral("17"));
            QCOMPARE(reminder->summary, summary);
            QCOMPARE(reminder->body, body);
            QCOMPARE(reminder->progress, 40);
        }
    }

    // Summer time changes within the span do not shift the count of days.
    void daysAcrossSummerTime()
    {
        ProjectState project;
        project.record = projectEnding("5", "Roof", QDate(2027, 3, 31));
        // The clocks go forward on this day, so midnight on the 28th to midnight on the 31st lasts
        // only 71 hours. Dividing elapsed time by 24 hours would count 2 whole days and miss the 3
        // day span; counting calendar dates gives 3.
        const QDateTime now(QDate(2027, 3, 28), QTime(9, 0));
        const auto reminder = reminderFor(project, now, {3}, false, English);
        QVERIFY(reminder.has_value());
        QCOMPARE(reminder->summary, QStringLiteral("Roof ends in 3 days"));
    }

    // Names are put in as they are, whatever they hold.
    void namesAreTakenAsTheyAre()
    {
        ProjectState project;
        // The name holds placeholders, markup and a character outside the 16-bit range. A text
        // built by substituting into the name again would replace its %1 or %n, and escaping would
        // change the tags and the ampersand.
        const QString name = QStringLiteral("50 % off %1 & <b>%n</b> \U0001F33B");
        project.record = projectEnding("5", name, fixedNow().date().addDays(1));
        const auto reminder = reminderFor(project, fixedNow(), {1}, false, English);
        QVERIFY(reminder.has_value());
        QCOMPARE(reminder->summary, name + QStringLiteral(" ends tomorrow"));
    }

    void fileRoundTrip()
    {
        ReminderFileData data;
        data.settings.enabled = true;
        data.settings.time = QTime(7, 45);
        data.settings.spans = {1, 7};
        data.postedDay = QDate(2027, 1, 4);
        // The second identifier contains characters the row format uses as delimiters, so it
        // survives only if writing and reading escape them alike.
        data.posted = {QStringLiteral("17"), QStringLiteral("a<b>&c")};
        QCOMPARE(reminderfile::fromText(reminderfile::toText(data)), data);
    }

    void fileDefaultsAndDamage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QList<int>>("spans");
        // No text at all gives the defaults: off, 09:00 and a reminder 1 day ahead.
        QTest::newRow("missing") << QString() << false << QTime(9, 0) << QList<int>{1};
        // Each field falls back by itself: the impossible time becomes 09:00 while Enabled stays
        // on. From the spans, 2 and x are dropped, the repeated 7 counts once and the rest is
        // sorted, giving 3 and 7.
        QTest::newRow("bad time, unknown spans")
            << "<row><Enabled==1><Time==25:99><Spans==2,x,7,7,3></row>" << true << QTime(9, 0)
            << QList<int>{3, 7};
        // An empty Spans field is a choice of none and must stay empty, unlike a missing file,
        // which gives the default of 1.
        QTest::newRow("no spans chosen") << "<row><Enabled==0><Time==18:05><Spans==></row>" << false
                                         << QTime(18, 5) << QList<int>{};
        // A write cut off in the middle of a row costs only that row; the complete settings row
        // before it still counts.
        QTest::newRow("torn tail") << "<row><Enabled==1><Time==08:00><Spans==1></row>\r\n<row><Po"
                                   << true << QTime(8, 0) << QList<int>{1};
    }
    void fileDefaultsAndDamage()
    {
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        QFETCH(QTime, time);
        QFETCH(QList<int>, spans);
        const ReminderFileData data = reminderfile::fromText(text);
        QCOMPARE(data.settings.enabled, enabled);
        QCOMPARE(data.settings.time, time);
        QCOMPARE(data.settings.spans, spans);
    }

    // Only the latest day's posts are kept: older days do not hold back today's.
    void olderPostsAreForgotten()
    {
        // The text has no settings row, and posts alone are enough to read. The 3rd is the latest
        // day, so project 1 from the 2nd is dropped and projects 2 and 3 remain.
        const ReminderFileData data = reminderfile::fromText(
            "<row><Posted==1><Day==2027-01-02></row><row><Posted==2><Day==2027-01-03></row>"
            "<row><Posted==3><Day==2027-01-03></row>");
        QCOMPARE(data.postedDay, QDate(2027, 1, 3));
        QCOMPARE(data.posted, (QSet<QString>{"2", "3"}));
    }

    // The daily check through the store: real files, the time of day, once a day across
    // restarts, a failed post tried again.
    void dailyCheck()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // One minute before the default time of 09:00.
        Clock clock(msAt(2027, 1, 4, 8, 59));
        RecordStore store(dir.path(), &clock);
        // Seen from January 4, Garden ends tomorrow and Shed ended 2 days ago. Pond ends in 28
        // days, outside the default span, so it must not appear in any of the expected lists.
        QVERIFY(store.appendProject(projectEnding("1", "Garden", QDate(2027, 1, 5), "500")));
        QVERIFY(store.appendProject(projectEnding("2", "Shed", QDate(2027, 1, 2))));
        QVERIFY(store.appendProject(projectEnding("3", "Pond", QDate(2027, 2, 1))));
        // Garden averages (20 + 40 + 60) / 3 = 40 % and has spent 300 of its 500. Shed averages
        // (10 + 100) / 2 = 55 % with one task open.
        QVERIFY(store.appendTasks({task("1", "11", 20, 100), task("1", "12", 40, 100),
                                   task("1", "13", 60, 100, true), task("2", "21", 10, 0),
                                   task("2", "22", 100, 0, true)}));

        QList<QString> posted;
        int refusals = 0;
        // The return value tells the check whether the reminder was shown; only a true result may
        // count as posted for the day.
        const Reminders::Post post = [&](const Reminder& reminder) {
            if (refusals > 0) {
                --refusals;
                return false;
            }
            posted.append(reminder.summary + QStringLiteral(" | ") + reminder.body);
            return true;
        };

        // Off by default: nothing, and no file written.
        {
            // Every block builds a new Reminders, as a restart of the app would, so what one check
            // remembers can reach the next only through the file.
            Reminders reminders(store, English);
            const CheckOutcome outcome = reminders.check(post);
            QVERIFY(outcome.ok);
            QVERIFY(!outcome.due);
            QVERIFY(!QFile::exists(store.pathOf(reminderfile::FileName)));
            ReminderSettings settings;
            QString error;
            QVERIFY(reminders.loadSettings(&settings, &error));
            QCOMPARE(settings, ReminderSettings());
            // Only the switch changes, so the later checks run with the default time and span.
            settings.enabled = true;
            QVERIFY2(reminders.saveSettings(settings, &error), qPrintable(error));
        }
        // On, but before 09:00.
        {
            Reminders reminders(store, English);
            const CheckOutcome outcome = reminders.check(post);
            QVERIFY(outcome.ok);
            QVERIFY(!outcome.due);
            QVERIFY(posted.isEmpty());
        }
        // 09:00: Garden posts, Shed's post is refused once.
        clock.fix(msAt(2027, 1, 4, 9, 0));
        refusals = 0;
        {
            Reminders reminders(store, English);
            refusals = 0;
            posted.clear();
            // Refuse the second post (Shed) only.
            int calls = 0;
            // Projects are checked in the order they were stored, which makes Shed the second
            // call. Its refusal is not an error: the outcome stays ok, but Shed must not be
            // recorded as posted.
            const CheckOutcome outcome = reminders.check([&](const Reminder& reminder) {
                if (++calls == 2)
                    return false;
                return post(reminder);
            });
            QVERIFY2(outcome.ok, qPrintable(outcome.error));
            QVERIFY(outcome.due);
            QCOMPARE(posted,
                     (QList<QString>{"Garden ends tomorrow | 40 % done, $200 of the budget left"}));
        }
        // A later check of the same day (a restart) posts only what was refused.
        clock.fix(msAt(2027, 1, 4, 13, 0));
        posted.clear();
        {
            // Garden's post was recorded in the file at 09:00, so only Shed is left to try.
            Reminders reminders(store, English);
            QVERIFY(reminders.check(post).ok);
            QCOMPARE(posted,
                     (QList<QString>{"Shed ended 2 days ago with 1 open task | 55 % done"}));
        }
        posted.clear();
        {
            // Now both are recorded for this day, and a further check stays silent.
            Reminders reminders(store, English);
            QVERIFY(reminders.check(post).ok);
            QVERIFY(posted.isEmpty());
        }
        // The next day reminds again: Garden ends today, Shed is still overdue.
        clock.fix(msAt(2027, 1, 5, 9, 30));
        {
            // The recorded posts belong to January 4 and no longer hold anything back. Garden has
            // reached its last day, which reminds without a matching span.
            Reminders reminders(store, English);
            QVERIFY(reminders.check(post).ok);
            QCOMPARE(posted,
                     (QList<QString>{"Garden ends today | 40 % done, $200 of the "
                                     "budget left",
                                     "Shed ended 3 days ago with 1 open task | 55 % done"}));
        }
    }

    // A file that cannot be read is reported and never written over, and nothing is posted.
    void unreadableFilesPostNothing_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::newRow("reminders file") << reminderfile::FileName;
        QTest::newRow("tasks file") << RecordStore::TasksFile;
    }
    void unreadableFilesPostNothing()
    {
        QFETCH(QString, blocked);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Past 09:00 with Garden ending the next day, so a reminder would be due if the files
        // could be read.
        Clock clock(msAt(2027, 1, 4, 10, 0));
        RecordStore store(dir.path(), &clock);
        QVERIFY(store.appendProject(projectEnding("1", "Garden", QDate(2027, 1, 5))));
        Reminders reminders(store, English);
        ReminderSettings settings;
        settings.enabled = true;
        QString error;
        // Saved before the path is blocked, because the check has to find reminders switched on
        // and the reminders file could not be written afterwards.
        QVERIFY(reminders.saveSettings(settings, &error));
        // A folder under the file's name makes opening fail while the path still exists. Just
        // removing the file would not do, since a missing reminders file counts as defaults. No
        // tasks were stored, so in the tasks row there may be nothing to remove.
        QFile::remove(store.pathOf(blocked));
        QVERIFY(QDir(dir.path()).mkdir(blocked));
        int posts = 0;
        // Counts the call and always reports success, so a refused post cannot be the reason for a
        // failed outcome.
        const CheckOutcome outcome = reminders.check([&](const Reminder&) { return ++posts > 0; });
        QVERIFY(!outcome.ok);
        QVERIFY2(outcome.error.contains(blocked), qPrintable(outcome.error));
        QCOMPARE(posts, 0);
        // The folder is still in place, so the check did not replace it with a new file.
        QVERIFY(QFileInfo(store.pathOf(blocked)).isDir());
    }

private:
    QTranslator m_plurals;
};

// Runs the slots under a QCoreApplication, which installing the translator needs, without a
// display. The moc output is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestReminders)
#include "tst_reminders.moc"
