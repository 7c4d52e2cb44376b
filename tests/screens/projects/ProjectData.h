#pragma once

// Stored projects, tasks and notes for the project screen's tests and screenshot scenes, and
// the project list item object that the home screen hands to the project screen.

#include "data/Clock.h"
#include "data/Dates.h"
#include "data/RecordStore.h"

#include <QFile>
#include <QVariantMap>

namespace projectdata {

using orvanta::NoteRecord;
using orvanta::ProjectRecord;
using orvanta::RecordStore;
using orvanta::TaskRecord;

// 14 March 2024, 10:30 in Berlin.
constexpr qint64 Now = 1710408600000;
constexpr qint64 HourMs = 60LL * 60 * 1000;

inline ProjectRecord project(const QString& id, const QString& name, const QString& done = "0")
{
    return {id, name, "1", "1", "3", "2024", "30", "6", "2024", done, "false", "500"};
}

inline TaskRecord task(const QString& projectId, const QString& id, const QString& name,
                       const QString& importance = "0", qint64 lastUpdate = Now - 3 * 24 * HourMs,
                       const QString& done = "0", const QString& progress = "0",
                       const QString& expenses = "0")
{
    return {projectId, id, name, importance, QString::number(lastUpdate), done, progress, expenses};
}

inline NoteRecord note(const QString& id, const QString& taskId, const QString& text,
                       bool photo = false)
{
    return {id, taskId, "txt", text, id, "0", photo ? id : QStringLiteral("0")};
}

// The project list item object of a stored project, as the home screen builds it.
inline QVariantMap itemOf(const ProjectRecord& p, int appHeight = 720,
                          const orvanta::Clock& clock = orvanta::Clock(Now))
{
    using namespace orvanta;
    const QDateTime now = dates::now(clock);
    const QDateTime start = dates::fromStored(p.Start_Day, p.Start_Month, p.Start_Year, now);
    const QDateTime end = dates::fromStored(p.End_Day, p.End_Month, p.End_Year, now);
    return {
        {"Task_ID", p.Task_ID},
        {"Task_Name", p.Task_Name},
        {"Task_Category", p.Task_Category},
        {"Start_Day", p.Start_Day},
        {"Start_Month", p.Start_Month},
        {"Start_Year", p.Start_Year},
        {"End_Day", p.End_Day},
        {"End_Month", p.End_Month},
        {"End_Year", p.End_Year},
        {"Done", p.Done},
        {"Unlimited", p.Unlimited},
        {"Budget", p.Budget},
        {"StartTime", start},
        {"EndTime", end},
        {"Totaldays", dates::dayCount(start, end)},
        {"Remainingdays", dates::remainingDays(end, now, p.Unlimited == u"true")},
        {"NumProgress", 0},
        {"AllProgressCount", 0},
        {"TotalExpenses", 0},
        {"AppHeight", appHeight},
    };
}

// Two projects: Garden (P1) with four tasks in every state and notes 101, 103 (with photos)
// and 104, and Kitchen (P2) with a task and note 102; Kitchen's rows lie between Garden's.
inline bool writeSample(RecordStore& store)
{
    bool ok = store.appendProject(project("P1", "Garden")) &&
              store.appendProject(project("P2", "Kitchen"));
    ok = ok && store.appendTasks({
                   task("P1", "T1", "Dig the beds", "0", Now - 3 * 24 * HourMs - 5 * HourMs, "0",
                        "55", "250"),
                   task("P2", "K1", "Paint the walls", "1"),
               });
    ok = ok && store.appendTasks({
                   task("P1", "T2", "Order seeds", "1", Now - 40 * 24 * HourMs,
                        QString::number(Now - 2 * 24 * HourMs), "100", "40"),
                   task("P1", "T3", "Build a compost heap", "1", Now - 20 * HourMs),
                   task("P1", "T4", "Plant the hedge", "0", Now - 9 * 24 * HourMs, "0", "80"),
               });
    ok = ok && store.appendNote(note("101", "T1", "Soil is heavy clay", true)) &&
         store.appendNote(note("102", "K1", "White, matt")) &&
         store.appendNote(note("103", "T2", "Tomatoes and beans", true)) &&
         store.appendNote(note("104", "T1", "Borrow a rotavator"));
    for (const char* photo : {"101.jpg", "101_Small.jpg", "103.jpg", "103_Small.jpg"}) {
        QFile file(store.pathOf(QString::fromLatin1(photo)));
        ok = ok && file.open(QIODevice::WriteOnly) && file.write("jpeg") == 4;
    }
    return ok;
}

} // namespace projectdata
