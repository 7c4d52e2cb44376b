// The orvanta executable: reads the options, builds the store and the platform parts, and
// loads the application's window; the modes without a window are in CommandLine.

#include "AppModules.h"
#include "AppSettings.h"
#include "CommandLine.h"
#include "Orvanta.h"
#include "backup/AutomaticBackups.h"
#include "backup/BackupFormat.h"
#include "backup/Folders.h"
#include "data/Clock.h"
#include "data/DataDir.h"
#include "data/RecordStore.h"
#include "nativeExtensions/RefreshGallery/GalleryComponent.h"
#include "nativeExtensions/RefreshGallery/RefreshGallery.h"
#include "platform/AdClient.h"
#include "platform/ArchivePicker.h"
#include "platform/KeyboardArea.h"
#include "platform/Keychain.h"
#include "platform/LocalTime.h"
#include "platform/PhotoPicker.h"
#include "platform/PortalSystemAppearance.h"
#include "platform/ReminderTimer.h"
#include "platform/ScreenMetrics.h"
#include "platform/ShareSheet.h"
#include "platform/SystemAppearance.h"
#include "platform/SystemLinks.h"
#include "sync/SyncService.h"
#include "views/UndoBar.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <optional>

using namespace orvanta;

namespace {

struct Options {
    QString dataDir;
    QString documentsDir;
    std::optional<double> dpi;
    std::optional<QSize> screen;
    bool selfTest = false;
};

// Exit code 2 marks a start that could not go on; a self-test that ran and failed returns 1
// instead.
int fail(const QString& message)
{
    std::fprintf(stderr, "orvanta: %s\n", qPrintable(message));
    return 2;
}

// Takes two numbers of two to five digits with x or X between them, then refuses a side under 100.
// So 720x1280 gives 720 by 1280, 99x1280 matches the pattern but is refused, and 720 x 1280 with
// spaces does not match. The limit of five digits also keeps toInt from overflowing.
std::optional<QSize> parseScreen(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{2,5})[xX](\\d{2,5})$"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.width() < 100 || size.height() < 100)
        return std::nullopt;
    return size;
}

// Starts, waits for the first frame of the home screen, checks what a first start leaves on
// disk, and quits. It prints each check with its outcome, and nothing it did not check.
int runSelfTest(QGuiApplication& app, QQuickWindow* window, const Orvanta& shell,
                const RecordStore& store)
{
    bool framed = false;
    // The render loop may emit frameSwapped from its own thread. With app as the context the
    // lambda runs in the GUI thread, inside processEvents below, so framed needs no lock.
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] { framed = true; });
    QElapsedTimer clock;
    clock.start();
    // Waits for both conditions, since a frame can be drawn before the home screen is the active
    // one. Events are handled for about 50 ms at a time, then both are looked at again, until some
    // 20 seconds have passed.
    while (clock.elapsed() < 20000 && !(framed && shell.activeScreenName() == Orvanta::HomeName)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    const bool home = shell.activeScreenName() == Orvanta::HomeName;
    const QString settings = store.ReadDataFile(RecordStore::SettingsFile);
    // Taken right after the read, before another call on the store can change it.
    const QString settingsError = store.lastError();
    const bool settingsRow = settings.startsWith(QStringLiteral("<row>"));
    const bool ok = framed && home && settingsRow;
    // The first match wins: a file read without an error but not starting with <row> is reported
    // as missing or empty when there is no text, and otherwise as holding no row.
    QString settingsState = settingsRow                ? QStringLiteral("holds its row")
                            : !settingsError.isEmpty() ? settingsError
                            : settings.isEmpty()       ? QStringLiteral("missing or empty")
                                                       : QStringLiteral("holds no row");
    std::printf("self-test: %s (first frame: %s; active screen: \"%s\"; Settings.dat: %s)\n",
                ok ? "ok" : "FAILED", framed ? "drawn" : "not drawn in 20 s",
                qPrintable(shell.activeScreenName()), qPrintable(settingsState));
    return ok ? 0 : 1;
}

// Once a day, after the first frame and on a worker, the data is saved as an automatic
// backup; a backup or restore already running (here or in another process) skips it.
void startAutomaticBackup(QQuickWindow* window, const QString& dataDir)
{
    // frameSwapped comes with each frame; the single-shot connection lets only the first one start
    // the worker. The lambdas hold their own copy of dataDir, since the worker runs after this
    // function has returned.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [dataDir] {
            QThreadPool::globalInstance()->start([dataDir] {
                // The mark is taken before the due check and lives until the task ends, so the
                // check and the write happen under one hold: a backup another process finished
                // just before is seen and not repeated.
                const backup::BusyMark busy(dataDir);
                if (busy.held() && backup::automaticBackupDue(dataDir, Clock::system()))
                    backup::writeAutomaticBackup(dataDir, Clock::system(), AppSettings::AppVersion);
            });
        },
        Qt::SingleShotConnection);
}

} // namespace

// Runs in a fixed order: command-line modes, options, language, data directory, store and
// recovery, platform parts, services, shell, window. A wrong --dpi, --screen or --lang returns
// before the data directory is created. The objects are locals handed on by pointer or reference
// and destroyed in reverse order, so the engine and its window go before the shell, the shell
// before the services, and those before the store; a new part belongs above whatever uses it.
int main(int argc, char** argv)
{
    settleLocalTimeZone();
    // Backup, restore, sync and the reminders from the command line: no window, so no window system
    // needed.
    if (commandline::wantsCommand(argc, argv))
        return commandline::runCommand(argc, argv);
    QGuiApplication app(argc, argv);
    // Set before the parser runs, because --version prints them.
    QGuiApplication::setApplicationName(AppSettings::AppName);
    QGuiApplication::setApplicationVersion(AppSettings::AppVersion);
    // The window's app id on Wayland: the shells find the desktop entry and its icon by it.
    QGuiApplication::setDesktopFileName(AppSettings::DesktopId);

    QCommandLineParser parser;
    parser.setApplicationDescription(AppSettings::AppName +
                                     QStringLiteral(": goal planning and project management"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDirOption = datadir::option();
    const QCommandLineOption documentsDirOption(
        QStringLiteral("documents-dir"),
        QStringLiteral("The public documents directory that photos are exported to."),
        QStringLiteral("DIR"));
    const QCommandLineOption dpiOption(QStringLiteral("dpi"),
                                       QStringLiteral("The screen density to preview."),
                                       QStringLiteral("N"));
    const QCommandLineOption screenOption(
        QStringLiteral("screen"),
        QStringLiteral("The screen resolution to preview; the window opens at that size."),
        QStringLiteral("WxH"));
    const QCommandLineOption selfTestOption(
        QStringLiteral("self-test"),
        QStringLiteral("Start, draw the home screen, check the first start, quit."));
    const QCommandLineOption langOption(
        QStringLiteral("lang"),
        QStringLiteral("The language of the texts, dates and amounts: en, de or es."),
        QStringLiteral("LANG"));
    const QCommandLineOption openProjectOption(
        QStringLiteral("open-project"),
        QStringLiteral("Open the screen of the project with this Task_ID (a tapped reminder)."),
        QStringLiteral("ID"));
    const QCommandLineOption askCompleteOption(
        QStringLiteral("ask-complete"),
        QStringLiteral("With --open-project: ask at once whether to complete the project."));
    parser.addOptions({dataDirOption, documentsDirOption, dpiOption, screenOption, selfTestOption,
                       langOption, openProjectOption, askCompleteOption});
    parser.addOption({QStringLiteral("remind"),
                      QStringLiteral("Post the reminders due now, without a window, and quit.")});
    // Handled before the window by commandline::runCommand; listed here for --help.
    parser.addOption({QStringLiteral("backup"),
                      QStringLiteral("Write a backup archive into OUTDIR and quit."),
                      QStringLiteral("OUTDIR")});
    parser.addOption({QStringLiteral("restore"),
                      QStringLiteral("Restore the backup archive FILE without asking and quit."),
                      QStringLiteral("FILE")});
    // Ends the process itself for --help, --version and an unknown option, so what follows sees
    // only options it knows.
    parser.process(app);

    Options options;
    options.selfTest = parser.isSet(selfTestOption);
    if (parser.isSet(dpiOption)) {
        bool ok = false;
        const double dpi = parser.value(dpiOption).toDouble(&ok);
        // Both ends count as valid: 50 and 1000 pass, 49.9 does not. Text such as 320dpi leaves ok
        // false.
        if (!ok || dpi < 50 || dpi > 1000)
            return fail(
                QStringLiteral("--dpi takes a density between 50 and 1000, for example 320"));
        options.dpi = dpi;
    }
    if (parser.isSet(screenOption)) {
        options.screen = parseScreen(parser.value(screenOption));
        if (!options.screen)
            return fail(
                QStringLiteral("--screen takes WIDTHxHEIGHT in pixels, for example 720x1280"));
    }

    // The system's language, or the one asked for; dates and amounts follow it too.
    AppTranslations translations;
    if (parser.isSet(langOption)) {
        const QString language = parser.value(langOption);
        // A language asked for by name that cannot be installed stops the start; for the system's
        // language, further down, the result is not looked at and the start goes on.
        if (!translations.install({language}))
            return fail(QStringLiteral("--lang takes en, de or es"));
        // A default-constructed QLocale takes the default of that moment, so this has to come
        // before the services and screens are built.
        QLocale::setDefault(QLocale(language));
    } else {
        translations.install();
    }

    // The self-test offers this fresh folder to datadir::of as its data directory. Declared before
    // the store, it is destroyed, and its contents removed, after the store is gone.
    QTemporaryDir selfTestDir;
    options.dataDir = datadir::of(parser, options.selfTest ? selfTestDir.path() : QString());
    options.documentsDir = parser.value(documentsDirOption);
    if (options.documentsDir.isEmpty())
        options.documentsDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir().mkpath(options.dataDir))
        return fail(QStringLiteral("cannot create the data directory %1").arg(options.dataDir));

    RecordStore store(options.dataDir);
    // Comes before the services and the window, so that they read the files only after recovery
    // has had its turn.
    commandline::recoverData(store);
    SystemKeychain keychain;
    DesktopSystemLinks links;
    DesktopShareSheet shareSheet(links);
    DesktopPhotoPicker photoPicker;
    DesktopArchivePicker archivePicker(QDir(options.documentsDir).filePath(backup::PublicFolder));
    SystemdReminderTimer reminderTimer = SystemdReminderTimer::forUser();
    DesktopScreenMetrics metrics(QGuiApplication::primaryScreen(), options.dpi, options.screen);
    // Holds raw pointers to the locals above and owns none of them; they must stay alive as long
    // as the services use them.
    PlatformServices::Parts platform;
    platform.metrics = &metrics;
    platform.documentsDir = options.documentsDir;
    platform.links = &links;
    platform.photoPicker = &photoPicker;
    platform.shareSheet = &shareSheet;
    platform.archivePicker = &archivePicker;
    platform.reminderTimer = &reminderTimer;
    // The portal's dark setting where one runs (phone shells, desktops), else the palette's.
    DesktopSystemAppearance paletteAppearance;
    // paletteAppearance is passed as the fallback, so it has to be built first and outlive this
    // object.
    PortalSystemAppearance appearance(QDBusConnection::sessionBus(), &paletteAppearance);
    DesktopAdClient ads;
    AppServiceSet services(store, keychain, platform, &appearance, ads);
    orvanta::sync::SyncService& syncService = services.sync();

    DesktopGalleryComponent gallery;
    nativecomponents::install(RefreshGallery::ExtensionId, &gallery);
    ShellParts parts;
    InputMethodKeyboardArea keyboard;
    parts.keyboard = &keyboard;
    // The window opens at the previewed size, the same one given to the metrics above, so that
    // layout and window agree.
    if (options.screen)
        parts.windowSize = *options.screen;
    Orvanta shell(services.services(), parts);

    QQmlApplicationEngine engine;
    prepareApplication(engine, shell, services.services().stage);
    if (!loadApplication(engine, shell))
        return fail(QStringLiteral("the application window could not be built"));
    // constFirst needs a list that is not empty and relies on loadApplication having reported
    // success. The cast gives null when the root is some other type.
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window)
        return fail(QStringLiteral("the application's root is not a window"));

    // Sync beside the screens: it starts after the first frame; the home screen is built
    // again when a sync brings changes.
    QObject::connect(&syncService, &orvanta::sync::SyncService::dataChanged, &shell,
                     [&shell, &services] {
                         // The merged files are not those a shown undo was offered on.
                         services.services().undoBar->dismiss();
                         // Any other screen stays open, so a sync in the background does not throw
                         // the user back to the home screen.
                         if (shell.activeScreenName() == Orvanta::HomeName)
                             shell.popToFirst();
                     });
    // The self-test runs without sync, --open-project or the automatic backup, so that these
    // cannot disturb what it checks.
    if (!options.selfTest)
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &syncService,
            [&syncService] { syncService.start(); }, Qt::SingleShotConnection);

    // A tapped reminder started the app: its project opens once the home screen is shown.
    if (parser.isSet(openProjectOption) && !options.selfTest) {
        // The id and the flag are copied into the lambda, which runs later from the event loop.
        // The single-shot connection opens the project once, not with each frame.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &shell,
            [&shell, id = parser.value(openProjectOption), ask = parser.isSet(askCompleteOption)] {
                shell.openProject(id, ask);
            },
            Qt::SingleShotConnection);
    }
    // The self-test handles events in its own loop and never reaches exec; its result becomes the
    // exit code.
    if (options.selfTest)
        return runSelfTest(app, window, shell, store);
    startAutomaticBackup(window, store.dataDir());
    return QGuiApplication::exec();
}
