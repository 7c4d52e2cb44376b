// The project card: every text, colour and bar for the states a project can be in, the
// artwork by density, and a card reused for another project.

#include "HomeFixture.h"

#include "data/Dates.h"
#include "views/OrvantaHomeViewInnerClass0.h"
#include "views/ProjectListItem.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

// Checks what a project card shows for a given project, its task totals, the clock and the screen.
// Most tests follow one path: a record and totals go through projectListItem into a map, the card
// is handed the test application, setItem passes the map on, and the card's getters are compared
// with written-out values. Other checks compare two cards property by property, so a card that was
// resized or reused must match one drawn from scratch. The clock is fixed because the day counts,
// percentages and colours depend on the current time.
Q_DECLARE_METATYPE(orvanta::ProjectRecord)
Q_DECLARE_METATYPE(orvanta::ProjectTotals)

namespace {

// The completed row expects a written-out date, "Sunday, March 1, 2026", so the card gets a fixed
// locale and the result does not depend on the machine's language.
const QLocale English(QLocale::English, QLocale::UnitedStates);

// Always uses FixedNow, so it suits only tests whose card also runs on that clock. drawsEveryState
// varies the clock per row and calls projectListItem itself.
QVariantMap itemOf(const ProjectRecord& record, const ProjectTotals& totals, int appHeight = 1200)
{
    return projectListItem(record, totals, dates::fromMs(FixedNow), appHeight);
}

// Every drawn value of a card, to compare two cards.
QVariantMap lookOf(const OrvantaHomeViewInnerClass0& card)
{
    // Reads the properties through the meta-object, so a property added to the card later joins
    // the comparison without a change here.
    QVariantMap look;
    const QMetaObject* meta = card.metaObject();
    // Starting at propertyOffset leaves out the properties inherited from base classes and keeps
    // those the card class declares itself.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // A QByteArray makes the comparisons below compare text; with plain char pointers they
        // would compare addresses.
        const QByteArray name = property.name();
        // These three say which entry the card was given and from where, not how it looks. Two
        // cards with the same look may differ in them.
        if (name != "item" && name != "listModel" && name != "row")
            look.insert(QString::fromLatin1(name), property.read(&card));
    }
    return look;
}

} // namespace

// Qt Test runs a slot ending in _data first and then calls the slot of the same name once for each
// row. A test that draws builds its own application and cards, so nothing carries over from one
// row or test to the next.
class HomeCard : public QObject {
    Q_OBJECT
private slots:
    // Tests the map alone, without a card: its exact set of keys, the values worked out from the
    // dates, and that a round trip through fromMap and toMap loses nothing.
    void listItemHasTheKeysOfTheProject();
    void drawsEveryState_data();
    void drawsEveryState();
    void sizesFollowTheScreenHeight();
    void artworkAndSmallFontsByDensity_data();
    void artworkAndSmallFontsByDensity();
    void reusedCardShowsOnlyItsNewProject_data();
    void reusedCardShowsOnlyItsNewProject();
    void withoutItemDrawsNothing();
};

void HomeCard::listItemHasTheKeysOfTheProject()
{
    const ProjectRecord record = project(QStringLiteral("1772000000000"), QStringLiteral("Garden"),
                                         QStringLiteral("1/1/2026"), QStringLiteral("31/1/2026"));
    // The three totals are the number of tasks, the sum of their progress and the sum of their
    // expenses. They come back below as NumProgress, AllProgressCount and TotalExpenses.
    const QVariantMap map = itemOf(record, {3, 200, 75}, 1180);
    QStringList keys{
        "Task_ID",       "Task_Name",   "Task_Category",    "Start_Day",     "Start_Month",
        "Start_Year",    "End_Day",     "End_Month",        "End_Year",      "Done",
        "Unlimited",     "Budget",      "StartTime",        "EndTime",       "Totaldays",
        "Remainingdays", "NumProgress", "AllProgressCount", "TotalExpenses", "AppHeight"};
    // keys() is compared in its declared order, before the sort. QVariantMap returns its keys
    // sorted, so the same list has to be sorted before the second comparison.
    QCOMPARE(ProjectListItem::keys(), keys);
    keys.sort();
    QCOMPARE(map.keys(), keys);
    QCOMPARE(map.value("Task_ID").toString(), QStringLiteral("1772000000000"));
    QCOMPARE(map.value("Task_Name").toString(), QStringLiteral("Garden"));
    QCOMPARE(map.value("Start_Month").toString(), QStringLiteral("1"));
    // A project stores only days; the time of day comes from now, cut to the minute. With now at
    // 14:30:15, both ends fall at 14:30:00, which is why a project ending today is already over by
    // 15 seconds.
    QCOMPARE(map.value("StartTime").toDateTime(), QDateTime(QDate(2026, 1, 1), QTime(14, 30)));
    QCOMPARE(map.value("EndTime").toDateTime(), QDateTime(QDate(2026, 1, 31), QTime(14, 30)));
    QCOMPARE(map.value("Totaldays").toInt(), 30);
    // The end, 31 January, lies before now, so the remaining days are held at 0 and do not go
    // negative.
    QCOMPARE(map.value("Remainingdays").toInt(), 0);
    QCOMPARE(map.value("NumProgress").toInt(), 3);
    QCOMPARE(map.value("AllProgressCount").toLongLong(), 200);
    QCOMPARE(map.value("TotalExpenses").toLongLong(), 75);
    QCOMPARE(map.value("AppHeight").toInt(), 1180);
    // What the project screen hands on comes back unchanged.
    QCOMPARE(ProjectListItem::fromMap(map).toMap(), map);
}

void HomeCard::drawsEveryState_data()
{
    // The columns must be streamed in this order and with exactly these types in each row. Qt Test
    // checks the types only at run time, so a double column needs 1.0 and not 1.
    QTest::addColumn<ProjectRecord>("record");
    QTest::addColumn<ProjectTotals>("totals");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("categoryColor");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateColor");
    QTest::addColumn<QString>("jobs");
    QTest::addColumn<int>("done");
    QTest::addColumn<QString>("doneText");
    QTest::addColumn<int>("time");
    QTest::addColumn<QString>("timeText");
    QTest::addColumn<bool>("budgetShown");
    QTest::addColumn<int>("budget");
    QTest::addColumn<QString>("budgetText");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<qint64>("now");

    const QString ordinary = OrvantaHomeViewInnerClass0::OrdinaryCategoryColor;
    const QString plain = OrvantaHomeViewInnerClass0::OrdinaryDateColor;
    // Defaults describe a limited project that is not completed, has no budget and is in category
    // 3, shown as "Home". The name is fixed to "Plan", which is why the test compares the title
    // with a constant and not with a column.
    const auto p = [](const char* start, const char* end, const char* done = "0",
                      const char* unlimited = "false", const char* budget = "0",
                      const char* category = "3") {
        return project(QStringLiteral("1"), QStringLiteral("Plan"), QString::fromLatin1(start),
                       QString::fromLatin1(end), QString::fromLatin1(done),
                       QString::fromLatin1(unlimited), QString::fromLatin1(budget),
                       QString::fromLatin1(category));
    };

    // Now is 10/3/2026 14:30:15; 31/3 at 14:30 is 20 days and some hours away: 21 left.
    QTest::newRow("no tasks") << p("1/3/2026", "31/3/2026") << ProjectTotals{} << "Home" << ordinary
                              << "1/3/2026 To 31/3/2026  ( 30 Days )" << plain << "Task: 0" << 0
                              << "0 %" << 30 << "9/30 Days" << false << 0 << "" << 1.0 << FixedNow;
    // The done value is the progress sum divided by the number of tasks, with the fraction
    // dropped: 200 / 3 = 66.67 gives 66.
    QTest::newRow("tasks at 40, 60 and 100")
        << p("1/3/2026", "31/3/2026", "0", "false", "0", "1") << ProjectTotals{3, 200, 0} << "Work"
        << ordinary << "1/3/2026 To 31/3/2026  ( 30 Days )" << plain << "Task: 3" << 66 << "66 %"
        << 30 << "9/30 Days" << false << 0 << "" << 1.0 << FixedNow;
    // The time value rounds up where the done value cuts off: 30 days less 10 left is 20, and 20
    // of 30 is 66.67, expected as 67. The 250 % shows that a label is not held to 100.
    QTest::newRow("30 days with 10 left")
        << p("18/2/2026", "20/3/2026", "0", "false", "0", "2") << ProjectTotals{1, 250, 0}
        << "Personal" << ordinary << "18/2/2026 To 20/3/2026  ( 30 Days )" << plain << "Task: 1"
        << 250 << "250 %" << 67 << "20/30 Days" << false << 0 << "" << 1.0 << FixedNow;
    // Start and end are the same day, so the total is 0 days. The time value is expected to be 100
    // here, and a division by the total has to be avoided.
    QTest::newRow("0 days, ends today")
        << p("10/3/2026", "10/3/2026") << ProjectTotals{} << "Time over"
        << "#ff4444"
        << "10/3/2026 To 10/3/2026  (Time is over before 0 Days )"
        << "#994444"
        << "Task: 0" << 0 << "0 %" << 100 << "0/0 Days" << false << 0 << "" << 1.0 << FixedNow;
    // From 31 January to 10 March is 28 + 10 = 38 days. The negative sum also passes through the
    // average: -30 / 2 = -15.
    QTest::newRow("time over") << p("1/1/2026", "31/1/2026") << ProjectTotals{2, -30, 0}
                               << "Time over"
                               << "#ff4444"
                               << "1/1/2026 To 31/1/2026  (Time is over before 38 Days )"
                               << "#994444"
                               << "Task: 2" << -15 << "-15 %" << 100 << "30/30 Days" << false << 0
                               << "" << 1.0 << FixedNow;
    // Across the change to summer time on 29/3 the calendar count holds.
    QTest::newRow("pending, starts in 3 days")
        << p("13/3/2026", "12/4/2026") << ProjectTotals{} << "Pending"
        << "#ff4444"
        << "13/3/2026 To 12/4/2026  (Remaining time to start 3 Days )"
        << "#994444"
        << "Task: 0" << 0 << "0 %" << -10 << "-3/30 Days" << false << 0 << "" << 1.0 << FixedNow;
    // The budget value is the share spent: 50 of 200 is 25. The label shows the amount spent,
    // while the budget itself appears at the end of the date line.
    QTest::newRow("budget 200, spent 50")
        << p("1/3/2026", "31/3/2026", "0", "false", "200") << ProjectTotals{1, 10, 50} << "Home"
        << ordinary << "1/3/2026 To 31/3/2026  ( 30 Days ) (Budget $200)" << plain << "Task: 1"
        << 10 << "10 %" << 30 << "9/30 Days" << true << 25 << "$50" << 1.0 << FixedNow;
    // Only a budget spent beyond its sum is over.
    QTest::newRow("budget 200, spent exactly 200")
        << p("1/3/2026", "31/3/2026", "0", "false", "200") << ProjectTotals{1, 10, 200} << "Home"
        << ordinary << "1/3/2026 To 31/3/2026  ( 30 Days ) (Budget $200)" << plain << "Task: 1"
        << 10 << "10 %" << 30 << "9/30 Days" << true << 100 << "$200" << 1.0 << FixedNow;
    // 240 of 200 is 120 %. Going over budget changes the category text and colour only; the date
    // line keeps its ordinary colour.
    QTest::newRow("budget 200, spent 240")
        << p("1/3/2026", "31/3/2026", "0", "false", "200") << ProjectTotals{2, 10, 240}
        << "Budget over"
        << "#ff9944"
        << "1/3/2026 To 31/3/2026  ( 30 Days ) (Budget $200)" << plain << "Task: 2" << 5 << "5 %"
        << 30 << "9/30 Days" << true << 120 << "$240" << 1.0 << FixedNow;
    // Both conditions hold, and time over wins the category text and colour. The budget value
    // still shows 120.
    QTest::newRow("budget over while time over")
        << p("1/1/2026", "31/1/2026", "0", "false", "200") << ProjectTotals{1, 0, 240}
        << "Time over"
        << "#ff4444"
        << "1/1/2026 To 31/1/2026  (Time is over before 38 Days ) (Budget $200)"
        << "#994444"
        << "Task: 1" << 0 << "0 %" << 100 << "30/30 Days" << true << 120 << "$240" << 1.0
        << FixedNow;
    // Text that is not a number counts as no budget. The 240 spent neither shows the budget bar
    // nor marks the project as over budget.
    QTest::newRow("budget that is no number")
        << p("1/3/2026", "31/3/2026", "0", "false", "lots") << ProjectTotals{1, 0, 240} << "Home"
        << ordinary << "1/3/2026 To 31/3/2026  ( 30 Days )" << plain << "Task: 1" << 0 << "0 %"
        << 30 << "9/30 Days" << false << 0 << "" << 1.0 << FixedNow;
    // The dates are long past, yet an unlimited project is not over: its dates are ignored, and
    // the time value stays at 0.
    QTest::newRow("unlimited") << p("1/1/2026", "31/1/2026", "0", "true") << ProjectTotals{}
                               << "Home" << ordinary << "Unlimited" << plain << "Task: 0" << 0
                               << "0 %" << 0 << "Unlimited" << false << 0 << "" << 1.0 << FixedNow;
    QTest::newRow("unlimited with budget")
        << p("1/1/2026", "31/1/2026", "0", "true", "500") << ProjectTotals{1, 50, 100} << "Home"
        << ordinary << "Unlimited (Budget $500)" << plain << "Task: 1" << 50 << "50 %" << 0
        << "Unlimited" << true << 20 << "$100" << 1.0 << FixedNow;
    // The done field holds the moment of completion in milliseconds, and "0" means not completed.
    // From 1 March 10:00 to now is 9 days and some hours, shown as 9.
    const QString completedMs = QString::number(localMs(2026, 3, 1, 10, 0));
    // Completion sets the done value to 100 although the tasks average 70 / 2 = 35, replaces the
    // whole date line including its budget part, and halves the opacity. The category still reads
    // "Time over". The temporary behind qPrintable lives until the end of this statement, and p
    // has copied the text by then.
    QTest::newRow("completed") << p("1/1/2026", "31/1/2026", qPrintable(completedMs), "false",
                                    "200")
                               << ProjectTotals{2, 70, 240} << "Time over"
                               << "#ff4444"
                               << "Completed in Sunday, March 1, 2026 (Before 9 days)"
                               << "#449944"
                               << "Task: 2" << 100 << "100 %" << 100 << "30/30 Days" << true << 120
                               << "$240" << 0.5 << FixedNow;

    // On a clock at a whole minute the day's stored times fall on now itself: a project starting
    // now has started, and one ending now is over.
    const qint64 wholeMinute = localMs(2026, 3, 10, 14, 30);
    // The days left are whole calendar days plus one, so exactly 21 days count as 22. That makes
    // 21 - 22 = -1 day passed, and -1 of 21 is -4.76, which rounds up to -4.
    QTest::newRow("starts exactly now")
        << p("10/3/2026", "31/3/2026") << ProjectTotals{} << "Home" << ordinary
        << "10/3/2026 To 31/3/2026  ( 21 Days )" << plain << "Task: 0" << 0 << "0 %" << -4
        << "-1/21 Days" << false << 0 << "" << 1.0 << wholeMinute;
    // With the end equal to now the days left are 0, not 1, so all 9 of 9 days have passed.
    QTest::newRow("ends exactly now")
        << p("1/3/2026", "10/3/2026") << ProjectTotals{} << "Time over"
        << "#ff4444"
        << "1/3/2026 To 10/3/2026  (Time is over before 0 Days )"
        << "#994444"
        << "Task: 0" << 0 << "0 %" << 100 << "9/9 Days" << false << 0 << "" << 1.0 << wholeMinute;
}

void HomeCard::drawsEveryState()
{
    QFETCH(ProjectRecord, record);
    QFETCH(ProjectTotals, totals);
    QFETCH(qint64, now);
    // Uses ScreenTestApp and not HomeFixture because the clock comes from the row. The application
    // is declared before the card, so the card is destroyed first.
    ScreenTestApp f({.now = now});
    OrvantaHomeViewInnerClass0 card;
    card.setLocale(English);
    f.hand(card);
    // The item is built with the same now as the application's clock. With two different times,
    // the day counts in the item and the state drawn by the card could disagree.
    card.setItem(projectListItem(record, totals, dates::fromMs(now), 1200));

    QCOMPARE(card.titleText(), QStringLiteral("Plan"));
    // QTEST compares a value with the column of that name in the current row, so these names must
    // match those given to addColumn.
    QTEST(card.categoryText(), "category");
    QTEST(card.categoryColor(), "categoryColor");
    QTEST(card.dateText(), "date");
    QTEST(card.dateColor(), "dateColor");
    QTEST(card.jobsText(), "jobs");
    QTEST(card.doneValue(), "done");
    QTEST(card.doneText(), "doneText");
    QTEST(card.timeValue(), "time");
    QTEST(card.timeText(), "timeText");
    QTEST(card.budgetShown(), "budgetShown");
    QTEST(card.budgetValue(), "budget");
    QTEST(card.budgetText(), "budgetText");
    QTEST(card.frameOpacity(), "opacity");
    // Only a card at full opacity fades in; the completed one, at 0.5, does not.
    QCOMPARE(card.fadeIn(), card.frameOpacity() == 1.0);
    // The bars draw the values held to 0..100; the labels keep the true numbers.
    QCOMPARE(card.doneBar(), std::clamp(card.doneValue(), 0, 100));
    // In the pending row, for example, the value -10 gives a bar of 0 while the label reads "-3/30
    // Days".
    QCOMPARE(card.timeBar(), std::clamp(card.timeValue(), 0, 100));
    QCOMPARE(card.budgetBar(), std::clamp(card.budgetValue(), 0, 100));
}

void HomeCard::sizesFollowTheScreenHeight()
{
    HomeFixture f;
    OrvantaHomeViewInnerClass0 card;
    f.hand(card);
    const ProjectRecord record = project(QStringLiteral("1"), QStringLiteral("Plan"),
                                         QStringLiteral("1/3/2026"), QStringLiteral("31/3/2026"));
    card.setItem(itemOf(record, {}, 1152));
    // The padding is a hundredth of the screen height with the fraction dropped, 1152 / 100 = 11,
    // and the frame is a third of it, 1152 / 3 = 384.
    QCOMPARE(card.paddingSize(), 11);
    QCOMPARE(card.frameHeight(), 384.0);
    // The same project on a screen of another height (resized or turned): the sizes follow,
    // the card is not drawn anew, so its fade does not start again, and it looks as a card
    // drawn at that height does.
    QSignalSpy drawn(&card, &OrvantaHomeViewInnerClass0::rendered);
    // The spies are created after the first setItem, so that first drawing is not in their counts.
    QSignalSpy resized(&card, &OrvantaHomeViewInnerClass0::sizesChanged);
    card.setItem(itemOf(record, {}, 1080));
    QCOMPARE(resized.count(), 1);
    QCOMPARE(drawn.count(), 0);
    // The second card gets the height of 1080 from the start. Comparing all its properties shows
    // that the resize left no size from 1152 behind.
    OrvantaHomeViewInnerClass0 fresh;
    f.hand(fresh);
    fresh.setItem(itemOf(record, {}, 1080));
    QCOMPARE(lookOf(card), lookOf(fresh));
    QCOMPARE(card.frameHeight(), 360.0);
    // A screen of 100 pixels or less leaves the frame at its content's height.
    card.setItem(itemOf(record, {}, 100));
    QCOMPARE(card.paddingSize(), 1);
    QCOMPARE(card.frameHeight(), 0.0);
    // Anything else in the item draws the card anew.
    card.setItem(itemOf(project(QStringLiteral("1"), QStringLiteral("Plan B"),
                                QStringLiteral("1/3/2026"), QStringLiteral("31/3/2026")),
                        {}, 100));
    // The spy has counted since the first resize, so a total of 1 also shows that the change to a
    // height of 100 did not draw the card anew.
    QCOMPARE(drawn.count(), 1);
    QCOMPARE(card.titleText(), QStringLiteral("Plan B"));
}

void HomeCard::artworkAndSmallFontsByDensity_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("fontSize");

    // This row and the next hold the limit at density 160: a height of 700 still takes the 100
    // folder, 701 takes the 200 one.
    QTest::newRow("160, small") << 160.0 << QSize(480, 700) << "assets/100/Calendar.png" << 8;
    QTest::newRow("160, 701 high") << 160.0 << QSize(480, 701) << "assets/200/Calendar.png" << 15;
    QTest::newRow("240") << 240.0 << QSize(480, 800) << "assets/200/Calendar.png" << 10;
    QTest::newRow("240, 2001 wide")
        << 240.0 << QSize(2001, 1200) << "assets/400/Calendar.png" << 25;
    QTest::newRow("320") << 320.0 << QSize(720, 1280) << "assets/300/Calendar.png" << 15;
    // The font size does not follow from the folder alone: the 400 folder goes with 20 here and
    // with 25 in the rows for 240 and 380.
    QTest::newRow("320, 2560 high")
        << 320.0 << QSize(1440, 2560) << "assets/400/Calendar.png" << 20;
    QTest::newRow("380") << 380.0 << QSize(480, 800) << "assets/400/Calendar.png" << 25;
}

void HomeCard::artworkAndSmallFontsByDensity()
{
    QFETCH(double, dpi);
    QFETCH(QSize, screen);
    HomeFixture f;
    // The density and screen size are set before the card gets the application, so the first
    // drawing already uses them.
    f.metrics.set(dpi, screen);
    OrvantaHomeViewInnerClass0 card;
    f.hand(card);
    card.setItem(itemOf(project(QStringLiteral("1"), QStringLiteral("Plan"),
                                QStringLiteral("1/3/2026"), QStringLiteral("31/3/2026")),
                        {}));
    QVERIFY(card.geticon_dip());
    QTEST(card.iconPath(), "icon");
    QTEST(card.smallFontSize(), "fontSize");
    // Every density folder has its calendar icon among the app's resources.
    QCOMPARE(card.iconSource(), QStringLiteral("qrc:/") + card.iconPath());
}

void HomeCard::reusedCardShowsOnlyItsNewProject_data()
{
    QTest::addColumn<ProjectRecord>("before");
    QTest::addColumn<ProjectTotals>("beforeTotals");
    QTest::addColumn<ProjectRecord>("after");
    QTest::addColumn<ProjectTotals>("afterTotals");

    const ProjectRecord open = project(QStringLiteral("2"), QStringLiteral("Open"),
                                       QStringLiteral("1/3/2026"), QStringLiteral("31/3/2026"));
    // Differs from an open project in as many ways as possible: half opacity, its own date colour,
    // a done value of 100 and a budget overspent at 400 of 100. Anything not reset on reuse shows
    // up in the comparison.
    const ProjectRecord completedOver =
        project(QStringLiteral("1"), QStringLiteral("Done and over"), QStringLiteral("1/1/2026"),
                QStringLiteral("31/1/2026"), QString::number(localMs(2026, 2, 1)),
                QStringLiteral("false"), QStringLiteral("100"));
    const ProjectRecord pending = project(QStringLiteral("3"), QStringLiteral("Pending"),
                                          QStringLiteral("13/3/2026"), QStringLiteral("12/4/2026"));
    const ProjectRecord unlimitedBudget =
        project(QStringLiteral("4"), QStringLiteral("Unlimited"), QStringLiteral("1/1/2026"),
                QStringLiteral("31/1/2026"), QStringLiteral("0"), QStringLiteral("true"),
                QStringLiteral("300"));

    QTest::newRow("completed, over time and budget, then open")
        << completedOver << ProjectTotals{2, 150, 400} << open << ProjectTotals{};
    // The totals are the same before and after, so the differences come from the records alone:
    // the pending colours must go and the budget bar must appear.
    QTest::newRow("pending, then unlimited with budget")
        << pending << ProjectTotals{1, 20, 5} << unlimitedBudget << ProjectTotals{1, 20, 5};
    // The opposite direction: the budget bar and its text must disappear, and the time label must
    // change from "Unlimited" to day counts.
    QTest::newRow("unlimited with budget, then pending")
        << unlimitedBudget << ProjectTotals{3, 90, 900} << pending << ProjectTotals{};
}

void HomeCard::reusedCardShowsOnlyItsNewProject()
{
    QFETCH(ProjectRecord, before);
    QFETCH(ProjectTotals, beforeTotals);
    QFETCH(ProjectRecord, after);
    QFETCH(ProjectTotals, afterTotals);
    HomeFixture f;

    OrvantaHomeViewInnerClass0 reused;
    f.hand(reused);
    reused.setItem(itemOf(before, beforeTotals));
    // The first look is saved now because the next setItem overwrites it; the last check needs it.
    const QVariantMap first = lookOf(reused);
    reused.setItem(itemOf(after, afterTotals));

    // A card that has never shown another project is the reference. It shares the application, and
    // so the clock and screen, with the reused one.
    OrvantaHomeViewInnerClass0 fresh;
    f.hand(fresh);
    fresh.setItem(itemOf(after, afterTotals));
    QCOMPARE(lookOf(reused), lookOf(fresh));
    // The two projects do look different, so the comparison above means something.
    QVERIFY(first != lookOf(fresh));
}

void HomeCard::withoutItemDrawsNothing()
{
    HomeFixture f;
    OrvantaHomeViewInnerClass0 card;
    // Before the application is known, a given item waits for it.
    card.setItem(itemOf(project(QStringLiteral("1"), QStringLiteral("Plan"),
                                QStringLiteral("1/3/2026"), QStringLiteral("31/3/2026")),
                        {}));
    QVERIFY(card.titleText().isEmpty());
    // Handing over the application draws the item that was set earlier, so setItem and hand may
    // come in either order.
    f.hand(card);
    QCOMPARE(card.titleText(), QStringLiteral("Plan"));
    // An empty item leaves the card as it is.
    card.setItem({});
    QCOMPARE(card.titleText(), QStringLiteral("Plan"));
}

// Runs on a QCoreApplication without any GUI, so the card has to work out its texts, colours and
// sizes without a window. Because the test class with Q_OBJECT sits in a .cpp file, its generated
// moc code is included after it.
QTEST_GUILESS_MAIN(HomeCard)
#include "tst_home_card.moc"
