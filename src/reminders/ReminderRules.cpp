/*
 * Picks the projects to remind about at a given moment and words their notifications.
 * readProjectStates joins the projects file with counts taken from the tasks file; dueReminders
 * passes each joined state to reminderFor, which chooses a case from the days left and lets bodyOf
 * add progress and budget. The rules themselves read no file and keep no state: time, spans and
 * the IDs already reminded come in as arguments.
 */
#include "reminders/ReminderRules.h"

#include "data/Dates.h"
#include "data/Numbers.h"
#include "data/RowText.h"
#include "views/StatusForms.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace orvanta::reminders {

namespace {

// The texts' context in the catalogues is this namespace's, as lupdate names it.
QString tr(const char* text, const char* comment = nullptr, int n = -1)
{
    return QCoreApplication::translate("orvanta::reminders", text, comment, n);
}

// The plural count of translate() is an int while days are qint64: a larger value stops at the int
// maximum instead of wrapping.
int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

// "40 % done", with what is left of the budget where the project has one.
QString bodyOf(const ProjectState& project, int progress, const QLocale& locale)
{
    QString body = tr("%1 % done").arg(progress);
    const qint64 budget = readWholeNumber(project.record.Budget);
    if (budget > 0) {
        const qint64 left = budget - project.totals.expensesSum;
        // A budget of 500 with 620 spent gives left = -120, worded as over by 120; one spent
        // exactly counts as 0 left.
        if (left >= 0)
            body += tr(", %1 of the budget left").arg(status::currencyText(left, locale));
        else
            body += tr(", budget over by %1").arg(status::currencyText(-left, locale));
    }
    return body;
}

} // namespace

std::optional<Reminder> reminderFor(const ProjectState& project, const QDateTime& now,
                                    const QList<int>& spans, bool postedToday,
                                    const QLocale& locale)
{
    const ProjectRecord& record = project.record;
    if (postedToday || readWholeNumber(record.Done) > 0 || record.Unlimited == u"true")
        return std::nullopt;
    const QDateTime end = dates::fromStored(record.End_Day, record.End_Month, record.End_Year, now);
    const qint64 days = dates::calendarDaysUntil(end, now);

    Reminder reminder;
    reminder.projectId = record.Task_ID;
    reminder.projectName = record.Task_Name;
    reminder.openTasks = project.openTasks;
    reminder.progress = averageProgress(project.totals.taskCount, project.totals.progressSum);
    const QString& name = record.Task_Name;
    if (days == 0) {
        reminder.kind = ReminderKind::EndsToday;
        reminder.summary = tr("%1 ends today").arg(name);
    } else if (days > 0) {
        // The match is exact: with spans 1 and 7, a project 5 days off gives nothing, and a span
        // day on which no check ran is not made up for later.
        if (!spans.contains(days))
            return std::nullopt;
        reminder.kind = ReminderKind::EndsSoon;
        reminder.days = days;
        reminder.summary = days == 1
                               ? tr("%1 ends tomorrow").arg(name)
                               : tr("%1 ends in %n days", nullptr, clampToInt(days)).arg(name);
    } else {
        // Spans play no part once the end has passed: the project qualifies again on each later
        // day while a task is open.
        if (project.openTasks <= 0)
            return std::nullopt;
        reminder.kind = ReminderKind::RanOut;
        reminder.days = -days;
        // translate() fills %n first; the two-string arg() then sets %1 and %2 in one pass, so a
        // name that contains "%2" stays as typed.
        reminder.summary = tr("%1 ended %n days ago with %2", nullptr, clampToInt(-days))
                               .arg(name, tr("%n open tasks", nullptr, project.openTasks));
    }
    reminder.body = bodyOf(project, reminder.progress, locale);
    return reminder;
}

QList<Reminder> dueReminders(const QList<ProjectState>& projects, const QDateTime& now,
                             const QList<int>& spans, const QSet<QString>& postedToday,
                             const QLocale& locale)
{
    QList<Reminder> due;
    for (const ProjectState& project : projects) {
        if (auto reminder = reminderFor(project, now, spans,
                                        postedToday.contains(project.record.Task_ID), locale))
            due.append(std::move(*reminder));
    }
    return due;
}

bool readProjectStates(RecordStore& store, QList<ProjectState>* out, QString* error)
{
    out->clear();
    const QList<ProjectRecord> projects = store.projects();
    if (store.lastReadFailed()) {
        *error = store.lastError();
        return false;
    }
    const QString tasks = store.ReadDataFile(RecordStore::TasksFile);
    if (store.lastReadFailed()) {
        *error = store.lastError();
        return false;
    }
    const QHash<QString, ProjectTotals> totals = ProjectTotals::ofTasks(tasks.toUtf8());
    QHash<QString, int> open;
    QHash<QString, qint64> updated;
    if (!rowtext::holdsNoRows(tasks)) {
        rowtext::forEachRow(tasks, [&open, &updated](QStringView row) {
            const TaskRecord task = TaskRecord::fromRow(row);
            if (readWholeNumber(task.Done) <= 0)
                ++open[task.Main_Task_ID];
            // operator[] starts a project at 0, so LastUpdate values of 500, 900 and 700 leave
            // 900.
            qint64& last = updated[task.Main_Task_ID];
            last = std::max(last, readWholeNumber(task.LastUpdate));
        });
    }
    // value() gives zeros for a project without tasks; tasks whose Main_Task_ID matches no project
    // are dropped here.
    for (const ProjectRecord& record : projects)
        out->append({record, totals.value(record.Task_ID), open.value(record.Task_ID),
                     updated.value(record.Task_ID)});
    return true;
}

} // namespace orvanta::reminders
