// The Reminders page through the real window: the settings' row opens it, its defaults, each
// change stored in Reminders.dat at once with the timer set, a refused timer and an unreadable
// file told in the status line, and what a screen reader finds on it.

#include "UiHarness.h"

#include "reminders/ReminderFile.h"

#include <QAccessible>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace orvanta;
using namespace orvanta::reminders;
using namespace orvanta::test;

namespace {

// Drives the page as a person would and checks three things after each step: the controls'
// properties, the text of the stored file and the calls the fake timer has recorded. Each test
// that opens the page builds and starts its own harness first, so no stored choice or timer call
// passes from one test to the next. The helpers report failure as false, and the tests wrap them
// in QVERIFY. Reads that may lag behind a tap use the QTRY macros, which ask again until the value
// fits or time runs out.
bool openPage(UiHarness& ui)
{
    return ui.tap(QStringLiteral("cmd_menu")) && ui.tap(QStringLiteral("cmd_settings")) &&
           ui.app().activeScreenName() == u"Settings" &&
           ui.tap(QStringLiteral("row_ReminderSettings")) &&
           ui.waitFor([&ui] { return ui.app().activeScreenName() == u"ReminderSettings"; });
}

bool checked(UiHarness& ui, const QString& name)
{
    return ui.property(name, "checked").toBool();
}

// Reads and parses the file anew on each call, so a QTRY macro around it sees the file as it is at
// that moment, not a copy from before the change.
ReminderFileData stored(UiHarness& ui)
{
    return reminderfile::fromText(ui.fileText(reminderfile::FileName));
}

// Moves a time list with the arrow keys, as a person would, until its index is reached.
bool pick(UiHarness& ui, const QString& name, int index)
{
    QQuickItem* list = ui.item(name);
    if (!list)
        return false;
    list->forceActiveFocus();
    // The direction is chosen again before each key: from hour 9 to index 7 it presses Up twice,
    // from minute index 0 to 6 Down six times. The limit of 30 makes a list that does not answer
    // the keys end in false instead of an endless loop.
    for (int step = 0; step < 30 && list->property("currentIndex").toInt() != index; ++step)
        ui.key(list->property("currentIndex").toInt() < index ? Qt::Key_Down : Qt::Key_Up);
    ui.settle();
    return list->property("currentIndex").toInt() == index;
}

} // namespace

class UiReminderSettings : public QObject {
    Q_OBJECT
private slots:
    // No screen reader runs beside the test, so accessibility is switched on by hand before the
    // first window is built.
    void initTestCase() { QAccessible::setActive(true); }

    void defaultsAndChanges()
    {
        UiHarness ui;
        QVERIFY2(ui.start(), qPrintable(ui.error()));
        QVERIFY(openPage(ui));
        QVERIFY(!checked(ui, "Ck_Reminders"));
        QVERIFY(checked(ui, "Ck_Span1"));
        QVERIFY(!checked(ui, "Ck_Span3"));
        QVERIFY(!checked(ui, "Ck_Span7"));
        QCOMPARE(ui.property("HourList", "currentIndex").toInt(), 9);
        QCOMPARE(ui.property("MinuteList", "currentIndex").toInt(), 0);
        QCOMPARE(ui.text("lb_status"), QStringLiteral("Reminders are off"));
        // Looking at the defaults must not store them: the file appears only with the first
        // change.
        QVERIFY(!ui.fileExists(reminderfile::FileName));

        QVERIFY(ui.tap(QStringLiteral("Ck_Reminders")));
        QTRY_VERIFY(stored(ui).settings.enabled);
        QVERIFY(checked(ui, "Ck_Reminders"));
        // The whole list is compared, so a timer set merely by opening the page would fail here as
        // a second call.
        QCOMPARE(ui.reminderTimer().calls, (QList<FakeReminderTimer::Call>{{true, QTime(9, 0)}}));
        QCOMPARE(ui.text("lb_status"), QStringLiteral("Reminders are on: every day at 09:00"));

        QVERIFY(pick(ui, QStringLiteral("HourList"), 7));
        // Index 6 stands for minute 30, as the list goes in steps of five; the stored time below
        // is therefore 07:30.
        QVERIFY(pick(ui, QStringLiteral("MinuteList"), 6));
        QTRY_COMPARE(stored(ui).settings.time, QTime(7, 30));
        // Only the last call is compared: the lists pass other values on the way, and how often
        // the timer is set meanwhile is left open.
        QCOMPARE(ui.reminderTimer().calls.last(), (FakeReminderTimer::Call{true, QTime(7, 30)}));
        QCOMPARE(ui.text("lb_status"), QStringLiteral("Reminders are on: every day at 07:30"));

        // The week is ticked before the day is cleared, so one span is chosen throughout and the
        // file ends with 7 alone.
        QVERIFY(ui.tap(QStringLiteral("Ck_Span7")));
        QVERIFY(ui.tap(QStringLiteral("Ck_Span1")));
        QTRY_COMPARE(stored(ui).settings.spans, QList<int>{7});
        QVERIFY(!checked(ui, "Ck_Span1"));
        QVERIFY(checked(ui, "Ck_Span7"));

        // Built again from the file: what was chosen.
        ui.back();
        ui.settle();
        QVERIFY(ui.tap(QStringLiteral("row_ReminderSettings")));
        QTRY_COMPARE(ui.app().activeScreenName(), QStringLiteral("ReminderSettings"));
        QVERIFY(checked(ui, "Ck_Reminders"));
        QCOMPARE(ui.property("HourList", "currentIndex").toInt(), 7);
        QCOMPARE(ui.property("MinuteList", "currentIndex").toInt(), 6);
        QVERIFY(checked(ui, "Ck_Span7"));

        // The steps above made an unfixed number of calls, so the count is taken here and
        // switching off must add exactly one.
        const int before = int(ui.reminderTimer().calls.size());
        QVERIFY(ui.tap(QStringLiteral("Ck_Reminders")));
        QTRY_VERIFY(!stored(ui).settings.enabled);
        QCOMPARE(ui.reminderTimer().calls.size(), before + 1);
        QCOMPARE(ui.reminderTimer().calls.last().on, false);
        QCOMPARE(ui.text("lb_status"), QStringLiteral("Reminders are off"));
    }

    void refusedTimerIsTold()
    {
        UiHarness ui;
        QVERIFY2(ui.start(), qPrintable(ui.error()));
        // Set before the page opens, so that the very first attempt to set the timer is refused
        // with this text.
        ui.reminderTimer().failure = QStringLiteral("The reminder timer could not be set: no");
        QVERIFY(openPage(ui));
        QVERIFY(ui.tap(QStringLiteral("Ck_Reminders")));
        QTRY_COMPARE(ui.text("lb_status"),
                     QStringLiteral("The reminder timer could not be set: no"));
        // The choice is stored; the check posts nothing until the timer runs it.
        QVERIFY(stored(ui).settings.enabled);
    }

    void unreadableFileRefusesEverything()
    {
        UiOptions options;
        // A directory under the file's name cannot be read as a file, whatever rights the account
        // running the test has.
        options.prepare = [](RecordStore& store) {
            QDir(store.dataDir()).mkdir(reminderfile::FileName);
        };
        UiHarness ui(options);
        QVERIFY2(ui.start(), qPrintable(ui.error()));
        QVERIFY(openPage(ui));
        QVERIFY2(ui.text("lb_status").contains(reminderfile::FileName),
                 qPrintable(ui.text("lb_status")));
        // The tap itself has to fail: while the file cannot be read, the box takes no input.
        QVERIFY(!ui.tap(QStringLiteral("Ck_Reminders")));
        QVERIFY(ui.reminderTimer().calls.isEmpty());
        // Still a directory, so the page did not put a file of defaults in its place.
        QVERIFY(QFileInfo(ui.filePath(reminderfile::FileName)).isDir());
    }

    // Every control has a role and a plain name on the accessibility tree.
    void readerNames_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("on/off") << "Ck_Reminders" << int(QAccessible::CheckBox)
                                << "Remind me before projects end";
        QTest::newRow("1 day") << "Ck_Span1" << int(QAccessible::CheckBox)
                               << "Remind before the end: 1 day";
        QTest::newRow("3 days") << "Ck_Span3" << int(QAccessible::CheckBox)
                                << "Remind before the end: 3 days";
        QTest::newRow("1 week") << "Ck_Span7" << int(QAccessible::CheckBox)
                                << "Remind before the end: 1 week";
        QTest::newRow("status") << "lb_status" << int(QAccessible::StaticText)
                                << "Reminders are off";
        // An empty name in this column asks only for some name, without fixing its words.
        QTest::newRow("back") << "cmd_back" << int(QAccessible::Button) << "";
    }
    void readerNames()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        UiHarness ui;
        QVERIFY2(ui.start(), qPrintable(ui.error()));
        QVERIFY(openPage(ui));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(ui.item(control));
        QVERIFY(face);
        QCOMPARE(int(face->role()), role);
        if (name.isEmpty())
            QVERIFY(!face->text(QAccessible::Name).isEmpty());
        else
            QCOMPARE(face->text(QAccessible::Name), name);
    }

    // The time lists are spin boxes named "Hour" and "Minute" that tell their value.
    void timeListsForAReader()
    {
        UiHarness ui;
        QVERIFY2(ui.start(), qPrintable(ui.error()));
        QVERIFY(openPage(ui));
        QStringList found;
        // Walks the accessibility tree breadth first from the window, as a reader would meet it,
        // instead of asking for the lists by their object names.
        QList<QAccessibleInterface*> queue{QAccessible::queryAccessibleInterface(ui.window())};
        while (!queue.isEmpty()) {
            QAccessibleInterface* face = queue.takeFirst();
            if (!face)
                continue;
            if (face->role() == QAccessible::SpinBox)
                found << face->text(QAccessible::Name) + QLatin1Char('=') +
                             face->text(QAccessible::Description);
            for (int i = 0; i < face->childCount(); ++i)
                queue << face->child(i);
        }
        // Comparing the full list also fixes the order, hour before minute, and shows that the
        // page has no further spin box.
        QCOMPARE(found, (QStringList{"Hour=09", "Minute=00"}));
    }
};

QTEST_MAIN(UiReminderSettings)
#include "tst_ui_reminder_settings.moc"
