// The note screen opened on a note of one word of a megabyte (as pasted), through the real
// window: from the push of the screen to its first frame, against the same screen on a short
// note. The app runs as main() starts it, over a temporary data directory.
//
//   bench_longword [--rounds N] [--length CHARACTERS]
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.

#include "AppModules.h"
#include "BenchTiming.h"
#include "Orvanta.h"
#include "data/RecordStore.h"
#include "platform/AdClient.h"
#include "platform/LocalTime.h"
#include "platform/ScreenMetrics.h"
#include "platform/SystemLinks.h"
#include "views/ScreenServices.h"
#include "views/Theme.h"
#include "views/UndoBar.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <vector>

using namespace orvanta;

namespace {

QVariantMap noteItem(const QString& text)
{
    const QString id = QStringLiteral("1709400000000");
    return {{QStringLiteral("ID"), QStringLiteral("1")},
            {QStringLiteral("Note_ID"), id},
            {QStringLiteral("Note_Type"), QStringLiteral("txt")},
            {QStringLiteral("Note_Text"), text},
            {QStringLiteral("Note_Time"), id},
            {QStringLiteral("Note_Done"), QStringLiteral("0")},
            {QStringLiteral("Attachment"), QStringLiteral("0")}};
}

// Runs the event loop until the window has drawn a frame with that screen on top; false after
// a minute.
bool waitForFrameOf(QQuickWindow* window, Orvanta& shell, const QString& screen)
{
    QEventLoop loop;
    bool drawn = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        if (shell.activeScreenName() != screen)
            return;
        drawn = true;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    window->update();
    loop.exec();
    QObject::disconnect(connection);
    return drawn;
}

// Milliseconds from the push of the note screen to its first frame; negative when it failed.
double openNote(QQuickWindow* window, Orvanta& shell, const QString& text)
{
    QElapsedTimer clock;
    clock.start();
    if (!shell.pushScreen(QStringLiteral("NoteView"), noteItem(text)) ||
        !waitForFrameOf(window, shell, QStringLiteral("NoteView")))
        return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    shell.popScreen();
    if (!waitForFrameOf(window, shell, Orvanta::HomeName))
        return -1;
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    settleLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    int rounds = 7;
    qsizetype length = 1024 * 1024;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--rounds"))
            rounds = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--length"))
            length = std::max<qsizetype>(1, args.at(i + 1).toLongLong());
    }

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    RecordStore store(dir.path());
    DesktopAdClient ads;
    DesktopSystemLinks links;
    DesktopScreenMetrics metrics(QGuiApplication::primaryScreen(), 320.0, QSize(720, 1280));
    PlatformServices::Parts device;
    device.links = &links;
    device.metrics = &metrics;
    PlatformServices platform(device);
    AppServices services;
    services.store = &store;
    services.platform = &platform;
    // The screens' own services, made as the app's start makes them.
    ScreenServices screens(services, nullptr);
    ShellParts parts;
    services.ads = &ads;
    parts.windowSize = QSize(720, 1280);
    Orvanta shell(services, parts);
    QQmlApplicationEngine engine;
    prepareApplication(engine, shell, services.stage);
    if (!loadApplication(engine, shell))
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window || !waitForFrameOf(window, shell, Orvanta::HomeName)) {
        std::fprintf(stderr, "bench_longword: the home screen did not draw\n");
        return 1;
    }

    QString word;
    word.reserve(length);
    for (qsizetype i = 0; i < length; ++i)
        word.append(QLatin1Char(char('a' + i % 26)));
    const QString shortNote = QStringLiteral("Bought the timber and the screws.");

    // One warm-up each: the screen's QML is compiled at its first opening.
    openNote(window, shell, shortNote);
    openNote(window, shell, word);
    std::vector<double> longTimes;
    std::vector<double> shortTimes;
    for (int round = 0; round < rounds; ++round) {
        const double s = openNote(window, shell, shortNote);
        const double l = openNote(window, shell, word);
        if (s < 0 || l < 0) {
            std::fprintf(stderr, "bench_longword: the note screen did not draw\n");
            return 1;
        }
        shortTimes.push_back(s);
        longTimes.push_back(l);
        std::printf("round %d: short note %.1f ms, one word of %lld characters %.1f ms\n",
                    round + 1, s, static_cast<long long>(length), l);
    }
    const double longMs = bench::median(longTimes);
    const double shortMs = bench::median(shortTimes);
    std::printf("median: short note %.1f ms, long word %.1f ms\n", shortMs, longMs);
    std::printf("result: longword_open_ms=%.1f shortnote_open_ms=%.1f\n", longMs, shortMs);
    return 0;
}
