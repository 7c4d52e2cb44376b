// The home screen's list without a window: LoadTaskData over 1,000 projects and 20,000 tasks
// (read both files, sum every project's tasks in one pass beside the project rows, build the
// items and the model), against reading both files once and scanning their rows. Beside it,
// the per-project way: two reads and scans of the tasks file for every project.
//
//   bench_home [--runs N] [--without-per-project]

#include "BenchTiming.h"
#include "Orvanta.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "data/RecordStore.h"
#include "data/RowText.h"
#include "platform/LocalTime.h"
#include "platform/testing/FakePlatform.h"
#include "views/OrvantaHomeView.h"
#include "views/ProjectListModel.h"
#include "views/ScreenServices.h"
#include "views/Theme.h"
#include "views/UndoBar.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace orvanta;
using namespace orvanta::bench;

namespace {

constexpr int Projects = 1000;
constexpr int Tasks = 20000;
constexpr qint64 Base = 1700000000000;

bool writeData(RecordStore& store)
{
    QStringList projects;
    for (int i = 0; i < Projects; ++i) {
        ProjectRecord p;
        p.Task_ID = QString::number(Base + i * 1000);
        p.Task_Name = QStringLiteral("Project number %1 of the benchmark").arg(i + 1);
        p.Task_Category = QString::number(1 + i % 3);
        p.Start_Day = QString::number(1 + i % 28);
        p.Start_Month = QString::number(1 + i % 12);
        p.Start_Year = QStringLiteral("2025");
        p.End_Day = QString::number(1 + (i * 7) % 31);
        p.End_Month = QString::number(1 + (i * 5) % 12);
        p.End_Year = QStringLiteral("2027");
        p.Done = i % 10 == 0 ? QString::number(Base + 5000000) : QStringLiteral("0");
        p.Unlimited = i % 7 == 0 ? QStringLiteral("true") : QStringLiteral("false");
        p.Budget = QString::number(i % 4 == 0 ? 0 : 1000 + i);
        projects << p.toRow();
    }
    // Tasks come mostly in runs per project, as the new-tasks form appends them, with some
    // added later to older projects.
    QRandomGenerator random(8);
    QStringList tasks;
    for (int t = 0; t < Tasks; ++t) {
        const int project = t % 5 == 4 ? int(random.bounded(Projects)) : t / (Tasks / Projects);
        TaskRecord task;
        task.Main_Task_ID = QString::number(Base + project * 1000);
        task.Task_ID = QString::number(Base + 10000000 + t * 10);
        task.Task_Name = QStringLiteral("Task %1 with a name of ordinary length").arg(t);
        task.Task_Importance = QString::number(t % 2);
        task.LastUpdate = QString::number(Base + t);
        task.Done = QStringLiteral("0");
        task.Progress = QString::number(random.bounded(101));
        task.Expenses = QString::number(random.bounded(500));
        tasks << task.toRow();
    }
    return store.appendRows(RecordStore::ProjectsFile, projects) &&
           store.appendRows(RecordStore::TasksFile, tasks);
}

} // namespace

int main(int argc, char** argv)
{
    // As the app does at its start.
    settleLocalTimeZone();
    QCoreApplication app(argc, argv);
    int runs = 21;
    const QStringList args = QCoreApplication::arguments();
    if (args.value(1) == QLatin1String("--runs"))
        runs = std::max(1, args.value(2).toInt());
    // For profiling the home screen's own work alone.
    const bool perProject = !args.contains(QLatin1String("--without-per-project"));

    QTemporaryDir dir;
    Clock clock(QDateTime(QDate(2026, 3, 10), QTime(14, 30, 15)).toMSecsSinceEpoch());
    RecordStore store(dir.path(), &clock);
    if (!dir.isValid() || !writeData(store)) {
        std::fprintf(stderr, "bench_home: cannot write the data\n");
        return 1;
    }
    FakeAdClient ads(false);
    FakeSystemLinks links;
    FakeScreenMetrics metrics(320, {720, 1280});
    PlatformServices::Parts device;
    device.links = &links;
    device.metrics = &metrics;
    PlatformServices platform(device);
    AppServices services;
    services.store = &store;
    services.platform = &platform;
    // The screens' own services, made as the app's start makes them.
    ScreenServices screens(services, nullptr);
    services.clock = &clock;
    ShellParts parts;
    services.ads = &ads;
    Orvanta shell(services, parts);
    OrvantaHomeView home;
    home.setScreenHeight(1152);
    home.setApp(&services);
    // Settings.dat exists from here on, as after the first start.
    store.AppGetSettings(QStringLiteral("HideProjects"));

    const auto load = [&] { sink = sink + home.LoadTaskData(); };
    const auto scan = [&] {
        qint64 rows = 0;
        for (const QString& file : {RecordStore::ProjectsFile, RecordStore::TasksFile}) {
            const QString text = store.ReadDataFile(file);
            rowtext::forEachRow(text, [&rows](QStringView) { ++rows; });
        }
        sink = sink + rows;
    };
    load();
    scan();
    std::vector<double> loadTimes;
    std::vector<double> scanTimes;
    for (int i = 0; i < runs; ++i) {
        loadTimes.push_back(elapsedMs(load));
        scanTimes.push_back(elapsedMs(scan));
    }
    const double loadMs = median(loadTimes);
    const double scanMs = median(scanTimes);

    // The per-project way: two reads and scans of the tasks file for each listed project.
    const double perProjectMs = !perProject ? 0 : elapsedMs([&] {
        const QList<ProjectRecord> projects = store.projects();
        for (const ProjectRecord& project : projects) {
            const auto progress = store.GetAllProgressVal(project.Task_ID);
            sink =
                sink + progress.first + progress.second + store.GetAllExpensesVal(project.Task_ID);
        }
    });

    // Where LoadTaskData's time goes.
    std::vector<double> rowTimes;
    std::vector<double> totalTimes;
    std::vector<double> itemTimes;
    {
        QList<ProjectRecord> records;
        QHash<QString, ProjectTotals> totals;
        QList<ProjectListItem> items;
        const QDateTime now = dates::now(clock);
        const ProjectRowReader reader;
        for (int i = 0; i < runs; ++i) {
            rowTimes.push_back(elapsedMs([&] {
                records.clear();
                const QString text = store.ReadDataFile(RecordStore::ProjectsFile);
                rowtext::forEachRow(text,
                                    [&](QStringView row) { records.append(reader.read(row)); });
            }));
            totalTimes.push_back(elapsedMs([&] { totals = store.allProjectTotals(); }));
            itemTimes.push_back(elapsedMs([&] {
                items.clear();
                dates::ListDates listDates(now);
                for (const ProjectRecord& record : std::as_const(records)) {
                    items.append(ProjectListItem::build(record, now, home.appHeight(), listDates));
                    items.last().setTotals(totals.value(record.Task_ID));
                }
            }));
        }
    }
    const int listed = home.taskArray()->count();
    std::printf("projects: %d, tasks: %d, listed: %d\n", Projects, Tasks, listed);
    std::printf("LoadTaskData (one-pass totals, items, model): %.2f ms (median of %d)\n", loadMs,
                runs);
    std::printf(
        "  project rows read: %.2f ms, one-pass task totals: %.2f ms, items built: %.2f ms\n",
        median(rowTimes), median(totalTimes), median(itemTimes));
    std::printf("read and row scan of both files: %.2f ms\n", scanMs);
    std::printf("per-project way (two task-file scans per project): %.1f ms, %.0fx LoadTaskData\n",
                perProjectMs, perProjectMs / loadMs);
    std::printf("result: home_vs_scan=%.2f\n", loadMs / scanMs);
    return listed == Projects ? 0 : 1;
}
