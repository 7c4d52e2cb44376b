// The home screen's scenes: cards in every state a project can be in, scrolled through, and a
// file that cannot be read.
#include "Scenes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QQuickItem>

namespace orvanta::test {
namespace {

// Reads the date and time in the computer's own zone. The milliseconds differ between zones, but
// the calendar day and wall-clock time stay as written, which keeps the scenes' day-based dates in
// step with Now.
qint64 localMs(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second)).toMSecsSinceEpoch();
}

// Every project date below is chosen relative to this moment. Moving it can change a card's state:
// from 13 March on, for example, the trip in project 4 would no longer lie in the future.
const qint64 Now = localMs(2026, 3, 10, 14, 30, 15);

// Fills TaskRecord by position, so the order of the values must follow the order of its fields.
// Task ids start from 1700000100000 and project ids from 1700000000000, which keeps them apart:
// task 1 is 1700000100001, project 1 is 1700000000001.
TaskRecord task(const QString& projectId, int n, int progress, int expenses)
{
    return {projectId,
            QString::number(1700000100000LL + n),
            QStringLiteral("Task %1").arg(n),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QString::number(progress),
            QString::number(expenses)};
}

// Seven projects, one in each state: no tasks, progress, time over, pending, budget over,
// unlimited and completed.
void storeEveryState(RecordStore& store)
{
    // Builds one record from short literals. Dates are written day/month/year, and done stays "0"
    // unless the caller passes a completion time, as project 7 does.
    const auto p = [](int n, const char* name, const char* category, const char* start,
                      const char* end, const char* unlimited, const char* budget,
                      const QString& done = QStringLiteral("0")) {
        // "18/2/2026" becomes "18", "2" and "2026". The parts are indexed without a check, so each
        // date literal must contain both slashes.
        const QStringList s = QString::fromLatin1(start).split(QLatin1Char('/'));
        const QStringList e = QString::fromLatin1(end).split(QLatin1Char('/'));
        return ProjectRecord{QString::number(1700000000000LL + n),
                             QString::fromUtf8(name),
                             QString::fromLatin1(category),
                             s[0],
                             s[1],
                             s[2],
                             e[0],
                             e[1],
                             e[2],
                             done,
                             QString::fromLatin1(unlimited),
                             QString::fromLatin1(budget)};
    };
    // Measured against 10 March 2026: project 3 ended on 31 January, project 4 starts three days
    // later, and project 7 has a completion time of 20 February in place of "0". Project 6 has
    // equal start and end dates because it is marked unlimited.
    const QList<ProjectRecord> projects{
        p(1, "Kitchen garden", "3", "1/3/2026", "31/3/2026", "false", "0"),
        p(2, "Quarterly report", "1", "18/2/2026", "20/3/2026", "false", "500"),
        p(3, "Tax return 2025", "1", "1/1/2026", "31/1/2026", "false", "0"),
        p(4, "Summer trip to the coast", "2", "13/3/2026", "12/4/2026", "false", "1200"),
        p(5, "Bathroom renovation", "3", "1/2/2026", "30/6/2026", "false", "2000"),
        p(6, "Learn Spanish", "2", "1/1/2026", "1/1/2026", "true", "300"),
        p(7, "Move the office", "1", "1/1/2026", "28/2/2026", "false", "800",
          QString::number(localMs(2026, 2, 20, 17, 0))),
    };
    for (const ProjectRecord& project : projects) {
        // qFatal ends the program, so a store that refuses a record cannot lead to a picture with
        // cards missing.
        if (!store.appendProject(project))
            qFatal("cannot store the scene's projects");
    }
    // Must use the same base number as the lambda p, since this id is what ties a task to its
    // project: id(2) gives "1700000000002", the Quarterly report.
    const auto id = [](int n) { return QString::number(1700000000000LL + n); };
    // The expenses are picked against the budgets: project 5 spends 1500 + 900 = 2400 of 2000 and
    // is over, while project 2 spends 120 + 80 + 50 = 250 of 500. Projects 1 and 4 get no tasks.
    // The task numbers run on across projects, so no two tasks share an id.
    if (!store.appendTasks(
            {task(id(2), 1, 40, 120), task(id(2), 2, 60, 80), task(id(2), 3, 100, 50),
             task(id(3), 4, 80, 0), task(id(5), 5, 30, 1500), task(id(5), 6, 20, 900),
             task(id(6), 7, 35, 45), task(id(7), 8, 100, 640), task(id(7), 9, 90, 210)}))
        qFatal("cannot store the scene's tasks");
}

void everyState(UiOptions& options)
{
    // The clock and the stored projects belong together; with the system clock the cards would
    // drift from one state to another as days pass.
    options.nowMs = Now;
    options.prepare = storeEveryState;
}

// Scrolls the list so that the given row is the first in view (ListView.Beginning).
bool showFrom(UiHarness& ui, int row)
{
    QQuickItem* list = ui.item(QStringLiteral("MainList"));
    if (!list || !list->isVisible())
        return false;
    // Rows count from 0, so row 3 is the fourth card. ListView does not scroll past its end, so a
    // row close to the end may come to rest lower than the top.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0));
    ui.settle();
    return true;
}

// Starting at rows 0, 3 and 5 spreads the seven cards over three pictures.
const SceneGroup homeScenes{{
    {"home-cards-1", 0, [](UiHarness& ui) { return showFrom(ui, 0); }, everyState},
    {"home-cards-2", 0, [](UiHarness& ui) { return showFrom(ui, 3); }, everyState},
    {"home-cards-3", 0, [](UiHarness& ui) { return showFrom(ui, 5); }, everyState},
    {"home-unreadable", 0,
     [](UiHarness& ui) { return ui.waitFor([&] { return ui.isShown(QStringLiteral("MsgBox")); }); },
     [](UiOptions& options) {
         options.prepare = [](RecordStore& store) {
             // A directory takes the name of the projects file, so the path exists but cannot be
             // read as a file. mkdir creates just this last level and relies on the data directory
             // being there already.
             QDir().mkdir(store.pathOf(RecordStore::ProjectsFile));
         };
     }},
}};

} // namespace
} // namespace orvanta::test
