/*
 * Builds the app without a window in a temporary directory, so that tests can drive screen logic
 * against a real record store and fake device parts. The constructor lays out folders and empty
 * QML files, fills the services, creates the app from them, then sizes the stage and starts the
 * app if asked. The file helpers resolve names through the store, so tests read, write or block
 * the very files it uses.
 */
#include "ScreenTestApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvanta::test {

namespace {

void touch(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot lay out the screens");
}

} // namespace

QStringList ScreenTestApp::appScreens()
{
    QStringList kinds = Orvanta::ScreenKinds;
    kinds.removeAll(Orvanta::HomeKind);
    return kinds;
}

ScreenTestApp::ScreenTestApp(const ScreenTestOptions& options)
    : store(dir.filePath(QStringLiteral("data")), &clock),
      ads(options.adsSupported, options.adDelivery), metrics(options.dpi, options.resolution)
{
    if (!dir.isValid())
        qFatal("no temporary directory");
    if (options.now)
        clock.fix(*options.now);
    const QDir root(dir.path());
    for (const char* folder : {"data", "Documents", "screens/views", "screens/Windows"}) {
        if (!root.mkpath(QLatin1String(folder)))
            qFatal("cannot lay out %s", folder);
    }
    const QString screens = dir.filePath(QStringLiteral("screens"));
    touch(screens + QStringLiteral("/views/") + Orvanta::HomeKind + QStringLiteral(".qml"));
    // Unset options mean every screen, while a list that is set but empty lays out none.
    for (const QString& kind : options.screens.value_or(appScreens()))
        touch(screens + QStringLiteral("/Windows/") + kind + QStringLiteral(".qml"));

    PlatformServices::Parts device;
    device.links = &links;
    device.metrics = &metrics;
    device.documentsDir = documentsDir();
    device.archivePicker = &archivePicker;
    if (options.photoPicker)
        device.photoPicker = &picker;
    if (options.shareSheet)
        device.shareSheet = &sheet;
    // The platform, undo bar and theme are in the services before the app is constructed from
    // them.
    platform = std::make_unique<PlatformServices>(device);
    services.store = &store;
    services.clock = &clock;
    services.platform = platform.get();
    ShellParts parts;
    undoBar = std::make_unique<UndoBar>(store, services.timings.undoBarMs);
    services.undoBar = undoBar.get();
    theme = std::make_unique<Theme>(store, nullptr);
    services.theme = theme.get();
    services.ads = &ads;
    parts.animations = options.animations;
    parts.screensRoot = screens;
    app = std::make_unique<Orvanta>(services, parts);
    if (!options.stage.isEmpty()) {
        services.stage.setStageWidth(options.stage.width());
        services.stage.setStageHeight(options.stage.height());
    }
    // Connected before the start, so messages raised during start-up are recorded too. The stack
    // is copied at once because it may change after the message.
    QObject::connect(app.get(), &Orvanta::msgBoxRequested, app.get(), [this](const QString& text) {
        messages << text;
        stackAtMessage << app->stackKinds();
    });
    if (options.start)
        app->start();
}

ScreenTestApp::~ScreenTestApp() = default;

QString ScreenTestApp::documentsDir() const
{
    return dir.filePath(QStringLiteral("Documents"));
}

bool ScreenTestApp::exists(const QString& file) const
{
    return QFileInfo::exists(path(file));
}

QByteArray ScreenTestApp::bytes(const QString& file) const
{
    QFile f(path(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ScreenTestApp::write(const QString& file, const QByteArray& content) const
{
    QFile f(path(file));
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(file));
}

bool ScreenTestApp::makeUnreadable(const QString& file) const
{
    // The inner folder keeps the blocked path from being empty, so a plain directory removal fails
    // as well as opening it as a file.
    QFile::remove(path(file));
    return QDir().mkpath(path(file) + QStringLiteral("/inside"));
}

} // namespace orvanta::test
