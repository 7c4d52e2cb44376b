// The settings screen and the share screen driven without a window: the font-size list, the
// preview and its undo, what cmd_save writes, unreadable and unwritable files, and the three
// share actions.
#include "ScreenTestApp.h"

#include "Windows/OurApps.h"
#include "Windows/Settings.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace orvanta;

namespace {

// The bytes expected when both boxes are unticked: what opening the screen creates if the file is
// missing, and what a save writes when nothing is ticked.
const QString BothOff = QStringLiteral("<row><HideProjects==0><HideJobs==0><BackUp==0></row>");

// The application on a temporary data dir at font size 22, the settings screen pushed over
// home; it is not started, so nothing but the screens under test was built.
struct Fixture : test::ScreenTestApp {
    // The size goes straight to the stage and no Font.dat is written, so the shown size is 22
    // while the stored choice is still "none". The tests rely on that gap: undo must come back to
    // 22, and a save without a pick must leave 22 in place.
    Fixture() : ScreenTestApp({.start = false}) { services.stage.setFontSize(22); }
};

} // namespace

// Qt Test runs the private slots one after another, and a slot with a _data partner once per row
// of that table. The tests that need the application build their own Fixture, so no file, message
// or font size carries over between rows.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void fontListEntries();
    void opensWithTheStoredChoices_data();
    void opensWithTheStoredChoices();
    void previewFollowsTheListAndUndoRestores();
    void saveWritesTheChoices_data();
    void saveWritesTheChoices();
    void unreadableFilesAreReportedAndKept_data();
    void unreadableFilesAreReportedAndKept();
    void failedWriteIsReportedAndTheScreenStays_data();
    void failedWriteIsReportedAndTheScreenStays();
    void shareActions();
};

void TestSettings::fontListEntries()
{
    FontSizeList list;
    // The tester checks the model's consistency as soon as it is attached, and in QtTest mode a
    // broken rule fails this test.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(list.rowCount() > 2);
    QCOMPARE(list.roleNames().value(FontSizeList::ValIdRole), QByteArray("valID"));
    // The first entry stands for no size; every other one is a size that takes effect.
    QCOMPARE(list.valIdAt(0), 0);
    // Row 0 is skipped because its value 0 is not a size. Sizes must be at least 10 and strictly
    // rising, so a duplicate fails as well as a wrong order.
    for (int row = 1; row < list.rowCount(); ++row) {
        const QModelIndex index = list.index(row);
        QVERIFY(list.data(index, FontSizeList::ValIdRole).toInt() > 9);
        QVERIFY(list.data(index, FontSizeList::ValIdRole).toInt() >
                list.data(list.index(row - 1), FontSizeList::ValIdRole).toInt());
        QVERIFY(!list.data(index, FontSizeList::LabelRole).toString().isEmpty());
    }
    QCOMPARE(list.valIdAt(list.rowCount() - 1), LargestFontSize);
    // Other tests pick 30 through rowOf, so it has to be a real entry and not row 0.
    QVERIFY(list.rowOf(30) > 0);
    // Rows just outside either end give 0, the same value as the first entry, so a bad row reads
    // as "no size".
    QCOMPARE(list.valIdAt(-1), 0);
    QCOMPARE(list.valIdAt(list.rowCount()), 0);
}

void TestSettings::opensWithTheStoredChoices_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("projects");
    QTest::addColumn<bool>("jobs");
    // An empty array marks the missing file: the test then writes nothing before it opens the
    // screen.
    QTest::newRow("missing: created off") << QByteArray() << false << false;
    QTest::newRow("both on") << QByteArray("<row><HideProjects==1><HideJobs==1><BackUp==0></row>")
                             << true << true;
    // The value has to be exactly "1". Both "true" and "1 " with a trailing space read as off.
    QTest::newRow("only 1 is on") << QByteArray("<row><HideProjects==true><HideJobs==1 >"
                                                "<BackUp==0></row>")
                                  << false << false;
    // Content without a row reads as both off, but it is not replaced by defaults on opening.
    QTest::newRow("no row") << QByteArray("garbage") << false << false;
}

void TestSettings::opensWithTheStoredChoices()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, projects);
    QFETCH(bool, jobs);
    Fixture f;
    if (!stored.isEmpty())
        f.write(RecordStore::SettingsFile, stored);
    auto screen = f.open<Settings>(QStringLiteral("Settings"));
    QCOMPARE(screen->hideProjects(), projects);
    QCOMPARE(screen->hideJobs(), jobs);
    // The current size comes from the stage, whereas the selection stays at -1 until an entry is
    // picked.
    QCOMPARE(screen->globalFontSize(), 22);
    QCOMPARE(screen->selectedIndex(), -1);
    // No size stored: the list opens on "Default".
    QCOMPARE(screen->storedIndex(), 0);
    QCOMPARE(screen->paddingSize(), 12);
    QCOMPARE(screen->spinnerMaxSize(), 116);
    // Neither a missing file nor content that cannot be parsed counts as an error worth a message.
    QCOMPARE(f.messages.size(), 0);
    // Opening creates a missing file but leaves an existing one byte for byte, even when it holds
    // garbage.
    if (stored.isEmpty())
        QCOMPARE(f.bytes(RecordStore::SettingsFile), BothOff.toUtf8());
    else
        QCOMPARE(f.bytes(RecordStore::SettingsFile), stored);
}

void TestSettings::previewFollowsTheListAndUndoRestores()
{
    Fixture f;
    auto screen = f.open<Settings>(QStringLiteral("Settings"));
    const int row30 = screen->fontSizes().rowOf(30);

    // Picking a row changes the stage at once, before any save.
    screen->myChangedHandler(row30);
    QCOMPARE(f.services.stage.fontSize(), 30);
    QCOMPARE(screen->selectedIndex(), row30);
    // The entry that stands for no size, and rows that do not exist, change nothing.
    screen->myChangedHandler(0);
    QCOMPARE(f.services.stage.fontSize(), 30);
    screen->myChangedHandler(-1);
    screen->myChangedHandler(screen->fontSizes().rowCount());
    QCOMPARE(f.services.stage.fontSize(), 30);

    // A second preview follows the first, so the undo below has to return to the size from before
    // the screen opened, 22, and not to the earlier preview of 30.
    screen->myChangedHandler(screen->fontSizes().rowOf(LargestFontSize));
    QCOMPARE(f.services.stage.fontSize(), LargestFontSize);
    screen->BackBtn();
    QCOMPARE(f.services.stage.fontSize(), 22);
    QCOMPARE(screen->selectedIndex(), -1);
    QCOMPARE(f.app->stackKinds(), QStringList{Orvanta::HomeKind});
    // Previewing and undoing work on the stage alone; no font file may appear.
    QVERIFY(!QFile::exists(f.path(RecordStore::FontFile)));
}

void TestSettings::saveWritesTheChoices_data()
{
    QTest::addColumn<bool>("projects");
    QTest::addColumn<bool>("jobs");
    QTest::addColumn<int>("pick"); // a valID to pick, 0 for the first entry, -1 for none
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("font");
    QTest::addColumn<int>("size");
    // What Font.dat holds before the screen opens. It has to survive a save in which no size was
    // picked, while the stage keeps its 22 and does not jump to the stored 28.
    const QByteArray kept = "<row><fontsize==28></row>";
    QTest::newRow("both ticked, list untouched")
        << true << true << -1 << QByteArray("<row><HideProjects==1><HideJobs==1><BackUp==0></row>")
        << kept << 22;
    QTest::newRow("projects only, 30 picked")
        << true << false << 30 << QByteArray("<row><HideProjects==1><HideJobs==0><BackUp==0></row>")
        << QByteArray("<row><fontsize==30></row>") << 30;
    // Value 0 is found at row 0, which the handler ignores, so the result matches an untouched
    // list: the file keeps 28 and the stage 22.
    QTest::newRow("jobs only, first entry picked")
        << false << true << 0 << QByteArray("<row><HideProjects==0><HideJobs==1><BackUp==0></row>")
        << kept << 22;
    QTest::newRow("smallest picked") << false << false << 10 << BothOff.toUtf8()
                                     << QByteArray("<row><fontsize==10></row>") << 10;
    // The expected bytes spell out 48, so a change to LargestFontSize has to be made here too.
    QTest::newRow("none ticked, largest picked")
        << false << false << LargestFontSize << BothOff.toUtf8()
        << QByteArray("<row><fontsize==48></row>") << 48;
}

void TestSettings::saveWritesTheChoices()
{
    QFETCH(bool, projects);
    QFETCH(bool, jobs);
    QFETCH(int, pick);
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, font);
    QFETCH(int, size);
    Fixture f;
    // BackUp is written as 0 whatever the file held.
    f.write(RecordStore::SettingsFile, "<row><HideProjects==0><HideJobs==0><BackUp==1></row>");
    f.write(RecordStore::FontFile, "<row><fontsize==28></row>");
    auto screen = f.open<Settings>(QStringLiteral("Settings"));
    screen->setHideProjects(projects);
    screen->setHideJobs(jobs);
    // With -1 the handler is not called at all. With 30 it gets the row of 30, the stage goes to
    // 30 and the save then writes fontsize 30.
    if (pick >= 0)
        screen->myChangedHandler(screen->fontSizes().rowOf(pick));

    QVERIFY(screen->cmd_save());
    QCOMPARE(f.bytes(RecordStore::SettingsFile), settings);
    QCOMPARE(f.bytes(RecordStore::FontFile), font);
    // A successful save closes the screen and keeps the previewed size, unlike BackBtn, which
    // would restore the old one.
    QCOMPARE(f.services.stage.fontSize(), size);
    QCOMPARE(f.app->stackKinds(), QStringList{Orvanta::HomeKind});
    QCOMPARE(f.messages.size(), 0);
}

void TestSettings::unreadableFilesAreReportedAndKept_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::newRow("Settings.dat") << RecordStore::SettingsFile;
    QTest::newRow("Font.dat") << RecordStore::FontFile;
}

void TestSettings::unreadableFilesAreReportedAndKept()
{
    QFETCH(QString, blocked);
    Fixture f;
    // The file is blocked before the screen opens, so the first read already fails. As the checks
    // below show, a directory with an entry inside stands at the file's path.
    f.makeUnreadable(blocked);
    auto screen = f.open<Settings>(QStringLiteral("Settings"));
    // Opening reports the failed read once; the refused save adds the second message.
    QCOMPARE(f.messages.size(), 1);
    QVERIFY2(f.lastMessage().contains(blocked), qPrintable(f.lastMessage()));

    screen->setHideProjects(true);
    screen->myChangedHandler(screen->fontSizes().rowOf(30));
    QVERIFY(!screen->cmd_save());
    QCOMPARE(f.messages.size(), 2);
    // Refused for the failed read, before any write was tried.
    QVERIFY2(f.lastMessage().contains(QStringLiteral("Could not read")) &&
                 f.lastMessage().contains(blocked),
             qPrintable(f.lastMessage()));
    // Nothing was written over the file, and the screen stays open.
    QVERIFY(QFileInfo(f.path(blocked)).isDir());
    // The inner entry must still be there, which shows that the directory was not removed and made
    // anew.
    QVERIFY(QFile::exists(f.path(blocked + QStringLiteral("/inside"))));
    QCOMPARE(f.app->stackKinds().last(), QStringLiteral("Settings"));
    // Settings.dat was readable here and was created on opening. It still says both off although
    // HideProjects was ticked, so one failed read holds back the writing of both files.
    if (blocked == RecordStore::FontFile) {
        QCOMPARE(f.bytes(RecordStore::SettingsFile), BothOff.toUtf8());
    }
}

void TestSettings::failedWriteIsReportedAndTheScreenStays_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("sizeAfterBack");
    // Font.dat could not be written: back undoes the preview.
    QTest::newRow("Font.dat") << RecordStore::FontFile
                              << QStringLiteral("The font size was not saved: ") << 22;
    // Font.dat holds the new size: back keeps it.
    QTest::newRow("Settings.dat") << RecordStore::SettingsFile
                                  << QStringLiteral("The settings were not saved: ") << 30;
}

// A write that fails after a good read. The two files are not saved as one unit: a blocked
// Settings.dat still leaves the new size in Font.dat, and the size that back restores has to agree
// with what that file holds.
void TestSettings::failedWriteIsReportedAndTheScreenStays()
{
    QFETCH(QString, blocked);
    QFETCH(QString, message);
    QFETCH(int, sizeAfterBack);
    Fixture f;
    // The screen opens before the file is blocked, so the reads succeed and the single message
    // comes from the save.
    auto screen = f.open<Settings>(QStringLiteral("Settings"));
    screen->myChangedHandler(screen->fontSizes().rowOf(30));
    // The file cannot be replaced any more.
    f.makeUnreadable(blocked);
    QVERIFY(!screen->cmd_save());
    QCOMPARE(f.messages.size(), 1);
    QVERIFY2(f.lastMessage().startsWith(message), qPrintable(f.lastMessage()));
    QCOMPARE(f.app->stackKinds().last(), QStringLiteral("Settings"));
    if (blocked == RecordStore::FontFile)
        QCOMPARE(f.bytes(RecordStore::SettingsFile), BothOff.toUtf8());
    else
        QCOMPARE(f.bytes(RecordStore::FontFile), QByteArray("<row><fontsize==30></row>"));
    // With Font.dat blocked the stage returns from 30 to 22. With Settings.dat blocked 30 is
    // already stored, so it stays.
    screen->BackBtn();
    QCOMPARE(f.services.stage.fontSize(), sizeAfterBack);
}

void TestSettings::shareActions()
{
    Fixture f;
    auto screen = f.open<OurApps>(QStringLiteral("OurApps"));
    QCOMPARE(screen->paddingSize(), 12);
    QCOMPARE(screen->spinnerMaxSize(), 116);

    // Sharing text goes to the share sheet and returns false; the two link actions return true.
    QCOMPARE(screen->Share(OurApps::ShareText), false);
    QCOMPARE(f.sheet.calls.size(), 1);
    QCOMPARE(f.sheet.calls.at(0).title, QStringLiteral("Orvanta"));
    // The comparison is exact, including the blank before the exclamation mark and the two at the
    // end.
    QCOMPARE(f.sheet.calls.at(0).text,
             QStringLiteral("#Orvanta is a powerful app for Goal Planning and Project Management "
                            "to try ! https://www.trelvik.com/apps  "));
    QCOMPARE(f.sheet.calls.at(0).caption, QStringLiteral("Share:"));
    QVERIFY(f.links.openedLinks.isEmpty());
    QCOMPARE(f.app->stackKinds().last(), QStringLiteral("OurApps"));

    QCOMPARE(screen->Share(OurApps::MakerApps), true);
    QCOMPARE(screen->Share(OurApps::PhotoEditor), true);
    QCOMPARE(f.links.openedLinks,
             (QStringList{QStringLiteral("https://www.trelvik.com/apps/"),
                          QStringLiteral("market://details?id=com.trelvik.photoeditor")}));
    // The count is still one, so opening links did not go through the sheet.
    QCOMPARE(f.sheet.calls.size(), 1);
    QCOMPARE(f.app->stackKinds().last(), QStringLiteral("OurApps"));

    QCOMPARE(f.messages.size(), 0);

    // A link that nothing opens is told, with its address.
    f.links.opens = false;
    // The result is true even though nothing opened the link, so it does not tell success; the
    // message does.
    QCOMPARE(screen->Share(OurApps::MakerApps), true);
    QCOMPARE(f.messages.size(), 1);
    QCOMPARE(f.lastMessage(),
             QStringLiteral("The link could not be opened: https://www.trelvik.com/apps/"));

    screen->BackBtn();
    QCOMPARE(f.app->stackKinds(), QStringList{Orvanta::HomeKind});
}

// The moc file is included after this line because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
