// The fixture the screens' logic tests stand on: which kinds exist, the options it hands to
// the application, the unreadable file, and the message boxes it records.

#include "ScreenTestApp.h"

#include <QSignalSpy>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

class ScreenTestAppTest : public QObject {
    Q_OBJECT
private slots:
    void everyScreenOfTheAppExists();
    void onlyTheNamedKindsExist();
    void optionsReachTheApp();
    void unreadableFileIsReportedByTheStore();
    void messagesKeepTheStackOfTheirMoment();
};

void ScreenTestAppTest::everyScreenOfTheAppExists()
{
    const QStringList kinds = ScreenTestApp::appScreens();
    // Looks for these names without comparing the whole list, so a further screen does not break
    // the test.
    for (const char* kind : {"Projects", "Tasks", "NewTask", "NewProject", "EditProject",
                             "NoteView", "Settings", "OurApps"})
        QVERIFY2(kinds.contains(QLatin1String(kind)), kind);
    ScreenTestApp f;
    // With default options the fixture has already started the app, so home is on the stack.
    QCOMPARE(f.app->stackKinds(), QStringList{Orvanta::HomeKind});
    // Each kind is pushed on top of the one before, which leaves the last of the list as the top
    // screen.
    for (const QString& kind : kinds)
        QVERIFY2(f.app->pushScreen(kind), qPrintable(kind));
    QVERIFY(!f.app->pushScreen(QStringLiteral("NoSuchScreen")));
    QCOMPARE(f.topKind(), kinds.last());
}

void ScreenTestAppTest::onlyTheNamedKindsExist()
{
    // The named list replaces the app's own screens; home is there without being named.
    ScreenTestApp f({.screens = QStringList{"Projects"}});
    QVERIFY(f.app->pushScreen(QStringLiteral("Projects")));
    QVERIFY(!f.app->pushScreen(QStringLiteral("Tasks")));
    QCOMPARE(f.app->stackKinds(), (QStringList{Orvanta::HomeKind, QStringLiteral("Projects")}));
}

void ScreenTestAppTest::optionsReachTheApp()
{
    // The stage is 600 high and the resolution 720, so a mix-up of the two would show.
    ScreenTestApp f({.now = 1700000000000,
                     .dpi = 160,
                     .resolution = {405, 720},
                     .stage = {405, 600},
                     .adsSupported = true,
                     .photoPicker = false,
                     .start = false});
    QCOMPARE(f.services.clock->nowMs(), 1700000000000);
    // The store and the services must agree on the time, so both clocks are checked.
    QCOMPARE(f.store.clock().nowMs(), 1700000000000);
    QCOMPARE(f.platform->metrics().dpi(), 160.0);
    QCOMPARE(f.platform->metrics().resolution(), QSize(405, 720));
    QCOMPARE(f.services.stage.stageHeight(), 600.0);
    QVERIFY(f.services.ads->isSupported());
    QVERIFY(!f.platform->photoPicker());
    QVERIFY(!f.app->animations());
    QCOMPARE(f.platform->documentsDir(), f.documentsDir());
    QCOMPARE(f.store.dataDir(), f.dir.filePath(QStringLiteral("data")));
    // Not started: the test's own start builds the home screen.
    QSignalSpy shown(f.app.get(), &Orvanta::screenRequested);
    f.app->start();
    QCOMPARE(shown.size(), 1);

    // A default QSizeF is invalid, with a width of -1; the stage must stay at 0 and not take that
    // over.
    ScreenTestApp unsized({.stage = QSizeF()});
    QCOMPARE(unsized.services.stage.stageWidth(), 0.0);
    QVERIFY(unsized.platform->photoPicker());
    // Started already: a second start builds nothing.
    QSignalSpy again(unsized.app.get(), &Orvanta::screenRequested);
    unsized.app->start();
    QCOMPARE(again.size(), 0);
}

void ScreenTestAppTest::unreadableFileIsReportedByTheStore()
{
    ScreenTestApp f;
    f.write(RecordStore::TasksFile, "<row></row>");
    QCOMPARE(f.bytes(RecordStore::TasksFile), QByteArray("<row></row>"));
    // The file has to remain in place: exists() stays true while bytes() comes back empty, which
    // sets this case apart from a missing file.
    QVERIFY(f.makeUnreadable(RecordStore::TasksFile));
    QVERIFY(f.exists(RecordStore::TasksFile));
    QVERIFY(f.bytes(RecordStore::TasksFile).isEmpty());
    // The text returned is of no interest here; the failure is told through lastError().
    f.store.ReadDataFile(RecordStore::TasksFile);
    QVERIFY2(f.store.lastError().startsWith(QStringLiteral("Could not read ")),
             qPrintable(f.store.lastError()));
}

void ScreenTestAppTest::messagesKeepTheStackOfTheirMoment()
{
    ScreenTestApp f;
    QVERIFY(f.lastMessage().isEmpty());
    f.app->MsgBox_Open(QStringLiteral("first"));
    QVERIFY(f.app->pushScreen(QStringLiteral("Projects")));
    f.app->MsgBox_Open(QStringLiteral("second"));
    QCOMPARE(f.messages, (QStringList{"first", "second"}));
    QCOMPARE(f.lastMessage(), QStringLiteral("second"));
    // The stack is recorded at the moment of each message: the first entry still shows home alone,
    // although "Projects" was pushed afterwards.
    QCOMPARE(f.stackAtMessage.first(), QStringList{Orvanta::HomeKind});
    QCOMPARE(f.stackAtMessage.last(), (QStringList{Orvanta::HomeKind, QStringLiteral("Projects")}));
}

QTEST_GUILESS_MAIN(ScreenTestAppTest)
#include "tst_screen_test_app.moc"
