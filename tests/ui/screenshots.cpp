// Writes a PNG of each reachable screen and pop-up of the app, for one previewed phone:
//   orvanta_screenshots --out DIR --screen 720x1280 --dpi 320
// Each scene starts the real app anew, offscreen, with fake platform parts.

#include "UiHarness.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <functional>

using namespace orvanta;
using namespace orvanta::test;

namespace {

struct Scene {
    const char* name;
    int afterFirstExit; // 1: ads.txt present, advertising supported; 2: and the advert is late
    std::function<bool(UiHarness&)> steps;
};

const QList<Scene>& scenes()
{
    static const QList<Scene> list{
        {"home", 0, [](UiHarness&) { return true; }},
        {"home-menu", 0, [](UiHarness& ui) { return ui.tap(QStringLiteral("cmd_menu")); }},
        {"about-box", 0,
         [](UiHarness& ui) {
             return ui.tap(QStringLiteral("cmd_menu")) && ui.tap(QStringLiteral("cmd_about"));
         }},
        {"exit-prompt", 0,
         [](UiHarness& ui) {
             ui.back();
             return ui.isShown(QStringLiteral("AskToExit"));
         }},
        {"rating-prompt", 0,
         [](UiHarness& ui) {
             ui.back();
             return ui.tap(QStringLiteral("AskToExit/cmd_confirm")) &&
                    ui.isShown(QStringLiteral("RateWin"));
         }},
        {"advert-exit-countdown", 2,
         [](UiHarness& ui) {
             ui.back();
             return ui.tap(QStringLiteral("AskToExit/cmd_confirm")) &&
                    ui.isShown(QStringLiteral("ADSHTML"));
         }},
        {"advert-exit-ready", 1,
         [](UiHarness& ui) {
             ui.back();
             if (!ui.tap(QStringLiteral("AskToExit/cmd_confirm")))
                 return false;
             for (int i = 0; i < 5; ++i)
                 ui.fireTimer(QStringLiteral("myTimer"));
             return ui.isShown(QStringLiteral("ADSHTML"));
         }},
        {"advert-periodic-ready", 1,
         [](UiHarness& ui) {
             if (!ui.fireTimer(QStringLiteral("advertTimer")))
                 return false;
             for (int i = 0; i < 5; ++i)
                 ui.fireTimer(QStringLiteral("myTimer"));
             return ui.isShown(QStringLiteral("ADSHTML"));
         }},
    };
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Output folder."),
                                       QStringLiteral("DIR"), QStringLiteral("screenshots"));
    const QCommandLineOption screenOption(QStringLiteral("screen"),
                                          QStringLiteral("Screen in pixels."),
                                          QStringLiteral("WxH"), QStringLiteral("720x1280"));
    const QCommandLineOption dpiOption(QStringLiteral("dpi"), QStringLiteral("Screen density."),
                                       QStringLiteral("N"), QStringLiteral("320"));
    parser.addOptions({outOption, screenOption, dpiOption});
    parser.process(app);

    const QStringList sides = parser.value(screenOption).split(QLatin1Char('x'));
    const QSize screen(sides.value(0).toInt(), sides.value(1).toInt());
    const double dpi = parser.value(dpiOption).toDouble();
    if (screen.width() < 100 || screen.height() < 100 || dpi <= 0) {
        std::fprintf(stderr, "orvanta_screenshots: bad --screen or --dpi\n");
        return 2;
    }
    const QDir out(parser.value(outOption));
    QDir().mkpath(out.path());

    int failures = 0;
    for (const Scene& scene : scenes()) {
        UiOptions options;
        options.screen = screen;
        options.dpi = dpi;
        if (scene.afterFirstExit) {
            options.adSupported = true;
            options.adDelivery = scene.afterFirstExit == 2 ? FakeAdClient::Delivery::OnDemand
                                                           : FakeAdClient::Delivery::AtOnce;
            options.prepare = [](RecordStore& store) { store.writeMarker(RecordStore::AdsMarker); };
        }
        UiHarness ui(options);
        const QString file = out.filePath(QString::fromLatin1(scene.name) + QStringLiteral(".png"));
        const bool ok = ui.start() && scene.steps(ui) && ui.saveScreenshot(file);
        std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
        failures += ok ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
