#pragma once

#include "data/RecordStore.h"
#include "data/Records.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QTime>

#include <optional>

namespace orvanta::reminders {

// How long before its end a project reminds, in days: "1 day", "3 days", "1 week".
inline constexpr int SpanDay = 1;
inline constexpr int SpanThreeDays = 3;
inline constexpr int SpanWeek = 7;

struct ReminderSettings {
    bool enabled = false;
    QTime time = QTime(9, 0);
    // The chosen spans, each one of the three above, in ascending order.
    QList<int> spans = {SpanDay};

    friend bool operator==(const ReminderSettings&, const ReminderSettings&) = default;
};

enum class ReminderKind {
    EndsToday, // the end date is today
    EndsSoon,  // the end date is a chosen span ahead
    RanOut,    // the end date has passed and tasks are still open
};

// One notification to post for one project.
struct Reminder {
    QString projectId;
    QString projectName;
    ReminderKind kind = ReminderKind::EndsToday;
    qint64 days = 0; // days left (EndsSoon) or days since the end (RanOut)
    int openTasks = 0;
    int progress = 0; // the card's average progress in percent
    QString summary;
    QString body;
};

// What a project needs for its rule: its record, its tasks' totals and how many are open.
struct ProjectState {
    ProjectRecord record;
    ProjectTotals totals;
    int openTasks = 0;
    qint64 lastTaskUpdate = 0; // the latest LastUpdate of its tasks, in ms; 0 without tasks
};

// The day rule of one project at now: a completed project, an unlimited one, one already
// reminded today, and one whose end is no chosen span ahead (nor today, nor passed with open
// tasks) give nothing. Texts in the locale's forms and the app's language.
std::optional<Reminder> reminderFor(const ProjectState& project, const QDateTime& now,
                                    const QList<int>& spans, bool postedToday,
                                    const QLocale& locale = QLocale());

// The rule for every project, in the given order; postedToday holds the Task_IDs reminded
// today already.
QList<Reminder> dueReminders(const QList<ProjectState>& projects, const QDateTime& now,
                             const QList<int>& spans, const QSet<QString>& postedToday,
                             const QLocale& locale = QLocale());

// The projects with their totals and open tasks, read through the store: the projects file
// once and the tasks file once. False (reason in error) when either cannot be read.
bool readProjectStates(RecordStore& store, QList<ProjectState>* out, QString* error);

} // namespace orvanta::reminders
