// The calendar file of the projects, with "now" fixed at 2027-01-04 10:00:30 in Berlin: written
// with libical, read back by libical's own parser and by Python's icalendar package, with
// names holding commas, semicolons, line breaks, emoji and more than 80 characters, one-day,
// completed and unlimited projects; the lines as RFC 5545 folds them.

#include "calendar/CalendarFile.h"
#include "data/Clock.h"
#include "data/RecordStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <libical/ical.h>

using namespace orvanta;
using namespace orvanta::reminders;

namespace {

// A fixed locale keeps the expected texts, such as "$500" and "Saturday, January 2, 2027",
// independent of the language settings of the machine that runs the test.
const QLocale English(QLocale::English, QLocale::UnitedStates);

// The day counts in the expected descriptions are taken from this date: a project that starts on 1
// December 2026 has run 34 days on 4 January 2027. Moving it means working out the "Time:" lines
// in sample again.
QDateTime fixedNow()
{
    return QDateTime(QDate(2027, 1, 4), QTime(10, 0, 30));
}

// Milliseconds of a local time, while utcText prints UTC: 15:00 on a winter day in Berlin comes
// out as 14:00:00Z. The default of noon keeps the UTC date equal to the local one there.
qint64 msAt(int y, int m, int d, int h = 12)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0)).toMSecsSinceEpoch();
}

// The record is filled by position, so this list must follow the order of the record's fields.
// Dates go in as separate day, month and year texts without leading zeros. Totals, open tasks and
// the last task update keep their defaults unless a caller sets them.
ProjectState project(const QString& id, const QString& name, QDate start, QDate end)
{
    ProjectState state;
    state.record = {id,
                    name,
                    QStringLiteral("1"),
                    QString::number(start.day()),
                    QString::number(start.month()),
                    QString::number(start.year()),
                    QString::number(end.day()),
                    QString::number(end.month()),
                    QString::number(end.year()),
                    QStringLiteral("0"),
                    QStringLiteral("false"),
                    QStringLiteral("0")};
    return state;
}

// Both readers, libical and Python, are held to the same list of these, so a mistake that one
// parser forgives can still show in the other.
struct Expected {
    QString uid;
    QString summary;
    QDate start;
    // The day after the last day, as an all-day event in iCalendar ends: a project that ends on 5
    // January has 6 January here.
    QDate endExclusive;
    QString description;
    // Read from the category "Completed"; the event's status is CONFIRMED for finished and open
    // projects alike.
    bool completed = false;
    // Empty when the event must carry no modification time.
    QString lastModified; // ISO UTC, "yyyy-MM-ddTHH:mm:ssZ"
};

// The format must stay the same as the one readBackByLibical builds from the parsed time, because
// the two are compared as text.
QString utcText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

// Folding counts octets, not characters, and this name has characters of two, three and four bytes
// in UTF-8, so it is longer in the file than on screen. The comma, semicolon and colon test the
// escaping in the same long line.
const QString LongName =
    QStringLiteral("Renovation of the old farmhouse kitchen: cabinets, tiles; lighting and "
                   "plumbing \u2014 phase 2 \U0001F6A7 (\u00c4rger vermeiden)");

// The projects and what each must come out as.
QList<ProjectState> sample(QList<Expected>* expected)
{
    // The tests compare by position, so each project that gives an event must be added in the same
    // order as its Expected entry. Entries are appended to the caller's list, which has to start
    // empty.
    QList<ProjectState> projects;

    ProjectState garden = project(QString::number(msAt(2026, 11, 20)), "Garden, shed; fence",
                                  QDate(2026, 12, 1), QDate(2027, 1, 5));
    garden.record.Budget = QStringLiteral("500");
    // The 80 over 2 gives the expected 40 %, and the 300 is the amount spent in the budget line.
    garden.totals = {2, 80, 300};
    garden.openTasks = 2;
    // The only open project with a task update, so the only open one whose event must have a
    // modification time.
    garden.lastTaskUpdate = msAt(2026, 12, 29);
    projects << garden;
    *expected << Expected{garden.record.Task_ID + "@orvanta",
                          garden.record.Task_Name,
                          QDate(2026, 12, 1),
                          QDate(2027, 1, 6),
                          "Progress: 40 %\nTime: 34/35 Days\nBudget: $500, spent $300",
                          false,
                          utcText(msAt(2026, 12, 29))};

    // The line break belongs to the name and must come back as one, not end the line in the file.
    // From 2 January, 2 of 18 days have passed, and with no budget set the description has no
    // budget line.
    ProjectState lines = project("17", "Line one\nLine two \U0001F33B\U0001F41D", QDate(2027, 1, 2),
                                 QDate(2027, 1, 20));
    projects << lines;
    *expected << Expected{"17@orvanta",
                          lines.record.Task_Name,
                          QDate(2027, 1, 2),
                          QDate(2027, 1, 21),
                          "Progress: 0 %\nTime: 2/18 Days",
                          false,
                          ""};

    // It starts after the fixed now, so the elapsed days must be 0 and not negative. From 1
    // February to 31 March are 58 days, and the exclusive end moves into April.
    ProjectState longName = project("18", LongName, QDate(2027, 2, 1), QDate(2027, 3, 31));
    projects << longName;
    *expected << Expected{"18@orvanta",
                          LongName,
                          QDate(2027, 2, 1),
                          QDate(2027, 4, 1),
                          "Progress: 0 %\nTime: 0/58 Days",
                          false,
                          ""};

    // Start and end on the same day count as 0 of 0 days, yet the event must still cover one day,
    // so its exclusive end is 11 January.
    ProjectState oneDay = project("19", "One day", QDate(2027, 1, 10), QDate(2027, 1, 10));
    projects << oneDay;
    *expected << Expected{"19@orvanta",
                          "One day",
                          QDate(2027, 1, 10),
                          QDate(2027, 1, 11),
                          "Progress: 0 %\nTime: 0/0 Days",
                          false,
                          ""};

    // By the fixed now 34 days have passed since the start, but the count stops at the planned 23.
    // The event keeps its planned dates although the project was completed later, on 2 January.
    ProjectState done = project("20", "Done; really", QDate(2026, 12, 1), QDate(2026, 12, 24));
    // The completion time is stored as milliseconds in text. It supplies both the "Completed on"
    // line and the modification time.
    done.record.Done = QString::number(msAt(2027, 1, 2, 15));
    done.totals = {1, 100, 0};
    projects << done;
    *expected << Expected{
        "20@orvanta",
        "Done; really",
        QDate(2026, 12, 1),
        QDate(2026, 12, 25),
        "Progress: 100 %\nTime: 23/23 Days\nCompleted on Saturday, January 2, 2027",
        true,
        utcText(msAt(2027, 1, 2, 15))};

    // An end before the start: one day, on the start.
    ProjectState reversed = project("21", "Reversed", QDate(2027, 1, 15), QDate(2027, 1, 12));
    // The day count must be 0 of 0 here, not minus 3.
    projects << reversed;
    *expected << Expected{"21@orvanta",
                          "Reversed",
                          QDate(2027, 1, 15),
                          QDate(2027, 1, 16),
                          "Progress: 0 %\nTime: 0/0 Days",
                          false,
                          ""};

    // It has no Expected entry on purpose: an unlimited project must give no event even though its
    // record holds dates. Seven projects therefore make six events.
    ProjectState unlimited = project("22", "Forever", QDate(2026, 1, 1), QDate(2026, 1, 2));
    unlimited.record.Unlimited = QStringLiteral("true");
    projects << unlimited;
    return projects;
}

// Drops the time of day and the zone, so callers check is_date first.
QDate dateOf(icaltimetype t)
{
    return QDate(t.year, t.month, t.day);
}

} // namespace

class TestCalendar : public QObject {
    Q_OBJECT
private slots:
    void readBackByLibical()
    {
        QList<Expected> expected;
        const QByteArray text = calendar::calendarText(sample(&expected), fixedNow(), English);
        // The parser needs text that ends in a null byte, which constData of a QByteArray
        // provides. The tree it returns belongs to this test.
        icalcomponent* root = icalparser_parse_string(text.constData());
        QVERIFY(root);
        QCOMPARE(icalcomponent_isa(root), ICAL_VCALENDAR_COMPONENT);
        // libical puts lines it cannot read into the tree as error entries instead of refusing the
        // whole text, so a parsed root alone does not prove that the file is well formed.
        QCOMPARE(icalcomponent_count_errors(root), 0);
        QList<Expected> found;
        for (icalcomponent* event = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT);
             event; event = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
            Expected e;
            e.uid = QString::fromUtf8(icalcomponent_get_uid(event));
            e.summary = QString::fromUtf8(icalcomponent_get_summary(event));
            const icaltimetype start = icalcomponent_get_dtstart(event);
            const icaltimetype end = icalcomponent_get_dtend(event);
            // Without this a start at midnight would pass the date comparison although the event
            // was not an all-day one.
            QVERIFY(start.is_date);
            QVERIFY(end.is_date);
            e.start = dateOf(start);
            e.endExclusive = dateOf(end);
            e.description = QString::fromUtf8(icalcomponent_get_description(event));
            icalproperty* categories =
                icalcomponent_get_first_property(event, ICAL_CATEGORIES_PROPERTY);
            // An event without categories gives a null property, which counts as not completed.
            e.completed =
                categories && QByteArray(icalproperty_get_categories(categories)) == "Completed";
            QCOMPARE(icalcomponent_get_status(event), ICAL_STATUS_CONFIRMED);
            // When the property is absent the text stays null, and Qt compares that as equal to
            // the empty text in Expected.
            if (icalproperty* modified =
                    icalcomponent_get_first_property(event, ICAL_LASTMODIFIED_PROPERTY)) {
                const icaltimetype t = icalproperty_get_lastmodified(modified);
                e.lastModified = QDateTime(QDate(t.year, t.month, t.day),
                                           QTime(t.hour, t.minute, t.second), Qt::UTC)
                                     .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
            }
            found << e;
        }
        // The texts in found are copies, so the tree can be freed before the comparisons, each of
        // which leaves the function when it fails.
        icalcomponent_free(root);
        // Equal sizes come first because the loop uses one index for both lists.
        QCOMPARE(found.size(), expected.size());
        for (qsizetype i = 0; i < found.size(); ++i) {
            QCOMPARE(found[i].uid, expected[i].uid);
            QCOMPARE(found[i].summary, expected[i].summary);
            QCOMPARE(found[i].start, expected[i].start);
            QCOMPARE(found[i].endExclusive, expected[i].endExclusive);
            QCOMPARE(found[i].description, expected[i].description);
            QCOMPARE(found[i].completed, expected[i].completed);
            QCOMPARE(found[i].lastModified, expected[i].lastModified);
        }
    }

    void readBackByPythonIcalendar()
    {
        QList<Expected> expected;
        const QByteArray text = calendar::calendarText(sample(&expected), fixedNow(), English);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("calendar.ics")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(text), text.size());
        // Closing writes out what is still buffered; the Python process opens the file by name and
        // must find all of it.
        file.close();
        QProcess python;
        // PYTHON and READ_CALENDAR are macros that the build has to define as string literals.
        python.start(QStringLiteral(PYTHON), {QStringLiteral(READ_CALENDAR), file.fileName()});
        QVERIFY(python.waitForFinished(120000));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
        // Output that is not JSON gives an empty object, which then fails at the version
        // comparison.
        const QJsonObject read = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
        QCOMPARE(read.value("version").toString(), QStringLiteral("2.0"));
        const QJsonArray events = read.value("events").toArray();
        QCOMPARE(events.size(), expected.size());
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QJsonObject event = events[i].toObject();
            QCOMPARE(event.value("uid").toString(), expected[i].uid);
            QCOMPARE(event.value("summary").toString(), expected[i].summary);
            QCOMPARE(event.value("start").toString(), expected[i].start.toString(Qt::ISODate));
            QCOMPARE(event.value("end").toString(), expected[i].endExclusive.toString(Qt::ISODate));
            QVERIFY(event.value("allDay").toBool());
            QCOMPARE(event.value("description").toString(), expected[i].description);
            QCOMPARE(event.value("categories").toArray().contains(QStringLiteral("Completed")),
                     expected[i].completed);
            QCOMPARE(event.value("status").toString(), QStringLiteral("CONFIRMED"));
            // A missing key reads as an empty text, which is what Expected holds for events
            // without a modification time.
            QCOMPARE(event.value("lastModified").toString(), expected[i].lastModified);
        }
    }

    // Lines end in CR LF, are folded at 75 octets, and a fold never splits a character.
    void linesAsTheStandardFoldsThem()
    {
        QList<Expected> expected;
        const QByteArray text = calendar::calendarText(sample(&expected), fixedNow(), English);
        QVERIFY(text.endsWith("\r\n"));
        // Only the last LF is cut off, so that the split yields no empty line at the end; each
        // line keeps its CR for the check below.
        const QList<QByteArray> lines = text.chopped(1).split('\n');
        bool folded = false;
        for (const QByteArray& line : lines) {
            QVERIFY2(line.endsWith('\r'), line.constData());
            const QByteArray content = line.chopped(1);
            // The limit leaves out the line break, and size counts bytes, so an emoji takes four
            // of the 75.
            QVERIFY2(content.size() <= 75, content.constData());
            folded = folded || content.startsWith(' ');
            // Each line gets its own decoder. If a fold split a character, the next line would
            // hold its remaining bytes after the space, and these are invalid UTF-8 on their own.
            QStringDecoder decoder(QStringDecoder::Utf8);
            // The decoding runs when the result is turned into a QString, so this variable is
            // needed for hasError to mean anything.
            const QString decoded = decoder.decode(content);
            QVERIFY2(!decoder.hasError(), content.constData());
            Q_UNUSED(decoded);
        }
        // If no line was long enough to fold, the checks above would pass without testing a fold.
        QVERIFY(folded);
    }

    // The same UID every time: a calendar that imports again updates instead of doubling.
    void stableAcrossExports()
    {
        QList<Expected> expected;
        const QList<ProjectState> projects = sample(&expected);
        const QByteArray first = calendar::calendarText(projects, fixedNow(), English);
        const QByteArray later =
            calendar::calendarText(projects, fixedNow().addSecs(3600), English);
        // Looks at single lines without unfolding them, which works because the sample's UIDs are
        // far shorter than 75 octets.
        const auto uids = [](const QByteArray& text) {
            QList<QByteArray> found;
            for (const QByteArray& line : text.split('\n'))
                if (line.startsWith("UID:"))
                    found << line.trimmed();
            return found;
        };
        QCOMPARE(uids(later), uids(first));
        // Two empty lists would also be equal, so the number of UIDs is checked too.
        QCOMPARE(uids(first).size(), expected.size());
    }

    void throughTheStore()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Declared before the store, which gets its address, so that it is destroyed after it.
        Clock clock(fixedNow().toMSecsSinceEpoch());
        RecordStore store(dir.path(), &clock);
        QList<Expected> expected;
        const QList<ProjectState> projects = sample(&expected);
        // Only the record is stored, not the totals set in sample, so this test counts events and
        // leaves the descriptions to the others.
        for (const ProjectState& p : projects)
            QVERIFY(store.appendProject(p.record));
        QByteArray text;
        QString error;
        QVERIFY2(calendar::calendarOfStore(store, &text, &error, English), qPrintable(error));
        QCOMPARE(text.count("BEGIN:VEVENT"), expected.size());

        // An unreadable tasks file is reported, not taken as no tasks.
        QVERIFY(QDir(dir.path()).mkdir(RecordStore::TasksFile));
        // The folder could only be made because nothing had that name yet, so the export above
        // also shows that a missing tasks file is accepted.
        QVERIFY(!calendar::calendarOfStore(store, &text, &error, English));
        QVERIFY2(error.contains(RecordStore::TasksFile), qPrintable(error));
    }

    void fileNames()
    {
        // The second argument numbers the attempts at a free name: 0 adds nothing and 1 adds "_2".
        QCOMPARE(calendar::exportFileName(QDate(2027, 1, 4), 0),
                 QStringLiteral("Orvanta-calendar-2027-01-04.ics"));
        QCOMPARE(calendar::exportFileName(QDate(2027, 1, 4), 1),
                 QStringLiteral("Orvanta-calendar-2027-01-04_2.ics"));
    }
};

QTEST_GUILESS_MAIN(TestCalendar)
#include "tst_calendar.moc"
