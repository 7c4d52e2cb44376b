// Start-up time: from process start to the first frame of the home screen (with 100 stored
// projects), against the first frame of an empty window of the same style. Both are child
// processes of this program, started the same way, timed from QProcess::start() to the line
// the child prints once its first frame is drawn.
//
//   bench_startup [--rounds N]
//   bench_startup --write-data DIR     writes the stored projects into DIR, for profiling
//   bench_startup --child-app DIR      one start of the home screen on DIR
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.

#include "AppModules.h"
#include "Orvanta.h"
#include "data/RecordStore.h"
#include "data/Recovery.h"
#include "platform/AdClient.h"
#include "platform/LocalTime.h"
#include "platform/ScreenMetrics.h"
#include "platform/SystemAppearance.h"
#include "platform/SystemLinks.h"
#include "views/ScreenServices.h"
#include "views/Theme.h"
#include "views/UndoBar.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace orvanta;

namespace {

constexpr int ProjectCount = 100;
const char* const FrameLine = "first-frame";

// Prints the frame line once the window has drawn (and, for the app, shows the home screen).
int waitForFirstFrame(QQuickWindow* window, const std::function<bool()>& ready)
{
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [ready] {
        if (!ready())
            return;
        std::printf("%s\n", FrameLine);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return QGuiApplication::exec();
}

int runEmptyWindow()
{
    prepareGraphics();
    QQmlApplicationEngine engine;
    engine.loadData(QByteArrayLiteral("import QtQuick\n"
                                      "import QtQuick.Controls\n"
                                      "import QtQuick.Controls.Material\n"
                                      "ApplicationWindow { visible: true; width: 405; height: 720;"
                                      " Material.theme: Material.Light }\n"));
    auto* window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    return waitForFirstFrame(window, [] { return true; });
}

// As main() starts the app.
int runApp(const QString& dataDir)
{
    AppTranslations translations;
    translations.install();
    RecordStore store(dataDir);
    recoverAtStart(store);
    DesktopAdClient ads;
    DesktopSystemLinks links;
    DesktopScreenMetrics metrics(QGuiApplication::primaryScreen(), std::nullopt, std::nullopt);
    PlatformServices::Parts device;
    device.links = &links;
    device.metrics = &metrics;
    PlatformServices platform(device);
    AppServices services;
    services.store = &store;
    services.platform = &platform;
    DesktopSystemAppearance appearance;
    // The screens' own services, made as the app's start makes them.
    ScreenServices screens(services, &appearance);
    ShellParts parts;
    services.ads = &ads;
    Orvanta shell(services, parts);
    QQmlApplicationEngine engine;
    prepareApplication(engine, shell, services.stage);
    if (!loadApplication(engine, shell))
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    return waitForFirstFrame(window,
                             [&shell] { return shell.activeScreenName() == Orvanta::HomeName; });
}

bool writeProjects(const QString& dataDir)
{
    RecordStore store(dataDir);
    for (int i = 0; i < ProjectCount; ++i) {
        ProjectRecord project;
        project.Task_ID = QString::number(1700000000000LL + i * 1000);
        project.Task_Name = QStringLiteral("Project %1").arg(i + 1);
        project.Task_Category = QString::number(1 + i % 3);
        project.Start_Day = QStringLiteral("1");
        project.Start_Month = QString::number(1 + i % 12);
        project.Start_Year = QStringLiteral("2026");
        project.End_Day = QStringLiteral("28");
        project.End_Month = QString::number(1 + i % 12);
        project.End_Year = QStringLiteral("2027");
        project.Done = QStringLiteral("0");
        project.Unlimited = i % 5 == 0 ? QStringLiteral("true") : QStringLiteral("false");
        project.Budget = QString::number(1000 * (i + 1));
        if (!store.appendProject(project))
            return false;
    }
    return true;
}

// Milliseconds from starting the child to its frame line; negative when it failed.
double timeChild(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QByteArray out;
    while (!out.contains(FrameLine)) {
        if (!child.waitForReadyRead(30000))
            return -1;
        out += child.readAllStandardOutput();
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    child.waitForFinished(30000);
    return ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    // As the app does at its start.
    settleLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();

    if (args.value(0) == QLatin1String("--child-empty")) {
        QGuiApplication app(argc, argv);
        return runEmptyWindow();
    }
    if (args.value(0) == QLatin1String("--child-app")) {
        QGuiApplication app(argc, argv);
        return runApp(args.value(1));
    }

    QCoreApplication app(argc, argv);
    if (args.value(0) == QLatin1String("--write-data")) {
        const QString target = args.value(1);
        return !target.isEmpty() && QDir().mkpath(target) && writeProjects(target) ? 0 : 1;
    }
    int rounds = 21;
    if (args.value(0) == QLatin1String("--rounds"))
        rounds = std::max(1, args.value(1).toInt());

    QTemporaryDir dir;
    if (!dir.isValid() || !writeProjects(dir.path())) {
        std::fprintf(stderr, "bench_startup: cannot write the projects\n");
        return 1;
    }

    // One warm-up each, so that both find the libraries in the page cache.
    timeChild({QStringLiteral("--child-empty")});
    timeChild({QStringLiteral("--child-app"), dir.path()});

    std::vector<double> empty;
    std::vector<double> full;
    for (int round = 0; round < rounds; ++round) {
        const double e = timeChild({QStringLiteral("--child-empty")});
        const double a = timeChild({QStringLiteral("--child-app"), dir.path()});
        if (e < 0 || a < 0) {
            std::fprintf(stderr, "bench_startup: a child did not draw its first frame\n");
            return 1;
        }
        empty.push_back(e);
        full.push_back(a);
        std::printf("round %d: empty window %.1f ms, home screen %.1f ms\n", round + 1, e, a);
    }
    const double emptyMedian = median(empty);
    const double appMedian = median(full);
    std::printf("projects stored: %d\n", ProjectCount);
    std::printf("median empty window: %.1f ms\n", emptyMedian);
    std::printf("median home screen: %.1f ms\n", appMedian);
    std::printf("result: startup_vs_empty_window=%.2f\n", appMedian / emptyMedian);
    return 0;
}
