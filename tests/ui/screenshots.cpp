// Writes a PNG of each reachable screen and pop-up of the app, for one previewed phone:
//   orvanta_screenshots --out DIR --screen 720x1280 --dpi 320 [--theme dark] [--lang de]
// Each scene starts the real app anew, offscreen, with fake platform parts.

#include "Scenes.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// Warnings from the app's own QML (they name a qrc: file): a screen that logs one has a
// binding, a type or a component that did not work, even when it looks right.
int qmlWarnings = 0;
// Null until main installs the counter, which happens once the options have been checked and
// before the first scene.
QtMessageHandler previousHandler = nullptr;

// Counts a message and then passes it on, so counting hides nothing from the console. The place
// counts as well as the text: a warning whose words name no qrc: path is still counted if its
// context does.
void countQmlWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The context's file can be null, as in builds without message context, and is then read as an
    // empty name.
    if (type != QtDebugMsg && type != QtInfoMsg &&
        (message.contains(QLatin1String("qrc:/")) ||
         QByteArrayView(context.file ? context.file : "").startsWith("qrc:/")))
        ++qmlWarnings;
    previousHandler(type, context, message);
}

} // namespace

namespace orvanta::test {
std::vector<Scene>& sceneList()
{
    // Built at the first call. Scene groups are globals of several files, whose order of
    // construction the language leaves open, so a plain global list might not exist yet when the
    // first group needs it.
    static std::vector<Scene> list;
    return list;
}
} // namespace orvanta::test

// Runs the chosen scenes one after the other, each with its own options and harness, so a failed
// scene does not stop the next. Returns 2 for a bad option value, 1 if a scene failed and 0
// otherwise.
int main(int argc, char** argv)
{
    // Read when the application object is built, so it has to be set before that; it also replaces
    // a platform chosen in the environment.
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
    const QCommandLineOption strictOption(
        QStringLiteral("fail-on-qml-warnings"),
        QStringLiteral("A scene whose QML logs a warning counts as failed."));
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Only scenes whose name contains TEXT."),
                                        QStringLiteral("TEXT"));
    const QCommandLineOption fontOption(
        QStringLiteral("font"),
        QStringLiteral("The font size stored before each start (10 to 48); none: the screen's "
                       "own rule."),
        QStringLiteral("N"));
    const QCommandLineOption themeOption(
        QStringLiteral("theme"),
        QStringLiteral("light or dark: the device's dark setting, which the app follows."),
        QStringLiteral("THEME"), QStringLiteral("light"));
    const QCommandLineOption langOption(QStringLiteral("lang"),
                                        QStringLiteral("The language of the texts: de or es."),
                                        QStringLiteral("LANG"));
    parser.addOptions({outOption, screenOption, dpiOption, onlyOption, strictOption, fontOption,
                       themeOption, langOption});
    // Ends the program itself for --help and for an unknown option.
    parser.process(app);

    const QStringList sides = parser.value(screenOption).split(QLatin1Char('x'));
    // A missing or unreadable part becomes 0: "720" gives 720 by 0, which the check below refuses.
    const QSize screen(sides.value(0).toInt(), sides.value(1).toInt());
    const double dpi = parser.value(dpiOption).toDouble();
    if (screen.width() < 100 || screen.height() < 100 || dpi <= 0) {
        std::fprintf(stderr, "orvanta_screenshots: bad --screen or --dpi\n");
        return 2;
    }
    // 0 stands for no size asked for. The range check asks isSet again, so that "--font abc", also
    // 0, is refused and not taken for a missing option.
    const int fontSize = parser.isSet(fontOption) ? parser.value(fontOption).toInt() : 0;
    if (parser.isSet(fontOption) && (fontSize < SmallestTextSize || fontSize > LargestFontSize)) {
        std::fprintf(stderr, "orvanta_screenshots: bad --font\n");
        return 2;
    }
    const QString theme = parser.value(themeOption);
    if (theme != QLatin1String("light") && theme != QLatin1String("dark")) {
        std::fprintf(stderr, "orvanta_screenshots: --theme takes light or dark\n");
        return 2;
    }
    const QDir out(parser.value(outOption));
    QDir().mkpath(out.path());

    const bool strict = parser.isSet(strictOption);
    previousHandler = qInstallMessageHandler(countQmlWarnings);
    int failures = 0;
    const QString only = parser.value(onlyOption);
    for (const Scene& scene : sceneList()) {
        if (!only.isEmpty() && !QString::fromLatin1(scene.name).contains(only))
            continue;
        UiOptions options;
        options.screen = screen;
        options.dpi = dpi;
        options.systemDark = theme == QLatin1String("dark");
        options.language = parser.value(langOption);
        if (scene.afterFirstExit) {
            options.adSupported = true;
            options.adDelivery = scene.afterFirstExit == 2 ? FakeAdClient::Delivery::OnDemand
                                                           : FakeAdClient::Delivery::AtOnce;
            options.prepare = [](RecordStore& store) { store.writeMarker(RecordStore::AdsMarker); };
        }
        // Runs after the advert settings, so a scene that sets its own prepare step replaces the
        // one that writes the marker.
        if (scene.prepare)
            scene.prepare(options);
        if (fontSize > 0) {
            // Wraps whatever step is set by now and stores the size last, so the option wins:
            // search-hits-font10 run with --font 30 starts at 30. The old step is copied into the
            // capture before the new one is assigned.
            options.prepare = [fontSize, before = options.prepare](RecordStore& store) {
                if (before)
                    before(store);
                store.AppSetFontSize(fontSize);
            };
        }
        const QString file = out.filePath(QString::fromLatin1(scene.name) + QStringLiteral(".png"));
        const int warningsBefore = qmlWarnings;
        bool ok = false;
        {
            // The inner block destroys the harness before the warnings are counted, so those
            // logged while the app closes belong to this scene too.
            UiHarness ui(options);
            // Stops at the first failure, so a scene whose steps fail writes no picture, and an
            // earlier file of that name stays as it was.
            ok = ui.start() && scene.steps(ui) && ui.saveScreenshot(file);
        }
        const int warned = qmlWarnings - warningsBefore;
        // The picture may already be written by now; the scene fails all the same.
        if (strict && warned > 0) {
            std::printf("FAILED %s: %d QML warnings\n", qPrintable(file), warned);
            ok = false;
        } else {
            std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
        }
        failures += ok ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
