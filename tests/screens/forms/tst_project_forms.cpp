// The new-project and edit-project forms without a window: opening dates, the date check,
// the days input, the time modes, the save checks in their order, the stored record, and the
// edit form's in-place rewrite.

#include "ScreenTestApp.h"

#include "Windows/EditProject.h"
#include "Windows/NewProject.h"
#include "data/Dates.h"
#include "data/RowText.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace orvanta;

namespace {

// Reads the pair as local wall-clock time, so the milliseconds depend on the machine's zone. The
// tests compare calendar dates and texts, not fixed epoch numbers, and so do not depend on one
// zone.
qint64 localMs(QDate date, QTime time)
{
    return QDateTime(date, time).toMSecsSinceEpoch();
}

// 15 March 2026, 10:30:20.500 local time: seconds above zero, so today at the current minute
// already lies in the past.
const qint64 DefaultNow = localMs(QDate(2026, 3, 15), QTime(10, 30, 20, 500));

// An application over a temporary data dir whose stack holds the home screen, ready for a
// form to be pushed.
struct Fixture : test::ScreenTestApp {
    // Sets the starting clock as well as a 405 x 720 stage. The tests can therefore fix "today",
    // and the sizes test starts from a known height.
    explicit Fixture(qint64 nowMs = DefaultNow)
        : ScreenTestApp({.now = nowMs, .dpi = 160, .resolution = {405, 720}, .stage = {405, 720}})
    {
    }

    // The raw file rather than parsed records, so a comparison also catches changed separators, a
    // moved row or a rewrite that should not have happened.
    QByteArray projectsBytes() const { return bytes(RecordStore::ProjectsFile); }
    // Writes past the store, which lets a test set up content that appendProject() would not
    // produce, such as a file with no project row in it.
    void writeProjects(const QByteArray& content) const
    {
        write(RecordStore::ProjectsFile, content);
    }
};

// Days and months are list positions, where 0 is the placeholder and the position equals the
// number. Years are texts, because their position depends on where the list begins: with 2013 at
// position 1, 2026 sits at 14.
struct DateParts {
    int startDay, startMonth;
    QString startYear;
    int endDay, endMonth;
    QString endYear;
};

// Turns the six date lists as a user would, start first; a year is found by its text
// ("Year" or an unlisted year gives the placeholder).
void turnDates(ProjectForm& form, const DateParts& d)
{
    // indexOf() gives -1 for a year the list lacks, and the maximum with 0 turns that into the
    // placeholder's position. So "2009" and "Year" both end at 0, while "2026" ends at 14.
    const auto year = [&](const QString& text) {
        return std::max<int>(0, static_cast<int>(form.yearArray().indexOf(text)));
    };
    form.selectList(ProjectForm::StartDayList, d.startDay);
    form.selectList(ProjectForm::StartMonthList, d.startMonth);
    form.selectList(ProjectForm::StartYearList, year(d.startYear));
    form.selectList(ProjectForm::EndDayList, d.endDay);
    form.selectList(ProjectForm::EndMonthList, d.endMonth);
    form.selectList(ProjectForm::EndYearList, year(d.endYear));
}

// Joins the raw day and month positions with the year's text, without making a real date of them.
// An overflowing choice thus stays visible as "31/2/2026", and lists at their placeholders read
// "0/0/Year".
QString startText(const ProjectForm& f)
{
    return QStringLiteral("%1/%2/%3")
        .arg(f.startDay())
        .arg(f.startMonth())
        .arg(f.yearArray().value(f.startYear()));
}

// The counterpart of startText() for the end lists, equally raw: a day the month does not have is
// shown as chosen, not as the date it rolls over to.
QString endText(const ProjectForm& f)
{
    return QStringLiteral("%1/%2/%3")
        .arg(f.endDay())
        .arg(f.endMonth())
        .arg(f.yearArray().value(f.endYear()));
}

// Builds the expected message with the same dates::longDate() helper, so these tests check which
// date is announced and leave the wording of a long date out of it.
QString due(QDate date)
{
    return QStringLiteral("Due date ") + dates::longDate(date);
}

// A stored record as the file would hold it, with the dates as list positions in text. The
// category is "2", unlike the "1" that a new form stores, so an edit form that fell back to a
// default category would be noticed.
ProjectRecord project(const QString& id, const QString& name, const DateParts& d,
                      const QString& unlimited = QStringLiteral("false"),
                      const QString& budget = QStringLiteral("0"),
                      const QString& done = QStringLiteral("0"))
{
    ProjectRecord p;
    p.Task_ID = id;
    p.Task_Name = name;
    p.Task_Category = QStringLiteral("2");
    p.Start_Day = QString::number(d.startDay);
    p.Start_Month = QString::number(d.startMonth);
    p.Start_Year = d.startYear;
    p.End_Day = QString::number(d.endDay);
    p.End_Month = QString::number(d.endMonth);
    p.End_Year = d.endYear;
    p.Done = done;
    p.Unlimited = unlimited;
    p.Budget = budget;
    return p;
}

// Imitates the list item handed to the edit form: the record's fields under their own names, plus
// a day count.
QVariantMap itemOf(const ProjectRecord& p)
{
    QVariantMap item;
    for (QStringView field : ProjectRecord::fieldNames())
        item.insert(field.toString(), p.field(field));
    // The count is 49 whatever the dates are. That fits 1 June to 20 July 2016, but other rows
    // expect 1 or 30 days on the form, which shows that the days box does not simply repeat this
    // value.
    item.insert(QStringLiteral("Totaldays"), 49);
    return item;
}

// The text one appended record adds to the file: its row followed by the separator. Rows compared
// without a separator use toRow() directly.
QString rowWithSeparator(const ProjectRecord& p)
{
    return p.toRow() + rowtext::Separator.toString();
}

} // namespace

// Makes the struct usable as a column type for addColumn() and QFETCH. It stands at global scope
// because the macro specialises a Qt template there, and it needs the complete type above it.
Q_DECLARE_METATYPE(DateParts)

class ProjectForms : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests in the order declared. A slot ending in _data is not
    // a test itself: it fills the table for the slot of the same name, which then runs once per
    // row.
    void opensOnThirtyDaysFromToday_data();
    void opensOnThirtyDaysFromToday();
    void sizesFollowTheStage();
    void dateChangeChecksAndCounts_data();
    void dateChangeChecksAndCounts();
    void daysInputMovesTheEnd_data();
    void daysInputMovesTheEnd();
    void optionButtonsResetTheDates();
    void budgetBoxKeepsTheAmount();
    void saveChecksInTheirOrder_data();
    void saveChecksInTheirOrder();
    void saveAppendsOneRecord_data();
    void saveAppendsOneRecord();
    void failedWriteKeepsTheFormOpen();
    void editOpensOnTheStoredProject_data();
    void editOpensOnTheStoredProject();
    void editRewritesInPlaceKeepingDoneAndId();
    void editRefusalLeavesTheFileUntouched();
    void editReportsWhatCannotBeSaved_data();
    void editReportsWhatCannotBeSaved();
    void backButtonsLeaveWithoutStoring();
};

// The expected ends come from plain calendar arithmetic. From 31 January 2026, 28 days reach 28
// February and two more reach 2 March; in 2028 February has 29 days, so 10 February plus 30 is 11
// March.
void ProjectForms::opensOnThirtyDaysFromToday_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("15 January") << QDate(2026, 1, 15) << "15/1/2026"
                                << "14/2/2026";
    QTest::newRow("10 December into the next year") << QDate(2026, 12, 10) << "10/12/2026"
                                                    << "9/1/2027";
    QTest::newRow("31 January past February") << QDate(2026, 1, 31) << "31/1/2026"
                                              << "2/3/2026";
    QTest::newRow("leap year February") << QDate(2028, 2, 10) << "10/2/2028"
                                        << "11/3/2028";
}

void ProjectForms::opensOnThirtyDaysFromToday()
{
    QFETCH(QDate, today);
    QFETCH(QString, start);
    QFETCH(QString, end);
    // The clock has to be set before the form opens, since the opening dates and the length of the
    // year list are both taken from it.
    Fixture f(localMs(today, QTime(9, 15, 0)));
    NewProject form;
    f.open(form);

    QCOMPARE(startText(form), start);
    QCOMPARE(endText(form), end);
    QCOMPARE(form.durationText(), QStringLiteral("30"));
    QVERIFY(form.durationVisible());
    QVERIFY(!form.unlimited());
    QVERIFY(!form.budgetOn());
    QCOMPARE(form.completionText(), due(today.addDays(30)));
    QCOMPARE(form.completionColor(), QStringLiteral("#444444"));

    // The year list runs from 2013 to ten years ahead, after its placeholder.
    QCOMPARE(form.yearArray().first(), QStringLiteral("Year"));
    QCOMPARE(form.yearArray().at(1), QStringLiteral("2013"));
    // The end of the list moves with the clock: the row set in 2028 expects 2038 as its last year,
    // the rows set in 2026 expect 2036.
    QCOMPARE(form.yearArray().last(), QString::number(today.year() + 10));
    // A placeholder plus 31 days, whichever month is chosen. The list never shortens for February,
    // which is why 31 February can be picked and the other tests have to deal with it.
    QCOMPARE(form.dayArray().size(), 32);
    // The placeholder at position 0 makes each month's position its number, so February is at 2
    // and the positions can be stored as they are.
    QCOMPARE(form.monthArray().at(2), QStringLiteral("Feb.2"));
    QCOMPARE(form.monthArray().size(), 13);
}

// The form stays open while the stage grows, so the sizes must be worked out again from the new
// height and not kept from the opening.
void ProjectForms::sizesFollowTheStage()
{
    Fixture f;
    NewProject form;
    f.open(form);
    QCOMPARE(form.paddingSize(), 7);
    QCOMPARE(form.spinnerMaxSize(), 70); // 720 / 11 is below the floor
    f.services.stage.setStageHeight(1920);
    QCOMPARE(form.paddingSize(), 19);
    // 1920 / 11 is 174.5, cut to 174. This is above the floor of 70 that held at a height of 720,
    // where the same division gives only 65.
    QCOMPARE(form.spinnerMaxSize(), 174);
}

// Covers refusals, which turn the message red, and accepted dates, which show the due date and the
// number of days between start and end. An empty days column marks a refusal.
void ProjectForms::dateChangeChecksAndCounts_data()
{
    QTest::addColumn<DateParts>("dates");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("days");

    const QString plain = QStringLiteral("#444444");
    const QString refused = QStringLiteral("#ff4444");
    QTest::newRow("start day at its placeholder")
        << DateParts{0, 3, "2026", 1, 4, "2026"} << "Invalid date" << refused << "";
    QTest::newRow("end year at its placeholder")
        << DateParts{1, 3, "2026", 1, 4, "Year"} << "Invalid date" << refused << "";
    QTest::newRow("end before start") << DateParts{10, 5, "2026", 9, 5, "2026"}
                                      << "End Date before the Start Date!" << refused << "";
    // A project that starts and ends on one day is counted as one day, although the difference
    // between the two dates is zero.
    QTest::newRow("same day counts one")
        << DateParts{1, 3, "2027", 1, 3, "2027"} << due(QDate(2027, 3, 1)) << plain << "1";
    // 29 days from 1 June to the end of the month and 20 more in July give 49.
    QTest::newRow("June to July 2016")
        << DateParts{1, 6, "2016", 20, 7, "2016"} << due(QDate(2016, 7, 20)) << plain << "49";
    // February 2026 has 28 days, so day 31 becomes 3 March. The message names that real date, and
    // the count from 1 February to it is 30.
    QTest::newRow("31 February rolls into March")
        << DateParts{1, 2, "2026", 31, 2, "2026"} << due(QDate(2026, 3, 3)) << plain << "30";
    // In zones that change their clocks on 29 March 2026, these two days last only 47 hours. A
    // count that divided the milliseconds by 24 hours and cut the result would give 1 instead of
    // 2.
    QTest::newRow("across the spring clock change")
        << DateParts{28, 3, "2026", 30, 3, "2026"} << due(QDate(2026, 3, 30)) << plain << "2";
    // The opposite case: where clocks go back on 25 October 2026, the span lasts 49 hours and must
    // still count as 2 days.
    QTest::newRow("across the autumn clock change")
        << DateParts{24, 10, "2026", 26, 10, "2026"} << due(QDate(2026, 10, 26)) << plain << "2";
}

void ProjectForms::dateChangeChecksAndCounts()
{
    QFETCH(DateParts, dates);
    QFETCH(QString, message);
    QFETCH(QString, color);
    QFETCH(QString, days);
    Fixture f;
    NewProject form;
    f.open(form);
    turnDates(form, dates);
    // A refusal leaves the days input as it was; empty `days` stands for that.
    const QString shown = form.durationText();
    // The days text was read after the lists were turned and before this call, so the comparisons
    // below show what the check itself changes.
    form.DateListchange();
    QCOMPARE(form.completionText(), message);
    QCOMPARE(form.completionColor(), color);
    QCOMPARE(form.durationText(), days.isEmpty() ? shown : days);
    // The lists show the raw positions, also an overflowing day.
    QCOMPARE(form.startDay(), dates.startDay);
    QCOMPARE(form.endDay(), dates.endDay);
}

// The end becomes the start plus the typed days. Input that gives no positive whole number leaves
// both dates and the message as they were, while a result that cannot be shown in the lists gives
// "Invalid date" and also leaves them alone.
void ProjectForms::daysInputMovesTheEnd_data()
{
    QTest::addColumn<DateParts>("dates");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");

    const DateParts march{10, 3, "2026", 20, 3, "2026"};
    const QString asBefore = due(QDate(2026, 3, 20));
    QTest::newRow("0") << march << "0"
                       << "10/3/2026"
                       << "20/3/2026" << asBefore;
    QTest::newRow("empty") << march << ""
                           << "10/3/2026"
                           << "20/3/2026" << asBefore;
    QTest::newRow("letters") << march << "abc"
                             << "10/3/2026"
                             << "20/3/2026" << asBefore;
    QTest::newRow("negative") << march << "-4"
                              << "10/3/2026"
                              << "20/3/2026" << asBefore;
    // 10 March plus 45 days would be day 55 of March; less its 31 days, that is 24 April.
    QTest::newRow("45") << march << "45"
                        << "10/3/2026"
                        << "24/4/2026" << due(QDate(2026, 4, 24));
    // The fraction is dropped, not rounded: 2.9 counts as 2 days, so the end is 12 March and not
    // 13 March.
    QTest::newRow("a fraction is cut") << march << "2.9"
                                       << "10/3/2026"
                                       << "12/3/2026" << due(QDate(2026, 3, 12));
    QTest::newRow("into the next year") << march << "300"
                                        << "10/3/2026"
                                        << "4/1/2027" << due(QDate(2027, 1, 4));
    // Once the days are applied, the start is normalised too. 31 February 2026 is written back as
    // 3 March, and the end is counted from there to 13 March, so the two lists and the days agree.
    QTest::newRow("a rolled-over start is shown as its real date")
        << DateParts{31, 2, "2026", 20, 3, "2026"} << "10"
        << "3/3/2026"
        << "13/3/2026" << due(QDate(2026, 3, 13));
    // 99999 days is more than 270 years, far beyond the last listed year, 2036. The end must stay
    // at 20 March and not fall to the placeholder.
    QTest::newRow("past the listed years") << march << "99999"
                                           << "10/3/2026"
                                           << "20/3/2026"
                                           << "Invalid date";
    // With the start day at its placeholder there is no date to count from, so a valid number of
    // days cannot move the end.
    QTest::newRow("without a start date") << DateParts{0, 3, "2026", 20, 3, "2026"} << "10"
                                          << "0/3/2026"
                                          << "20/3/2026"
                                          << "Invalid date";
}

void ProjectForms::daysInputMovesTheEnd()
{
    QFETCH(DateParts, dates);
    QFETCH(QString, typed);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);
    Fixture f;
    NewProject form;
    f.open(form);
    turnDates(form, dates);
    form.Task_Duration_day_changeHandler(typed);
    QCOMPARE(startText(form), start);
    QCOMPARE(endText(form), end);
    QCOMPARE(form.completionText(), message);
    // The typed text stays exactly as entered, even "abc" or "2.9". The form does not rewrite the
    // input with the number it made of it.
    QCOMPARE(form.durationText(), typed);
}

// Both option buttons set the dates back to the opening term, so each half first moves them away
// from it. Otherwise a button that left the dates alone would pass.
void ProjectForms::optionButtonsResetTheDates()
{
    Fixture f;
    NewProject form;
    f.open(form);
    const DateParts moved{1, 6, "2026", 20, 7, "2026"};

    // Unlimited: the dates go back to today + 30 days, the days box hides.
    turnDates(form, moved);
    form.handleOptions(true);
    QVERIFY(form.unlimited());
    QCOMPARE(startText(form), QStringLiteral("15/3/2026"));
    QCOMPARE(endText(form), QStringLiteral("14/4/2026"));
    QVERIFY(!form.durationVisible());
    QCOMPARE(form.durationText(), QStringLiteral("30"));
    QCOMPARE(form.completionText(), QStringLiteral("Unlimited time"));
    QCOMPARE(form.completionColor(), QStringLiteral("#c0c0c0"));

    // Back to a fixed term, then the button that is already on: each tap resets.
    form.handleOptions(false);
    turnDates(form, moved);
    // Seven days from 1 June would set the end to 8 June and the text to "7", so the next tap has
    // both a moved date and a changed count to reset.
    form.Task_Duration_day_changeHandler(QStringLiteral("7"));
    form.handleOptions(false);
    QVERIFY(!form.unlimited());
    QCOMPARE(startText(form), QStringLiteral("15/3/2026"));
    QCOMPARE(endText(form), QStringLiteral("14/4/2026"));
    QVERIFY(form.durationVisible());
    QCOMPARE(form.durationText(), QStringLiteral("30"));
    QCOMPARE(form.completionText(), due(QDate(2026, 4, 14)));
    QCOMPARE(form.completionColor(), QStringLiteral("#444444"));
}

// Turning the box off only hides the amount, so turning it on again brings it back. What is stored
// while the box is off is a separate matter: the save then writes 0.
void ProjectForms::budgetBoxKeepsTheAmount()
{
    Fixture f;
    NewProject form;
    f.open(form);
    QVERIFY(!form.budgetVisible());
    form.Ck_Budget_changeHandler(true);
    QVERIFY(form.budgetVisible());
    form.setBudgetText(QStringLiteral("750"));
    form.Ck_Budget_changeHandler(false);
    QVERIFY(!form.budgetVisible());
    QCOMPARE(form.budgetText(), QStringLiteral("750"));
}

// The order checked is placeholders, equal dates, end before today, end before start, then the
// name. With unlimited time the date checks are skipped. The name is "a" in the date cases, so a
// date check that failed to stop the save would show up as a name message.
void ProjectForms::saveChecksInTheirOrder_data()
{
    QTest::addColumn<DateParts>("dates");
    QTest::addColumn<bool>("unlimited");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("focusesName");

    const DateParts valid{1, 3, "2026", 20, 4, "2026"};
    const DateParts placeholders{0, 0, "Year", 0, 0, "Year"};
    // Each case also breaks the checks after it, so the order shows.
    QTest::newRow("a placeholder first") << DateParts{1, 0, "2026", 20, 4, "2026"} << false << "a"
                                         << "Invalid date" << false;
    QTest::newRow("equal positions before the moment")
        << DateParts{1, 3, "2026", 1, 3, "2026"} << false << "a"
        << "Invalid End Date Equals Start Date" << false;
    // The end is taken at the current hour and minute without seconds. At 10:30:20.500 that is
    // 10:30:00 today, 20.5 seconds ago, so today is already refused as an end.
    QTest::newRow("end today, a minute already begun")
        << DateParts{1, 3, "2026", 15, 3, "2026"} << false << "a"
        << "End Date before Today!" << false;
    // 1 March lies before both today and the start on 20 March; the message about today must win.
    QTest::newRow("end before today before end before start")
        << DateParts{20, 3, "2026", 1, 3, "2026"} << false << "a"
        << "End Date before Today!" << false;
    // Both dates lie after 15 March, so the check against today passes and the comparison of start
    // and end is reached.
    QTest::newRow("end before start") << DateParts{30, 4, "2026", 20, 4, "2026"} << false << "a"
                                      << "End Date before the Start Date!" << false;
    // A name shorter than two code units also asks for the focus, so the user can type on. A name
    // refused for a forbidden character gives the same message without that request, as the rows
    // below show.
    QTest::newRow("one character") << valid << false << "a"
                                   << "Invalid project name" << true;
    QTest::newRow("empty name") << valid << false << ""
                                << "Invalid project name" << true;
    QTest::newRow("=") << valid << false << "a=b"
                       << "Invalid project name" << false;
    QTest::newRow("<") << valid << false << "x<y"
                       << "Invalid project name" << false;
    QTest::newRow(">") << valid << false << "x>y"
                       << "Invalid project name" << false;
    QTest::newRow("unlimited skips the dates") << placeholders << true << "a"
                                               << "Invalid project name" << true;
    QTest::newRow("unlimited with =") << placeholders << true << "Plan = B"
                                      << "Invalid project name" << false;
}

void ProjectForms::saveChecksInTheirOrder()
{
    QFETCH(DateParts, dates);
    QFETCH(bool, unlimited);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(bool, focusesName);
    Fixture f;
    NewProject form;
    f.open(form);
    if (unlimited)
        form.handleOptions(true);
    // Must follow handleOptions(), which puts the dates back to today plus 30 days and would
    // overwrite the row's dates.
    turnDates(form, dates);
    form.setTaskName(name);
    // Created after the form has opened and been filled in, so that it counts only the requests
    // made by the save.
    QSignalSpy focus(&form, &ProjectForm::nameFocusRequested);

    QVERIFY(!form.cmd_next());
    QCOMPARE(form.completionText(), message);
    QCOMPARE(form.completionColor(), QStringLiteral("#ff4444"));
    QCOMPARE(focus.size(), focusesName ? 1 : 0);
    // No project was stored before, so a file existing now would mean that a refused save had
    // written something.
    QVERIFY(!QFile::exists(f.store.pathOf(RecordStore::ProjectsFile)));
    QCOMPARE(f.topKind(), QStringLiteral("NewProject"));
    // Everything stays as the user left it.
    QCOMPARE(form.taskName(), name);
    QCOMPARE(form.startDay(), dates.startDay);
    QCOMPARE(form.unlimited(), unlimited);
}

// Each row gives the form's input and the eight texts expected in the record. The dates are stored
// as chosen and the budget as a whole number, with "0" standing for a box that is off or an amount
// that cannot be read.
void ProjectForms::saveAppendsOneRecord_data()
{
    QTest::addColumn<DateParts>("dates");
    QTest::addColumn<bool>("unlimited");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("budgetOn");
    QTest::addColumn<QString>("budget");
    QTest::addColumn<QStringList>("stored"); // the six date fields, Unlimited, Budget
    QTest::addColumn<qint64>("now");

    const DateParts valid{1, 3, "2026", 20, 4, "2026"};
    QTest::newRow("fixed term, no budget")
        << valid << false << "Garden" << false << "0"
        << QStringList{"1", "3", "2026", "20", "4", "2026", "false", "0"} << DefaultNow;
    // 31 February 2027 rolls over to 3 March 2027, the same day as the end. The save still goes
    // through, because the equality check compares the list positions, 31/2 against 3/3, and not
    // the real dates.
    QTest::newRow("31 February stored as chosen")
        << DateParts{31, 2, "2027", 3, 3, "2027"} << false << "Taxes" << false << "0"
        << QStringList{"31", "2", "2027", "3", "3", "2027", "false", "0"} << DefaultNow;
    // Only the end is measured against today. A start years back is accepted as long as the end,
    // here 16 March, still lies ahead of the clock.
    QTest::newRow("a start in the past, the end today later on")
        << DateParts{1, 1, "2020", 16, 3, "2026"} << false << "Thesis" << false << "0"
        << QStringList{"1", "1", "2020", "16", "3", "2026", "false", "0"} << DefaultNow;
    // With unlimited time the placeholders are stored as they stand, as day 0, month 0 and the
    // text "Year", so a reader of these records must not expect a real date in them.
    QTest::newRow("unlimited with placeholders")
        << DateParts{0, 0, "Year", 0, 0, "Year"} << true << "Learn Portuguese" << false << "0"
        << QStringList{"0", "0", "Year", "0", "0", "Year", "true", "0"} << DefaultNow;
    QTest::newRow("budget 12.9 cut")
        << valid << false << "Trip" << true << "12.9"
        << QStringList{"1", "3", "2026", "20", "4", "2026", "false", "12"} << DefaultNow;
    QTest::newRow("budget in letters")
        << valid << false << "Trip" << true << "lots"
        << QStringList{"1", "3", "2026", "20", "4", "2026", "false", "0"} << DefaultNow;
    QTest::newRow("budget box off")
        << valid << false << "Trip" << false << "500"
        << QStringList{"1", "3", "2026", "20", "4", "2026", "false", "0"} << DefaultNow;
    // An amount too large for a signed 32-bit number is held at its maximum, 2147483647, and
    // neither wraps around nor falls to 0.
    QTest::newRow("budget beyond 32 bits")
        << valid << false << "Trip" << true << "99999999999"
        << QStringList{"1", "3", "2026", "20", "4", "2026", "false", "2147483647"} << DefaultNow;
    QTest::newRow("name kept untrimmed, with any other character")
        << valid << false << "  R&D &lt; \"x\" 😀 " << false << "0"
        << QStringList{"1", "3", "2026", "20", "4", "2026", "false", "0"} << DefaultNow;
    // Saved on a whole minute, today's end is now: not before today.
    QTest::newRow("end today, saved on a whole minute")
        << DateParts{1, 3, "2026", 15, 3, "2026"} << false << "Ides" << false << "0"
        << QStringList{"1", "3", "2026", "15", "3", "2026", "false", "0"}
        << localMs(QDate(2026, 3, 15), QTime(10, 30)) - 1234;
    // The emoji is one visible character but a surrogate pair in UTF-16, so the QString has size 2
    // and passes the check that refuses "a".
    QTest::newRow("two code units are enough")
        << valid << false << "😀" << false << "0"
        << QStringList{"1", "3", "2026", "20", "4", "2026", "false", "0"} << DefaultNow;
}

void ProjectForms::saveAppendsOneRecord()
{
    QFETCH(DateParts, dates);
    QFETCH(bool, unlimited);
    QFETCH(QString, name);
    QFETCH(bool, budgetOn);
    QFETCH(QString, budget);
    QFETCH(QStringList, stored);
    QFETCH(qint64, now);
    Fixture f(now);
    // A record is already in the file, so the test can tell an append from a save that replaces
    // the file.
    const ProjectRecord earlier = project(QStringLiteral("1700000000000"), QStringLiteral("Old"),
                                          {1, 1, "2024", 1, 2, "2024"});
    QVERIFY(f.store.appendProject(earlier));
    const QByteArray before = f.projectsBytes();

    NewProject form;
    f.open(form);
    if (unlimited)
        form.handleOptions(true);
    // Comes after the time mode is chosen, since choosing it resets the dates.
    turnDates(form, dates);
    form.setTaskName(name);
    form.Ck_Budget_changeHandler(budgetOn);
    form.setBudgetText(budget);
    // Moves the clock on after opening, so an identifier taken when the form opened would differ
    // from the expected now + 1234. It also brings the whole-minute row, which starts 1234 ms
    // early, to exactly 10:30:00.000.
    f.clock.advance(1234); // the identifier is the moment of the save

    QVERIFY(form.cmd_next());
    QCOMPARE(form.completionText(), QStringLiteral("Project has been added successfully"));
    QCOMPARE(form.completionColor(), QStringLiteral("#449944"));
    QCOMPARE(f.topKind(), Orvanta::HomeKind);

    ProjectRecord expected;
    expected.Task_ID = QString::number(now + 1234);
    expected.Task_Name = name;
    // No test row touches the category, so this is the position a new form opens with.
    expected.Task_Category = QStringLiteral("1");
    expected.Start_Day = stored.at(0);
    expected.Start_Month = stored.at(1);
    expected.Start_Year = stored.at(2);
    expected.End_Day = stored.at(3);
    expected.End_Month = stored.at(4);
    expected.End_Year = stored.at(5);
    expected.Done = QStringLiteral("0");
    expected.Unlimited = stored.at(6);
    expected.Budget = stored.at(7);
    // One record with its separator line after the rows already there.
    QCOMPARE(QString::fromUtf8(f.projectsBytes()),
             QString::fromUtf8(before) + rowWithSeparator(expected));
    // Reads the file back as well: the bytes show the exact layout, and this shows that names with
    // spaces, quotes, an ampersand or an emoji survive parsing unchanged.
    QCOMPARE(f.store.projects(), (QList<ProjectRecord>{earlier, expected}));
}

// A failed write must cost the user nothing: the form stays on top with its input, and a second
// tap can succeed once the obstacle is gone.
void ProjectForms::failedWriteKeepsTheFormOpen()
{
    Fixture f;
    // A folder where the file should be: it can be neither read nor written.
    QVERIFY(QDir().mkpath(f.store.pathOf(RecordStore::ProjectsFile)));
    NewProject form;
    f.open(form);
    form.setTaskName(QStringLiteral("Garden"));
    QSignalSpy box(f.app.get(), &Orvanta::msgBoxRequested);

    QVERIFY(!form.cmd_next());
    QCOMPARE(form.completionText(),
             QStringLiteral("[Err] unable to create a new database file! Try again"));
    // A darker red than the #ff4444 of refused input, so a failure of the storage can be told from
    // a mistake in the form.
    QCOMPARE(form.completionColor(), QStringLiteral("#994444"));
    QCOMPARE(f.topKind(), QStringLiteral("NewProject"));
    // The form shows only the short error; the details, with the file's name, go to one message
    // box raised through the app.
    QCOMPARE(box.size(), 1);
    QVERIFY2(box.at(0).at(0).toString().contains(QStringLiteral("taskdata.dat")),
             qPrintable(box.at(0).at(0).toString()));

    // Once the file can be written, the same tap saves.
    QVERIFY(QDir(f.store.pathOf(RecordStore::ProjectsFile)).removeRecursively());
    QVERIFY(form.cmd_next());
    QCOMPARE(f.store.projects().size(), 1);
    QCOMPARE(f.topKind(), Orvanta::HomeKind);
}

// The form must show what is stored, even where a save would refuse it. Dates that do not form a
// valid pair give "Invalid date" and leave the days box at its opening value of 30.
void ProjectForms::editOpensOnTheStoredProject_data()
{
    QTest::addColumn<QVariantMap>("item");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("unlimited");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("budgetOn");
    QTest::addColumn<QString>("budget");

    const DateParts summer{1, 6, "2016", 20, 7, "2016"};
    const QString summerDue = due(QDate(2016, 7, 20));
    QTest::newRow("June to July 2016 with a budget")
        << itemOf(project("1", "Move", summer, "false", "300")) << "1/6/2016"
        << "20/7/2016" << false << "49" << summerDue << 2 << true << "300";
    // Unlike a tap on the unlimited button, opening a stored unlimited project resets nothing: its
    // dates, the visible days box and the due date message all stay.
    QTest::newRow("unlimited keeps its dates and days box")
        << itemOf(project("1", "Move", summer, "true")) << "1/6/2016"
        << "20/7/2016" << true << "49" << summerDue << 2 << false << "0";
    QTest::newRow("unlimited with placeholders")
        << itemOf(project("1", "Read", {0, 0, "Year", 0, 0, "Year"}, "true")) << "0/0/Year"
        << "0/0/Year" << true << "30"
        << "Invalid date" << 2 << false << "0";
    // 2016 is a leap year, so 31 February is 2 March and the term to 3 March is one day. The lists
    // still show the stored 31/2.
    QTest::newRow("an overflowing day shown as stored")
        << itemOf(project("1", "Taxes", {31, 2, "2016", 3, 3, "2016"})) << "31/2/2016"
        << "3/3/2016" << false << "1" << due(QDate(2016, 3, 3)) << 2 << false << "0";
    // A budget of zero or less opens with the box off, and the text becomes "0" so that the
    // negative amount does not reappear when the box is turned on.
    QTest::newRow("negative budget opens with the box off")
        << itemOf(project("1", "Move", summer, "false", "-20")) << "1/6/2016"
        << "20/7/2016" << false << "49" << summerDue << 2 << false << "0";
    // The value is replaced in the item itself, since project() gives its records category "2".
    QVariantMap oddCategory = itemOf(project("1", "Move", summer));
    oddCategory.insert(QStringLiteral("Task_Category"), QStringLiteral("7"));
    QTest::newRow("a category the list lacks is Home")
        << oddCategory << "1/6/2016"
        << "20/7/2016" << false << "49" << summerDue << 0 << false << "0";
    // 2009 comes before the first listed year, 2013, so the year falls to its placeholder while
    // the day and month stay. The start is then incomplete, hence the message and the untouched 30
    // days.
    QTest::newRow("a year that is not listed")
        << itemOf(project("1", "Old", {1, 6, "2009", 20, 7, "2016"})) << "1/6/Year"
        << "20/7/2016" << false << "30"
        << "Invalid date" << 2 << false << "0";
}

void ProjectForms::editOpensOnTheStoredProject()
{
    QFETCH(QVariantMap, item);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, unlimited);
    QFETCH(QString, days);
    QFETCH(QString, message);
    QFETCH(int, category);
    QFETCH(bool, budgetOn);
    QFETCH(QString, budget);
    Fixture f;
    EditProject form;
    f.open(form, item);

    QCOMPARE(form.mainTaskId(), item.value(QStringLiteral("Task_ID")).toString());
    QCOMPARE(form.taskName(), item.value(QStringLiteral("Task_Name")).toString());
    QCOMPARE(startText(form), start);
    QCOMPARE(endText(form), end);
    QCOMPARE(form.unlimited(), unlimited);
    QVERIFY(form.durationVisible());
    QCOMPARE(form.durationText(), days);
    QCOMPARE(form.completionText(), message);
    QCOMPARE(form.category(), category);
    QCOMPARE(form.budgetOn(), budgetOn);
    QCOMPARE(form.budgetVisible(), budgetOn);
    QCOMPARE(form.budgetText(), budget);
}

// The edited project lies between two others, so a rewrite that moved it to the end, dropped a
// neighbour or changed one would break the comparison of the bytes.
void ProjectForms::editRewritesInPlaceKeepingDoneAndId()
{
    Fixture f;
    const ProjectRecord first =
        project(QStringLiteral("100"), QStringLiteral("First"), {1, 1, "2026", 1, 2, "2026"});
    const ProjectRecord edited =
        project(QStringLiteral("200"), QStringLiteral("Second"), {1, 6, "2016", 20, 7, "2016"},
                QStringLiteral("false"), QStringLiteral("0"), QStringLiteral("1465000000000"));
    const ProjectRecord third =
        project(QStringLiteral("300"), QStringLiteral("Third"), {5, 5, "2026", 6, 6, "2026"});
    QVERIFY(f.store.appendProject(first));
    QVERIFY(f.store.appendProject(edited));
    QVERIFY(f.store.appendProject(third));

    // The list item object carries an older completion mark: the file's own wins.
    QVariantMap item = itemOf(edited);
    item.insert(QStringLiteral("Done"), QStringLiteral("0"));
    // Puts the project's own screen under the form, as when a user opens the form from there. A
    // save must then leave both screens.
    QVERIFY(f.app->pushScreen(QStringLiteral("Projects"), item));
    EditProject form;
    f.open(form, item);
    form.setTaskName(QStringLiteral("Second, renamed"));
    turnDates(form, {31, 2, "2027", 3, 3, "2027"});
    form.selectList(ProjectForm::CategoryList, 0);
    form.Ck_Budget_changeHandler(true);
    form.setBudgetText(QStringLiteral("80.5"));

    QVERIFY(form.cmd_next());
    // A successful save returns to the home screen and takes the Projects screen with it, while
    // BackBtn() goes back only one step.
    QCOMPARE(f.app->stackKinds(), QStringList{Orvanta::HomeKind});

    // Starts from the stored record, so the fields not set below, Task_ID, Done and Unlimited, are
    // expected to survive the edit.
    ProjectRecord expected = edited;
    expected.Task_Name = QStringLiteral("Second, renamed");
    expected.Task_Category = QStringLiteral("0");
    expected.Start_Day = QStringLiteral("31");
    expected.Start_Month = QStringLiteral("2");
    expected.Start_Year = QStringLiteral("2027");
    expected.End_Day = QStringLiteral("3");
    expected.End_Month = QStringLiteral("3");
    expected.End_Year = QStringLiteral("2027");
    expected.Budget = QStringLiteral("80");
    // The record keeps its place; the other rows keep their text without separator lines.
    QCOMPARE(QString::fromUtf8(f.projectsBytes()),
             first.toRow() + rowWithSeparator(expected) + third.toRow());
}

// The edit form applies the same name rule as the new form: "=" is refused, and since the name is
// long enough, the focus is not requested.
void ProjectForms::editRefusalLeavesTheFileUntouched()
{
    Fixture f;
    const ProjectRecord stored =
        project(QStringLiteral("200"), QStringLiteral("Move"), {1, 3, "2026", 20, 4, "2026"});
    QVERIFY(f.store.appendProject(stored));
    const QByteArray before = f.projectsBytes();
    EditProject form;
    f.open(form, itemOf(stored));
    form.setTaskName(QStringLiteral("Move = soon"));
    QSignalSpy focus(&form, &ProjectForm::nameFocusRequested);

    QVERIFY(!form.cmd_next());
    QCOMPARE(form.completionText(), QStringLiteral("Invalid project name"));
    QCOMPARE(form.completionColor(), QStringLiteral("#ff4444"));
    QCOMPARE(focus.size(), 0);
    // The bytes are compared, not the parsed records, so a rewrite with the same content in
    // another layout would count as a change.
    QCOMPARE(f.projectsBytes(), before);
    QCOMPARE(f.topKind(), QStringLiteral("EditProject"));
}

// Two kinds of failure are kept apart. A file that cannot be read gives an error worth retrying
// and a message box with the reason; a project that is no longer in the file gives only the
// message on the form.
void ProjectForms::editReportsWhatCannotBeSaved_data()
{
    QTest::addColumn<QByteArray>("file"); // "dir": a folder in the file's place
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("reasonShown");

    const ProjectRecord other =
        project(QStringLiteral("999"), QStringLiteral("Other"), {1, 3, "2026", 20, 4, "2026"});
    QTest::newRow("unreadable") << QByteArray("dir")
                                << "[Err] unable to save the project! Try again" << true;
    // An empty value means that no file is created at all, so the save meets a data folder without
    // a projects file.
    QTest::newRow("missing") << QByteArray() << "This project is no longer stored" << false;
    QTest::newRow("no rows") << QByteArray("\r\n**\r\n") << "This project is no longer stored"
                             << false;
    // The file is readable and has a valid row, but under id 999. The save must not append project
    // 200 or overwrite the other one.
    QTest::newRow("another project only")
        << rowWithSeparator(other).toUtf8() << "This project is no longer stored" << false;
}

void ProjectForms::editReportsWhatCannotBeSaved()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QFETCH(bool, reasonShown);
    Fixture f;
    if (file == "dir")
        QVERIFY(QDir().mkpath(f.store.pathOf(RecordStore::ProjectsFile)));
    else if (!file.isEmpty())
        f.writeProjects(file);
    // Id 200 occurs in none of the prepared files, so the save has no row to replace in any of the
    // cases.
    const ProjectRecord edited =
        project(QStringLiteral("200"), QStringLiteral("Move"), {1, 3, "2026", 20, 4, "2026"});
    EditProject form;
    f.open(form, itemOf(edited));
    QSignalSpy box(f.app.get(), &Orvanta::msgBoxRequested);

    QVERIFY(!form.cmd_next());
    QCOMPARE(form.completionText(), message);
    QCOMPARE(form.completionColor(), QStringLiteral("#994444"));
    QCOMPARE(box.size(), reasonShown ? 1 : 0);
    QCOMPARE(f.topKind(), QStringLiteral("EditProject"));
    // The failed save must leave the place as it found it: a folder remains a folder, and file
    // content remains the same to the byte.
    if (file == "dir")
        QVERIFY(QFileInfo(f.store.pathOf(RecordStore::ProjectsFile)).isDir());
    else
        QCOMPARE(f.projectsBytes(), file);
}

// Leaving either form discards the changed name without a question or a write, and returns to
// whichever screen lay beneath it.
void ProjectForms::backButtonsLeaveWithoutStoring()
{
    Fixture f;
    const ProjectRecord stored =
        project(QStringLiteral("200"), QStringLiteral("Move"), {1, 3, "2026", 20, 4, "2026"});
    QVERIFY(f.store.appendProject(stored));
    const QByteArray before = f.projectsBytes();
    {
        // The inner scope ends the first form's life before the edit form is opened on the same
        // app.
        NewProject form;
        f.open(form);
        form.setTaskName(QStringLiteral("Unsaved"));
        form.BackBtn();
        QCOMPARE(f.app->stackKinds(), QStringList{Orvanta::HomeKind});
    }
    QVERIFY(f.app->pushScreen(QStringLiteral("Projects"), itemOf(stored)));
    EditProject form;
    f.open(form, itemOf(stored));
    form.setTaskName(QStringLiteral("Unsaved"));
    form.BackBtn();
    // Only the form is gone; the Projects screen it was opened over is on top again.
    QCOMPARE(f.app->stackKinds(), (QStringList{Orvanta::HomeKind, QStringLiteral("Projects")}));
    QCOMPARE(f.projectsBytes(), before);
}

// Runs the tests on a QCoreApplication, without a GUI or a display; the forms are used here as
// plain objects. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(ProjectForms)
#include "tst_project_forms.moc"
