/*
 * Runs one reminder check without a window. runRemindCommand() turns the options into a RemindRun;
 * runRemind() posts what the check yields, prints it and waits in a local event loop. A tap starts
 * the app as a separate process, and the loop ends with the last notice or when the wait time is
 * over. The exit code depends on the check and the refusals, not on what happens during the wait.
 */
#include "RemindCommand.h"

#include "data/DataDir.h"
#include "data/RecordStore.h"
#include "platform/Notifier.h"
#include "reminders/Reminders.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include <cstring>

namespace orvanta::reminders {

bool isRemindCommand(int argc, char** argv)
{
    // Starts at 1 to skip the program name; only the exact word counts, so "--remind=1" does not.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--remind") == 0)
            return true;
    }
    return false;
}

int runRemind(const RemindRun& run, QTextStream& out, QTextStream& err)
{
    Notifier& notifier = *run.notifier;
    Reminders reminders(*run.store);
    int refused = 0;
    const CheckOutcome outcome = reminders.check([&notifier, &refused](const Reminder& reminder) {
        // Completing is offered wherever the project's screen offers it: on an open project,
        // and only open projects remind.
        const bool posted =
            notifier.post({reminder.projectId, reminder.summary, reminder.body, true});
        refused += posted ? 0 : 1;
        return posted;
    });
    for (const Reminder& reminder : outcome.posted)
        out << reminder.summary << " — " << reminder.body << "\n";
    out.flush();
    // A failed check ends the command without waiting, even if some notices were posted and
    // printed above.
    if (!outcome.ok) {
        err << "orvanta: " << outcome.error << "\n";
        err.flush();
        return 1;
    }
    // Refused ones are not remembered: the next check tries them again.
    if (refused > 0) {
        err << "orvanta: the notification service did not take " << refused << " reminder(s)\n";
        err.flush();
    }
    // With no notice shown, none could end and quit the loop, which would then run for the whole
    // of waitMs.
    if (notifier.shownCount() == 0)
        return refused > 0 ? 1 : 0;

    QEventLoop loop;
    const auto start = [&run, &err](const QStringList& arguments) {
        if (!run.startApp || !run.startApp(arguments)) {
            err << "orvanta: the app could not be started\n";
            err.flush();
        }
    };
    // The loop is the context object of these connections, so they end with it and the lambdas
    // cannot be called after the locals they refer to are gone.
    QObject::connect(&notifier, &Notifier::openRequested, &loop, [&](const QString& id) {
        start({QStringLiteral("--open-project"), id});
    });
    // Nothing is completed here: the started app gets the project's id and the request to ask.
    QObject::connect(&notifier, &Notifier::completeRequested, &loop, [&](const QString& id) {
        start({QStringLiteral("--open-project"), id, QStringLiteral("--ask-complete")});
    });
    QObject::connect(&notifier, &Notifier::noticeEnded, &loop, [&] {
        if (notifier.shownCount() == 0)
            loop.quit();
    });
    QTimer::singleShot(run.waitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return refused > 0 ? 1 : 0;
}

int runRemindCommand()
{
    QCommandLineParser parser;
    const QCommandLineOption dataDirOption = datadir::option();
    const QCommandLineOption remindOption(QStringLiteral("remind"),
                                          QStringLiteral("Post the reminders due now and quit."));
    const QCommandLineOption langOption(QStringLiteral("lang"),
                                        QStringLiteral("The language of the texts."),
                                        QStringLiteral("LANG"));
    parser.addOptions({dataDirOption, remindOption, langOption});
    QTextStream out(stdout);
    QTextStream err(stderr);
    // parse() only reports an error, where process() would print it and exit by itself.
    if (!parser.parse(QCoreApplication::arguments())) {
        err << "orvanta: " << parser.errorText() << "\n";
        return 1;
    }
    RecordStore store(datadir::of(parser));
    DBusNotifier notifier;
    RemindRun run;
    run.store = &store;
    run.notifier = &notifier;
    const QString program = QCoreApplication::applicationFilePath();
    // Only options that were given are passed on, ahead of the tap's own: "--data-dir DIR
    // --open-project 17".
    QStringList base;
    if (parser.isSet(dataDirOption))
        base << QStringLiteral("--data-dir") << store.dataDir();
    if (parser.isSet(langOption))
        base << QStringLiteral("--lang") << parser.value(langOption);
    // Captured by value, so the function does not depend on these locals; the detached app lives
    // on after this command ends.
    run.startApp = [program, base](const QStringList& arguments) {
        return QProcess::startDetached(program, base + arguments);
    };
    return runRemind(run, out, err);
}

} // namespace orvanta::reminders
