/*
 * Runs the commands that need no window: backup and restore, sync, and the daily reminders.
 * wantsCommand() looks at the raw arguments, without an application object; runCommand() then
 * picks the command, and its result serves as the exit code. Backup and restore take their own
 * path with their own application object, while reminders and sync share the one made in
 * runCommand(). Data left half written by an earlier run is put in order by recoverData() before
 * an archive is written or restored.
 */
#include "CommandLine.h"

#include "AppModules.h"
#include "AppSettings.h"
#include "RemindCommand.h"
#include "backup/ArchiveWriter.h"
#include "backup/BackupFormat.h"
#include "backup/Folders.h"
#include "backup/Restore.h"
#include "data/DataDir.h"
#include "data/RecordStore.h"
#include "data/Recovery.h"
#include "platform/Keychain.h"
#include "sync/SyncCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace orvanta::commandline {

namespace {

// In the archive command, 2 means that the arguments or the data directory could not be used; a
// backup or restore that was refused or failed returns 1.
int fail(const QString& message)
{
    std::fprintf(stderr, "orvanta: %s\n", qPrintable(message));
    return 2;
}

// Backup and restore from the command line: run without a window (and without a display),
// print the archive's path or what was restored, and exit 0; or the reason on stderr and 1.
bool wantsArchiveCommand(int argc, char** argv)
{
    // Starts at 1 to skip the program's name. The parser accepts a value after a space or after
    // "=", so both spellings are looked for; the "=" in the prefix keeps a longer name such as
    // "--backups" from matching.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--backup" || arg.startsWith("--backup=") || arg == "--restore" ||
            arg.startsWith("--restore="))
            return true;
    }
    return false;
}

int runArchiveCommand(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(AppSettings::AppName);
    QCoreApplication::setApplicationVersion(AppSettings::AppVersion);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dataDirOption = datadir::option();
    // Declared though its value is never read: the parser refuses options it does not know, so a
    // command line that also names this folder would fail without it.
    const QCommandLineOption documentsDirOption(
        QStringLiteral("documents-dir"), QStringLiteral("Not used here."), QStringLiteral("DIR"));
    const QCommandLineOption backupOption(QStringLiteral("backup"),
                                          QStringLiteral("Write a backup archive into OUTDIR."),
                                          QStringLiteral("OUTDIR"));
    const QCommandLineOption restoreOption(QStringLiteral("restore"),
                                           QStringLiteral("Restore the backup archive FILE."),
                                           QStringLiteral("FILE"));
    parser.addOptions({dataDirOption, documentsDirOption, backupOption, restoreOption});
    // parse() reports an error by its result, where process() would end the program itself; that
    // lets fail() choose the message's form and the exit code.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText());
    // Equal means both or neither. "--backup A --restore B" sets both. "-- --backup" sets neither:
    // the raw check above saw the word, but the parser takes everything after "--" as positional.
    if (parser.isSet(backupOption) == parser.isSet(restoreOption))
        return fail(QStringLiteral("give either --backup OUTDIR or --restore FILE"));
    const QString dataDir = datadir::of(parser);
    // mkpath() also succeeds when the directory is already there, so this stops only when it
    // cannot be made.
    if (!QDir().mkpath(dataDir))
        return fail(QStringLiteral("cannot create the data directory %1").arg(dataDir));

    // As a start does: a cut restore, cut writes and pending deletions are finished first, so
    // that neither the archive nor the restored data meets them half done.
    RecordStore store(dataDir);
    recoverData(store);
    // Stays in scope until the function returns, so it spans the whole backup or restore. When it
    // is not held, the command ends before either begins.
    const backup::BusyMark busy(dataDir);
    if (!busy.held()) {
        std::fprintf(stderr, "orvanta: %s\n", qPrintable(busy.reason()));
        return 1;
    }
    if (parser.isSet(backupOption)) {
        backup::BackupRequest request;
        request.dataDir = dataDir;
        // A relative OUTDIR counts from the working directory: "out" given in /home/me becomes
        // /home/me/out.
        request.folderBase = QDir(parser.value(backupOption)).absolutePath();
        request.appVersion = AppSettings::AppVersion;
        const backup::BackupOutcome outcome = backup::writeBackup(request);
        if (!outcome.ok) {
            std::fprintf(stderr, "orvanta: %s\n", qPrintable(outcome.error));
            return 1;
        }
        // The path stands alone on stdout and errors go to stderr, so a script can capture the
        // output as the archive's path.
        std::printf("%s\n", qPrintable(outcome.path));
        return 0;
    }
    // Only a restore gets here: exactly one of the two options is set, and the backup branch has
    // returned.
    backup::RestoreRequest request;
    request.dataDir = dataDir;
    request.archivePath = parser.value(restoreOption);
    request.appVersion = AppSettings::AppVersion;
    const backup::RestoreOutcome outcome = backup::restoreArchive(request);
    if (!outcome.ok) {
        std::fprintf(stderr, "orvanta: %s\n", qPrintable(outcome.message));
        return 1;
    }
    const backup::BackupSummary& s = outcome.summary;
    std::printf("restored %s (made %s): %d projects, %d tasks, %d notes, %d photos\n",
                qPrintable(QDir::toNativeSeparators(request.archivePath)),
                qPrintable(s.created.toLocalTime().toString(Qt::ISODate)), s.projects, s.tasks,
                s.notes, s.photos);
    if (!outcome.safetyBackup.isEmpty())
        std::printf("the data before was saved as %s\n", qPrintable(outcome.safetyBackup));
    return 0;
}

} // namespace

// Turns the arguments into options without doing any sync work. On a parse error it writes the
// reason to error, which must not be null, and returns nothing; otherwise error is left untouched.
// It does not check that a sync or a setup was asked for.
std::optional<sync::SyncCommandOptions> syncOptions(const QStringList& arguments, QString* error)
{
    QCommandLineParser parser;
    const QCommandLineOption dataDirOption = datadir::option();
    const QCommandLineOption nowOption(QStringLiteral("sync-now"),
                                       QStringLiteral("Sync once with the stored account."));
    const QCommandLineOption setupOption(QStringLiteral("sync-setup"),
                                         QStringLiteral("Store a sync account: URL, then USER."),
                                         QStringLiteral("URL"));
    const QCommandLineOption passwordFileOption(
        QStringLiteral("password-file"),
        QStringLiteral("Read the password from FILE (only its owner may read it)."),
        QStringLiteral("FILE"));
    // Taken as the app takes it, so that the same command line works for both.
    const QCommandLineOption documentsDirOption(QStringLiteral("documents-dir"),
                                                QStringLiteral("Not used by a sync."),
                                                QStringLiteral("DIR"));
    parser.addOptions(
        {dataDirOption, documentsDirOption, nowOption, setupOption, passwordFileOption});
    parser.addPositionalArgument(QStringLiteral("USER"), QStringLiteral("with --sync-setup"));
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    sync::SyncCommandOptions options;
    options.dataDir = datadir::of(parser);
    options.now = parser.isSet(nowOption);
    if (parser.isSet(setupOption)) {
        options.setupServer = parser.value(setupOption);
        // With "--sync-setup URL USER" the parser takes URL as the option's value, which leaves
        // USER as the first positional argument. If USER is missing, value(0) gives an empty
        // string instead of reading past the list's end.
        options.setupUser = parser.positionalArguments().value(0);
    }
    if (parser.isSet(passwordFileOption))
        options.passwordFile = parser.value(passwordFileOption);
    return options;
}

// Reads the arguments from the application object, so one must exist before the call.
int runSync(Keychain& keychain)
{
    QString error;
    const auto options = syncOptions(QCoreApplication::arguments(), &error);
    if (!options) {
        std::fprintf(stderr, "orvanta: %s\n", qPrintable(error));
        return 1;
    }
    return sync::runSyncCommand(keychain, *options);
}

bool wantsCommand(int argc, char** argv)
{
    return wantsArchiveCommand(argc, argv) || sync::isSyncCommand(argc, argv) ||
           reminders::isRemindCommand(argc, argv);
}

int runCommand(int argc, char** argv)
{
    // Must come before the application object below: runArchiveCommand() makes its own, and Qt
    // allows only one at a time.
    if (wantsArchiveCommand(argc, argv))
        return runArchiveCommand(argc, argv);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(AppSettings::AppName);
    // The outcome's counted texts in their forms ("sent 1 change"), in the system's language.
    AppTranslations translations;
    // The object must live until the command has finished, as its destructor removes the texts
    // again. The result can be ignored: when no language matches, the texts are English.
    translations.install();
    // The daily reminders (--remind), run by a timer with the app closed.
    if (reminders::isRemindCommand(argc, argv))
        return reminders::runRemindCommand();
    // Sync from the command line (--sync-now, --sync-setup URL USER, --password-file FILE).
    SystemKeychain keychain;
    // Sync is what remains once the archive and reminder commands have been ruled out.
    return runSync(keychain);
}

void recoverData(RecordStore& store)
{
    // A restore that a kill interrupted is finished before anything reads the data.
    if (QString error; !backup::finishInterruptedRestore(store.dataDir(), &error))
        std::fprintf(stderr, "orvanta: %s\n", qPrintable(error));
    // Runs even when finishing the restore failed: that error is printed, not returned, so a
    // caller learns nothing of it and carries on.
    recoverAtStart(store);
}

} // namespace orvanta::commandline
