// The reminder check of `orvanta --remind` with the clock fixed and the notification service
// a recording fake: what it posts, that a tap starts the app on the project, that it ends once
// its notices are gone, that a second run on the same day posts nothing, and that a refused
// post is tried again. The program itself: off by default, and a file it cannot read.

#include "RemindCommand.h"
#include "data/Clock.h"
#include "data/RecordStore.h"
#include "platform/testing/FakeNotifier.h"
#include "reminders/Reminders.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

using namespace orvanta;
using namespace orvanta::reminders;

namespace {

qint64 msAt(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min)).toMSecsSinceEpoch();
}

// Every project starts on 1 December 2026, so the end date alone decides whether a reminder is
// due.
ProjectRecord projectEnding(const QString& id, const QString& name, QDate end)
{
    return {id,
            name,
            QStringLiteral("1"),
            QStringLiteral("1"),
            QStringLiteral("12"),
            QStringLiteral("2026"),
            QString::number(end.day()),
            QString::number(end.month()),
            QString::number(end.year()),
            QStringLiteral("0"),
            QStringLiteral("false"),
            QStringLiteral("0")};
}

// The order of the members matters: the store is built from the folder's path and the clock's
// address, so both must come before it and are destroyed after it.
struct Fixture {
    QTemporaryDir dir;
    Clock clock{msAt(2027, 1, 4, 9, 5)};
    RecordStore store{dir.path(), &clock};
    FakeNotifier notifier;
    // The argument lists handed to startApp; no process is started.
    QList<QStringList> started;
    QString out;
    QString err;

    // With reminders 1 and 3 days ahead on 4 January, Garden (5 January) and Shed (7 January) are
    // due. Pond ends in 2 days, matches neither span and must stay silent, so the tests expect two
    // notices.
    bool prepare()
    {
        ReminderSettings settings;
        settings.enabled = true;
        settings.spans = {1, 3};
        QString error;
        return dir.isValid() &&
               store.appendProject(projectEnding("1", "Garden", QDate(2027, 1, 5))) &&
               store.appendProject(projectEnding("2", "Shed", QDate(2027, 1, 7))) &&
               store.appendProject(projectEnding("3", "Pond", QDate(2027, 1, 6))) &&
               Reminders(store).saveSettings(settings, &error);
    }

    // Each call is a new run over the same store and notifier, so a second call sees what the
    // first one recorded. The texts in out and err add up over the runs.
    int run()
    {
        RemindRun remind;
        remind.store = &store;
        remind.notifier = &notifier;
        remind.startApp = [this](const QStringList& arguments) {
            started.append(arguments);
            return true;
        };
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        return runRemind(remind, outStream, errStream);
    }
};

} // namespace

class TestRemindCommand : public QObject {
    Q_OBJECT
private slots:
    void tapsStartTheApp()
    {
        Fixture f;
        QVERIFY(f.prepare());
        // The person's answers arrive once the command waits for them.
        QTimer::singleShot(0, &f.notifier, [&f] {
            // The number is the place of the notice in the order of posting. The zero timer fires
            // only in an event loop, so this happens inside run, after the posts.
            f.notifier.tap(0, Notifier::OpenAction);
            f.notifier.tap(1, Notifier::CompleteAction);
        });
        QCOMPARE(f.run(), 0);
        QCOMPARE(f.notifier.posted.size(), 2);
        QCOMPARE(f.notifier.posted[0].projectId, QStringLiteral("1"));
        QCOMPARE(f.notifier.posted[0].summary, QStringLiteral("Garden ends tomorrow"));
        QCOMPARE(f.notifier.posted[0].body, QStringLiteral("0 % done"));
        QVERIFY(f.notifier.posted[0].canComplete);
        QCOMPARE(f.notifier.posted[1].projectId, QStringLiteral("2"));
        // The complete action does not finish the project here; it starts the app with a request
        // to ask about it.
        QCOMPARE(f.started, (QList<QStringList>{{"--open-project", "1"},
                                                {"--open-project", "2", "--ask-complete"}}));
        QVERIFY(f.out.contains(QStringLiteral("Garden ends tomorrow")));
        QVERIFY(f.err.isEmpty());

        // The same day again: nothing new, and it ends at once.
        f.notifier.posted.clear();
        // No answer is queued this time, so a run that waited for one would hang. The list was
        // emptied to leave only the posts of this run.
        QCOMPARE(f.run(), 0);
        QVERIFY(f.notifier.posted.isEmpty());
    }

    // Closing a notice counts as an answer for ending the wait, but must not start the app.
    void closedNoticesEndTheWait()
    {
        Fixture f;
        QVERIFY(f.prepare());
        QTimer::singleShot(0, &f.notifier, [&f] {
            f.notifier.close(0);
            f.notifier.close(1);
        });
        QCOMPARE(f.run(), 0);
        QVERIFY(f.started.isEmpty());
    }

    void refusedPostsAreTriedAgain()
    {
        Fixture f;
        QVERIFY(f.prepare());
        f.notifier.accepts = false;
        // Nothing is queued here either: with no notice accepted, the run has to end by itself,
        // and with 1. It must not record the two as sent, or the next run would find nothing to
        // post.
        QCOMPARE(f.run(), 1);
        QVERIFY2(f.err.contains(QStringLiteral("did not take 2")), qPrintable(f.err));
        f.notifier.accepts = true;
        QTimer::singleShot(0, &f.notifier, [&f] {
            f.notifier.close(0);
            f.notifier.close(1);
        });
        QCOMPARE(f.run(), 0);
        // The list is not emptied between the runs, so 2 also means that the refused posts left no
        // entry in it.
        QCOMPARE(f.notifier.posted.size(), 2);
    }

    // The program: no bus is reachable here (the session address points nowhere).
    void program_data()
    {
        QTest::addColumn<bool>("blockFile");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("off by default") << false << 0;
        QTest::newRow("unreadable settings") << true << 1;
    }
    void program()
    {
        QFETCH(bool, blockFile);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A folder in place of the settings file makes reading fail whatever rights the user has.
        if (blockFile)
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Reminders.dat")));
        QProcess orvanta;
        // The child inherits the environment except for the bus, home and configuration paths,
        // which point into the temporary folder so that the person's own session and settings stay
        // out of the test.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + dir.path() + QStringLiteral("/no-bus"));
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path() + QStringLiteral("/config"));
        orvanta.setProcessEnvironment(env);
        orvanta.start(QStringLiteral(ORVANTA_PROGRAM),
                      {QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--remind")});
        QVERIFY(orvanta.waitForFinished(120000));
        // Checked first, because the exit code has no meaning after a crash.
        QCOMPARE(orvanta.exitStatus(), QProcess::NormalExit);
        QCOMPARE(orvanta.exitCode(), exitCode);
        const QString err = QString::fromUtf8(orvanta.readAllStandardError());
        if (blockFile)
            QVERIFY2(err.contains(QStringLiteral("Reminders.dat")), qPrintable(err));
        // Holds for both rows: disabled reminders print nothing, and the failure goes to the error
        // output alone.
        QVERIFY(orvanta.readAllStandardOutput().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRemindCommand)
#include "tst_remind_command.moc"
