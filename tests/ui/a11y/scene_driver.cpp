// Opens one screenshot scene of the app in a real window and keeps it open, so that a screen
// reader's view of it can be read from outside (through the accessibility bus):
//   orvanta_scene_driver --scene project-delete-panel [--screen 405x720] [--dpi 160]
// Prints "ready <scene>" once the scene stands, "failed <scene>" when it could not be reached.
// Reads commands from its standard input, one a line: "go" takes the steps of a held scene,
// "back" presses the back key, "quit"
// (or the end of the input) ends it.

#include "Scenes.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace orvanta;
using namespace orvanta::test;

namespace orvanta::test {
std::vector<Scene>& sceneList()
{
    static std::vector<Scene> list;
    return list;
}
} // namespace orvanta::test

namespace {

// The settings screen's scrolled page, its content and how far it can scroll.
struct SettingsPage {
    QQuickItem* page = nullptr;
    QQuickItem* content = nullptr;
    double end = 0;

    explicit operator bool() const { return page && content; }
    void scrollTo(UiHarness& ui, double contentY) const
    {
        page->setProperty("contentY", std::max(0.0, std::min(end, contentY)));
        ui.settle();
    }
};

// Opens the settings screen (and the page of its row, when one is named) and finds the page
// that holds item.
SettingsPage openSettingsAt(UiHarness& ui, const QString& item, QQuickItem** found,
                            const QString& row = {})
{
    SettingsPage settings;
    if (!ui.tap(QStringLiteral("cmd_menu")) || !ui.tap(QStringLiteral("cmd_settings")))
        return settings;
    if (!row.isEmpty() && !ui.tap(row))
        return settings;
    *found = ui.item(item);
    QQuickItem* page = *found ? (*found)->parentItem() : nullptr;
    while (page && !page->inherits("QQuickFlickable"))
        page = page->parentItem();
    if (!page)
        return settings;
    settings.page = page;
    settings.content = page->property("contentItem").value<QQuickItem*>();
    settings.end = page->property("contentHeight").toDouble() - page->height();
    return settings;
}

// Scenes only a reader needs: the desktop's photo dialog on the Pictures folder, the settings
// screen at its sync section and with its size list half under the action bar.
const SceneGroup readerScenes{{
    {"a11y-photo-dialog", 0,
     [](UiHarness& ui) {
         DesktopPhotoPicker* picker = ui.desktopPhotoPicker();
         if (!picker)
             return false;
         picker->browse();
         return ui.waitFor([&] {
             QObject* dialog = ui.find(QStringLiteral("PhotoPickerDialog"));
             return dialog && dialog->property("visible").toBool();
         });
     },
     [](UiOptions& options) { options.desktopPhotoPicker = true; }},
    // The settings' sync page scrolled until its section's heading stands at the top.
    {"a11y-settings-sync", 0,
     [](UiHarness& ui) {
         QQuickItem* heading = nullptr;
         const SettingsPage settings = openSettingsAt(ui, QStringLiteral("lb_sync"), &heading,
                                                      QStringLiteral("row_SyncSettings"));
         if (!settings)
             return false;
         settings.scrollTo(ui, heading->mapToItem(settings.content, QPointF(0, 0)).y());
         return true;
     }},
    // The settings screen scrolled until the size list's picked row has just gone under the
    // action bar: the row below it is half in sight.
    {"a11y-settings-sizes", 0,
     [](UiHarness& ui) {
         QQuickItem* sizes = nullptr;
         const SettingsPage settings = openSettingsAt(ui, QStringLiteral("FontsizeList"), &sizes);
         auto* picked = sizes ? sizes->property("currentItem").value<QQuickItem*>() : nullptr;
         if (!settings || !picked)
             return false;
         settings.scrollTo(ui,
                           picked->mapToItem(settings.content, QPointF(0, picked->height())).y());
         return true;
     },
     // A short window, so that the screen's page is longer than it.
     [](UiOptions& options) {
         options.screen = {405, 300};
     }},
}};

const Scene* sceneNamed(const QString& name)
{
    for (const Scene& scene : sceneList()) {
        if (name == QLatin1String(scene.name))
            return &scene;
    }
    return nullptr;
}

void say(const char* what, const QString& scene)
{
    std::printf("%s %s\n", what, qPrintable(scene));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption sceneOption(QStringLiteral("scene"), QStringLiteral("Scene to open."),
                                         QStringLiteral("NAME"));
    const QCommandLineOption screenOption(QStringLiteral("screen"),
                                          QStringLiteral("Screen in pixels."),
                                          QStringLiteral("WxH"), QStringLiteral("405x720"));
    const QCommandLineOption dpiOption(QStringLiteral("dpi"), QStringLiteral("Screen density."),
                                       QStringLiteral("N"), QStringLiteral("160"));
    const QCommandLineOption stillOption(QStringLiteral("no-animations"),
                                         QStringLiteral("Panels and screens move at once."));
    const QCommandLineOption holdOption(
        QStringLiteral("hold"),
        QStringLiteral("Open the first screen, print \"started\" and take the scene's steps only "
                       "after a line \"go\": a reader already listening sees them happen."));
    const QCommandLineOption pickerWaitsOption(
        QStringLiteral("photo-picker-waits"),
        QStringLiteral("The photo picker never answers: a pick stays under way."));
    parser.addOptions(
        {sceneOption, screenOption, dpiOption, stillOption, holdOption, pickerWaitsOption});
    parser.process(app);

    const QString name = parser.value(sceneOption);
    const Scene* scene = sceneNamed(name);
    if (!scene) {
        std::fprintf(stderr, "orvanta_scene_driver: no scene \"%s\"\n", qPrintable(name));
        return 2;
    }
    const QStringList sides = parser.value(screenOption).split(QLatin1Char('x'));
    UiOptions options;
    options.screen = QSize(sides.value(0).toInt(), sides.value(1).toInt());
    options.dpi = parser.value(dpiOption).toDouble();
    // As a person sees the app: panels slide in, screens move.
    options.animations = !parser.isSet(stillOption);
    if (scene->afterFirstExit) {
        options.adSupported = true;
        options.adDelivery = scene->afterFirstExit == 2 ? FakeAdClient::Delivery::OnDemand
                                                        : FakeAdClient::Delivery::AtOnce;
        options.prepare = [](RecordStore& store) { store.writeMarker(RecordStore::AdsMarker); };
    }
    if (scene->prepare)
        scene->prepare(options);

    UiHarness ui(options);
    ui.photoPicker().setAnswersAtOnce(!parser.isSet(pickerWaitsOption));
    if (!ui.start()) {
        say("failed", name);
        return 1;
    }
    const auto takeSteps = [&] {
        if (!scene->steps(ui)) {
            say("failed", name);
            QCoreApplication::exit(1);
            return;
        }
        ui.settle();
        say("ready", name);
    };
    const bool hold = parser.isSet(holdOption);
    if (hold)
        say("started", name);
    else
        takeSteps();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[256];
        const ssize_t got = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (got <= 0) {
            QCoreApplication::quit();
            return;
        }
        const QByteArray commands(line, got);
        for (const QByteArray& command : commands.split('\n')) {
            const QByteArray word = command.trimmed();
            if (word == "go") {
                takeSteps();
            } else if (word == "quit") {
                QCoreApplication::quit();
            } else if (word == "sync") {
                // Everything the reader's presses set off has run, animations included.
                ui.settle();
                say("ready", QStringLiteral("sync"));
            } else if (word == "back") {
                ui.back();
                ui.settle();
                say("ready", QStringLiteral("back"));
            }
        }
    });
    return app.exec();
}
