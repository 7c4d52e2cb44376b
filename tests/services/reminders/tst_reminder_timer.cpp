// The systemd user timer of the reminders, driven with a recording systemctl in a temporary
// configuration folder: the drop-in with the chosen time, the commands for on and off, and a
// refusal passed on. No test runs the real systemctl.

#include "platform/ReminderTimer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace orvanta;

namespace {

// Stands in for systemctl by keeping the arguments of each call and answering with an exit code.
struct Recorder {
    QList<QStringList> calls;
    // The count starts at 0, so -1 matches no call and all succeed.
    int failOn = -1; // the call (by its place) that fails
    // The returned function points back to this object, so the recorder must stay in place and
    // outlive the timer that uses it. The tests declare it first for that reason.
    SystemdReminderTimer::Systemctl systemctl()
    {
        return [this](const QStringList& arguments, QString* output) {
            calls.append(arguments);
            // The call has been added already, so the size minus one is its own place.
            if (int(calls.size()) - 1 == failOn) {
                *output = QStringLiteral("Failed to enable unit: Unit file orvanta-remind.timer "
                                         "does not exist.");
                return 1;
            }
            return 0;
        };
    }
};

// The marker tells a file that cannot be opened from an empty one and shows up in the message of a
// failed comparison.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestReminderTimer : public QObject {
    Q_OBJECT
private slots:
    void onWritesTheTimeAndEnables_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QByteArray>("calendar");
        QTest::newRow("default") << QTime(9, 0) << QByteArray("*-*-* 09:00:00");
        // Hour and minute need their leading zeros: 6:05 becomes 06:05:00.
        QTest::newRow("early") << QTime(6, 5) << QByteArray("*-*-* 06:05:00");
        QTest::newRow("late") << QTime(23, 59) << QByteArray("*-*-* 23:59:00");
    }
    void onWritesTheTimeAndEnables()
    {
        QFETCH(QTime, time);
        QFETCH(QByteArray, calendar);
        QTemporaryDir config;
        QVERIFY(config.isValid());
        Recorder recorder;
        SystemdReminderTimer timer(config.path(), recorder.systemctl());
        QString error;
        QVERIFY2(timer.apply(true, time, &error), qPrintable(error));
        QCOMPARE(timer.dropInPath(),
                 config.path() + QStringLiteral("/systemd/user/orvanta-remind.timer.d/time.conf"));
        // In systemd an empty OnCalendar clears the times set so far. Without that line the timer
        // would fire at the unit's own time as well as at the chosen one.
        QCOMPARE(contentOf(timer.dropInPath()),
                 QByteArray("[Timer]\nOnCalendar=\nOnCalendar=") + calendar + "\n");
        // The reload comes first so that systemd knows the new drop-in. The restart is needed for
        // a timer that is already running, since enabling it again would not make it take the new
        // time.
        QCOMPARE(recorder.calls, (QList<QStringList>{{"daemon-reload"},
                                                     {"enable", "--now", "orvanta-remind.timer"},
                                                     {"restart", "orvanta-remind.timer"}}));
    }

    void offDisablesAndRemovesTheTime()
    {
        QTemporaryDir config;
        QVERIFY(config.isValid());
        Recorder recorder;
        SystemdReminderTimer timer(config.path(), recorder.systemctl());
        QString error;
        // Switched on first so that there is a drop-in to remove; its calls are then cleared to
        // leave only those of switching off.
        QVERIFY(timer.apply(true, QTime(7, 30), &error));
        recorder.calls.clear();
        QVERIFY2(timer.apply(false, QTime(7, 30), &error), qPrintable(error));
        QVERIFY(!QFile::exists(timer.dropInPath()));
        QCOMPARE(recorder.calls, (QList<QStringList>{{"disable", "--now", "orvanta-remind.timer"},
                                                     {"daemon-reload"}}));
    }

    void refusalIsPassedOn()
    {
        QTemporaryDir config;
        QVERIFY(config.isValid());
        Recorder recorder;
        // Call 1 is the enable command, after the reload at 0. The two calls counted at the end
        // are these, so the restart was not tried.
        recorder.failOn = 1;
        SystemdReminderTimer timer(config.path(), recorder.systemctl());
        QString error;
        QVERIFY(!timer.apply(true, QTime(9, 0), &error));
        QCOMPARE(error, QStringLiteral("The reminder timer could not be set: Failed to enable "
                                       "unit: Unit file orvanta-remind.timer does not exist."));
        // Nothing after the refused command ran.
        QCOMPARE(recorder.calls.size(), 2);
    }

    // A folder in the drop-in's place is reported; systemctl is not asked.
    void unwritableDropIn()
    {
        QTemporaryDir config;
        QVERIFY(config.isValid());
        Recorder recorder;
        SystemdReminderTimer timer(config.path(), recorder.systemctl());
        // Makes a folder at the full path of the file, so that opening it for writing fails even
        // for root.
        QVERIFY(QDir().mkpath(timer.dropInPath()));
        QString error;
        QVERIFY(!timer.apply(true, QTime(9, 0), &error));
        QVERIFY2(error.contains(QStringLiteral("time.conf")), qPrintable(error));
        QVERIFY(recorder.calls.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestReminderTimer)
#include "tst_reminder_timer.moc"
