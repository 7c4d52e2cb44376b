// "Export to calendar" on the settings' backup page through the real window: the file in
// Orvanta/ of the documents folder with every dated project, the next free name on a second
// export, a link in the folder's place refused with nothing written through it, and the file
// handed to the share sheet.

#include "UiHarness.h"

#include "calendar/CalendarFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// The two projects differ in id, name and the unlimited flag alone; their dates are the same, so a
// difference in what is exported for them cannot come from the dates.
ProjectRecord project(const QString& id, const QString& name, const QString& unlimited)
{
    // The braces fill the record by position, so these values must stay in the order of its
    // fields.
    return {id,
            name,
            QStringLiteral("1"),
            QStringLiteral("1"),
            QStringLiteral("12"),
            QStringLiteral("2026"),
            QStringLiteral("5"),
            QStringLiteral("1"),
            QStringLiteral("2027"),
            QStringLiteral("0"),
            unlimited,
            QStringLiteral("0")};
}

UiOptions withProjects()
{
    UiOptions options;
    // The clock is fixed in local time, so the local date is 4 January 2027 in whatever time zone
    // the test runs. The file names expected below carry that date.
    options.nowMs = QDateTime(QDate(2027, 1, 4), QTime(9, 0, 30)).toMSecsSinceEpoch();
    options.prepare = [](RecordStore& store) {
        // The comma and semicolon are there to be escaped: iCalendar text puts a backslash before
        // both.
        store.appendProject(project(QStringLiteral("1"), QStringLiteral("Garden, shed; fence"),
                                    QStringLiteral("false")));
        store.appendProject(
            project(QStringLiteral("2"), QStringLiteral("Forever"), QStringLiteral("true")));
    };
    return options;
}

// The steps run in order and stop at the first that fails. The last one waits, as the page may
// become active after the tap has returned.
bool openBackupPage(UiHarness& ui)
{
    return ui.tap(QStringLiteral("cmd_menu")) && ui.tap(QStringLiteral("cmd_settings")) &&
           ui.tap(QStringLiteral("row_BackupSettings")) &&
           ui.waitFor([&ui] { return ui.app().activeScreenName() == u"BackupSettings"; });
}

// A file that cannot be opened reads as empty, which then fails the check on the calendar's first
// line.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class UiCalendarExport : public QObject {
    Q_OBJECT
private slots:
    void exportsAndShares()
    {
        UiHarness ui(withProjects());
        QVERIFY2(ui.start(), qPrintable(ui.error()));
        QVERIFY(openBackupPage(ui));
        // Before the first export there is nothing to share, so the tap must fail.
        QVERIFY(!ui.tap(QStringLiteral("cmd_shareCalendar")));
        QVERIFY(ui.tap(QStringLiteral("cmd_exportCalendar")));
        const QString folder = QDir(ui.documentsDir()).filePath(QStringLiteral("Orvanta"));
        const QString first = folder + QStringLiteral("/Orvanta-calendar-2027-01-04.ics");
        // Tried repeatedly while events run, since the file may appear after the tap returns.
        QTRY_VERIFY(QFile::exists(first));
        QCOMPARE(
            ui.text(QStringLiteral("lb_calendarStatus")),
            QStringLiteral("Exported to Orvanta/Orvanta-calendar-2027-01-04.ics in Documents"));
        const QByteArray text = contentOf(first);
        QVERIFY(text.startsWith("BEGIN:VCALENDAR\r\n"));
        // The doubled backslashes are C++ escapes: the file holds a single one before the comma
        // and before the semicolon.
        QVERIFY(text.contains("SUMMARY:Garden\\, shed\\; fence\r\n"));
        QVERIFY(text.contains("UID:1@orvanta\r\n"));
        // The unlimited project has no window and no entry.
        QVERIFY(!text.contains("Forever"));
        QCOMPARE(text.count("BEGIN:VEVENT"), 1);

        // A second export keeps the first and takes the next name.
        QVERIFY(ui.tap(QStringLiteral("cmd_exportCalendar")));
        // The clock has not moved, so both exports want the same name and the second gets the
        // suffix _2.
        const QString second = folder + QStringLiteral("/Orvanta-calendar-2027-01-04_2.ics");
        QTRY_VERIFY(QFile::exists(second));
        QCOMPARE(contentOf(first), text);

        QVERIFY(ui.tap(QStringLiteral("cmd_shareCalendar")));
        QCOMPARE(ui.shareSheet().fileCalls.size(), 1);
        // The share button hands on the latest export, not the first.
        QCOMPARE(ui.shareSheet().fileCalls[0].text, second);
    }

    void linkInTheFolderPlaceIsRefused()
    {
        UiHarness ui(withProjects());
        QVERIFY2(ui.start(), qPrintable(ui.error()));
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        // The documents folder has to exist before a link can be made inside it.
        QVERIFY(QDir().mkpath(ui.documentsDir()));
        // The link takes the name Orvanta and points at the temporary folder, which is empty at
        // this point. An entry found there later can have come only through the link.
        QVERIFY(QFile::link(elsewhere.path(),
                            QDir(ui.documentsDir()).filePath(QStringLiteral("Orvanta"))));
        QVERIFY(openBackupPage(ui));
        QVERIFY(ui.tap(QStringLiteral("cmd_exportCalendar")));
        QTRY_COMPARE(ui.text(QStringLiteral("lb_calendarStatus")),
                     QStringLiteral("Not exported: Orvanta in Documents is a link or no folder"));
        QVERIFY(QDir(elsewhere.path()).isEmpty());
        // A refused export leaves the share button disabled, as it was before any export.
        QVERIFY(!ui.property(QStringLiteral("cmd_shareCalendar"), "enabled").toBool());
    }
};

QTEST_MAIN(UiCalendarExport)
#include "tst_ui_calendar_export.moc"
