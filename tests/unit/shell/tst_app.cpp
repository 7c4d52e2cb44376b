// The application's logic without a window: the screen stack, start-up, the back key, the
// exit flow's decisions and the advert countdown.

#include "ScreenTestApp.h"

#include "AppSettings.h"
#include "Navigation.h"
#include "PopWins/ADSHTML.h"
#include "PopWins/AskToExit.h"
#include "Prompts.h"
#include "Windows/OurApps.h"
#include "platform/RepeatTimer.h"
#include "views/OrvantaHomeView.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace orvanta;

namespace {

// An application over a temporary data dir, with screens "Projects", "Tasks" and "OurApps"
// besides home and QML beside them that is no screen, that each test starts itself; adverts
// arrive when the test delivers them.
struct Fixture : test::ScreenTestApp {
    // The app is left unstarted so that a test can write files or attach spies before start().
    // adSupported is what the fake advert client reports about itself.
    explicit Fixture(bool adSupported = true)
        : ScreenTestApp({.dpi = 160,
                         .resolution = {405, 720},
                         .stage = {405, 720},
                         .screens = QStringList{"Projects", "Tasks", "OurApps", "ProjectFormView",
                                                "ProjectFormSpinner", "ProjectsInnerClass0"},
                         .adsSupported = adSupported,
                         .adDelivery = FakeAdClient::Delivery::OnDemand,
                         .start = false})
    {
    }
};

// Takes the arguments of one screenRequested signal: the URL of the QML file, the data object, and
// a flag that is true for a push and false for a pop. A URL ending in Projects.qml gives
// "Projects".
QString kindOf(const QList<QVariant>& screenRequest)
{
    return QFileInfo(screenRequest.at(0).toUrl().toLocalFile()).baseName();
}

} // namespace

// QtTest runs the slots in this order and feeds each test the rows of its _data partner. Each test
// builds its own Fixture, so no stack, file or counter carries over to the next.
class App : public QObject {
    Q_OBJECT
private slots:
    void stackBuildsTheScreenThatBecomesActiveAnew();
    void pushRefusesUnknownKinds();
    void navigationIsAnsweredByTheStack_data();
    void navigationIsAnsweredByTheStack();
    void promptsAreAnsweredByTheMessageBox();
    void noteDraftsAndCompletionRequestsAreTheApps();
    void startUpReadsSavedFontAndStartsAdverts_data();
    void startUpReadsSavedFontAndStartsAdverts();
    void backKey();
    void exitPromptClosing_data();
    void exitPromptClosing();
    void advertCountdown_data();
    void advertCountdown();
};

void App::stackBuildsTheScreenThatBecomesActiveAnew()
{
    Fixture f;
    QSignalSpy shown(f.app.get(), &Orvanta::screenRequested);
    QSignalSpy cleared(f.app.get(), &Orvanta::stackCleared);
    f.app->start();
    QCOMPARE(shown.size(), 1);
    // takeFirst() also empties the spy, so the counts below start from zero after the home screen.
    QCOMPARE(kindOf(shown.takeFirst()), Orvanta::HomeKind);

    // The two objects differ in their Task_ID, so a screen rebuilt with its neighbour's data is
    // noticed.
    const QVariantMap project{{QStringLiteral("Task_ID"), QStringLiteral("17")}};
    const QVariantMap task{{QStringLiteral("Task_ID"), QStringLiteral("18")}};
    QVERIFY(f.app->pushScreen(QStringLiteral("Projects"), project));
    QVERIFY(f.app->pushScreen(QStringLiteral("Tasks"), task));
    QCOMPARE(shown.size(), 2);
    // The last request is the one for "Tasks": it carries that screen's own data, and the flag
    // marks a push.
    QCOMPARE(shown.at(1).at(1).toMap(), task);
    QCOMPARE(shown.at(1).at(2).toBool(), true);
    QCOMPARE(f.app->activeData(), task);
    shown.clear();

    // Popping builds the screen below again, from its kind and its data object.
    f.app->popScreen();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(kindOf(shown.at(0)), QStringLiteral("Projects"));
    QCOMPARE(shown.at(0).at(1).toMap(), project);
    QCOMPARE(shown.at(0).at(2).toBool(), false);
    shown.clear();

    QVERIFY(f.app->pushScreen(QStringLiteral("Tasks"), task));
    // From three screens down to one; home is requested again, with an empty data object.
    f.app->popToFirst();
    QCOMPARE(f.app->stackKinds(), QStringList{Orvanta::HomeKind});
    QCOMPARE(kindOf(shown.last()), Orvanta::HomeKind);
    QVERIFY(shown.last().at(1).toMap().isEmpty());

    // Takes the home screen off as well. This is told by stackCleared, once.
    f.app->popAll();
    QCOMPARE(f.app->depth(), 0);
    QCOMPARE(cleared.size(), 1);
    // Nothing left to pop.
    f.app->popScreen();
    QCOMPARE(f.app->depth(), 0);
}

void App::pushRefusesUnknownKinds()
{
    Fixture f;
    f.app->start();
    // A kind has to match exactly. A relative path, a name with its suffix or one in lower case
    // could still lead to a file if the text were just pasted into a path.
    for (const QString& kind :
         {QStringLiteral("NoSuchScreen"), QString(), QStringLiteral("../views/OrvantaHomeView"),
          QStringLiteral("Projects.qml"), QStringLiteral("projects"),
          // QML beside the screens that is no screen: a form's body, a list, a row.
          QStringLiteral("ProjectFormView"), QStringLiteral("ProjectFormSpinner"),
          QStringLiteral("ProjectsInnerClass0"),
          // A screen of the app whose file is not there.
          QStringLiteral("NoteView")}) {
        QVERIFY2(!f.app->pushScreen(kind), qPrintable(kind));
    }
    // Just the home screen: the refusals left the stack as it was.
    QCOMPARE(f.app->depth(), 1);
}

void App::navigationIsAnsweredByTheStack_data()
{
    QTest::addColumn<QString>("kind");
    // What push() has to return for the kind; the test derives the expected depth and top screen
    // from it as well.
    QTest::addColumn<bool>("taken");
    QTest::newRow("a screen") << QStringLiteral("Projects") << true;
    QTest::newRow("no screen of that kind") << QStringLiteral("NoSuchScreen") << false;
    QTest::newRow("a screen whose file is not there") << QStringLiteral("NoteView") << false;
}

void App::navigationIsAnsweredByTheStack()
{
    QFETCH(QString, kind);
    QFETCH(bool, taken);
    const QVariantMap data{{QStringLiteral("Task_ID"), QStringLiteral("17")}};
    {
        // Without a stack to answer, a request changes nothing and is not taken.
        Navigation alone(nullptr);
        QVERIFY(!alone.push(kind, data));
        alone.pop();
        alone.popToFirst();
        QVERIFY(alone.activeData().isEmpty());
    }
    Fixture f;
    f.app->start();
    Navigation& navigation = f.services.navigation;
    QCOMPARE(navigation.push(kind, data), taken);
    // Home plus the new screen makes 2; a refused push leaves home alone at 1.
    QCOMPARE(f.app->depth(), taken ? 2 : 1);
    if (taken) {
        QCOMPARE(f.topKind(), kind);
        QCOMPARE(f.app->activeData(), data);
        QCOMPARE(navigation.activeData(), data);
        // What the top screen keeps is its data object from now on.
        const QVariantMap kept{{QStringLiteral("Task_ID"), QStringLiteral("18")}};
        navigation.setActiveData(kept);
        QCOMPARE(f.app->activeData(), kept);
    }
    // This push succeeds in each row, so the pop after it shows what the row's own push left
    // below: "Projects" where it was taken, home where it was refused.
    QVERIFY(navigation.push(QStringLiteral("Tasks")));
    navigation.pop();
    QCOMPARE(f.topKind(), taken ? kind : Orvanta::HomeKind);
    QVERIFY(navigation.push(QStringLiteral("Tasks")));
    navigation.popToFirst();
    QCOMPARE(f.app->stackKinds(), QStringList{Orvanta::HomeKind});
    // A screen's logic asks the same object.
    OurApps screen;
    f.hand(screen);
    // Compares addresses: the screen must hold the application's own object and not a copy, or its
    // requests would miss the stack.
    QCOMPARE(&screen.navigation(), &navigation);
}

void App::noteDraftsAndCompletionRequestsAreTheApps()
{
    const QString task = QStringLiteral("17");
    {
        // Without an app to answer, nothing is kept and nothing was asked.
        Navigation alone(nullptr);
        alone.setNoteDraft(task, QStringLiteral("typed"));
        QVERIFY(alone.noteDraft(task).isEmpty());
        QVERIFY(!alone.takeCompleteRequest(QStringLiteral("P1")));
    }
    Fixture f;
    f.app->start();
    Navigation& navigation = f.services.navigation;
    navigation.setNoteDraft(task, QStringLiteral("typed"));
    QCOMPARE(navigation.noteDraft(task), QStringLiteral("typed"));
    // Drafts are kept by task ID, so the one for 17 is not offered for 18.
    QVERIFY(navigation.noteDraft(QStringLiteral("18")).isEmpty());
    // An empty text drops the draft.
    navigation.setNoteDraft(task, QString());
    QVERIFY(navigation.noteDraft(task).isEmpty());
    // No project was opened to ask for completion.
    QVERIFY(!navigation.takeCompleteRequest(QStringLiteral("P1")));
}

void App::promptsAreAnsweredByTheMessageBox()
{
    Prompts alone(nullptr);
    // Without an app behind it the message goes nowhere, and the call has to return normally.
    alone.message(QStringLiteral("nobody answers"));
    Fixture f;
    f.app->start();
    QSignalSpy shown(f.app.get(), &Orvanta::msgBoxRequested);
    OurApps screen;
    f.hand(screen);
    QCOMPARE(&screen.prompts(), &f.services.prompts);
    // The text contains markup characters on purpose: it must arrive unchanged, neither escaped
    // nor stripped.
    f.services.prompts.message(QStringLiteral("Saved & <done>"));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("Saved & <done>"));
    QCOMPARE(f.messages, QStringList{QStringLiteral("Saved & <done>")});
}

void App::startUpReadsSavedFontAndStartsAdverts_data()
{
    // The raw content of the saved font file; an empty string means that no file is written at
    // all.
    QTest::addColumn<QString>("fontFile");
    QTest::addColumn<bool>("adsMarker");
    QTest::addColumn<bool>("supported");
    QTest::addColumn<int>("font");
    QTest::addColumn<bool>("timer");

    QTest::newRow("first launch") << QString() << false << true << DefaultFontSize << false;
    // The one row that has both the marker and a supported service, and the one where the timer
    // runs. The last row has the marker alone, which is not enough.
    QTest::newRow("saved 28, ads.txt")
        << QStringLiteral("<row><fontsize==28></row>") << true << true << 28 << true;
    // A size of 9 is readable but not accepted, so the default stands, just as for text that is no
    // number.
    QTest::newRow("saved 9 ignored")
        << QStringLiteral("<row><fontsize==9></row>") << false << true << DefaultFontSize << false;
    QTest::newRow("unreadable size") << QStringLiteral("<row><fontsize==big></row>") << false
                                     << true << DefaultFontSize << false;
    QTest::newRow("ads.txt, no advertising service")
        << QString() << true << false << DefaultFontSize << false;
}

void App::startUpReadsSavedFontAndStartsAdverts()
{
    QFETCH(QString, fontFile);
    QFETCH(bool, adsMarker);
    QFETCH(bool, supported);
    QFETCH(int, font);
    QFETCH(bool, timer);

    // The files are put in place before start(), so that start-up finds them.
    Fixture f(supported);
    if (!fontFile.isEmpty())
        QVERIFY(f.store.rewriteFile(RecordStore::FontFile, fontFile));
    if (adsMarker)
        QVERIFY(f.store.writeMarker(RecordStore::AdsMarker));
    // The bar has its height before the build, so the first screen is built at its height.
    QCOMPARE(f.services.stage.actionBarHeight(), 72.0);

    f.app->start();
    // There is no window to report that the build is complete, so the test makes the call itself.
    f.app->creationCompleteHandler();
    QCOMPARE(f.services.stage.fontSize(), font);
    QCOMPARE(f.services.stage.actionBarHeight(), 72.0);
    QCOMPARE(f.app->advertTimerRunning(), timer);
    if (timer) {
        // Three minutes between adverts; fire() below triggers the tick by hand instead of waiting
        // for it.
        QCOMPARE(f.app->advertTimer()->periodMs(), 180000);
        QCOMPARE(f.app->advertTimer()->repeatCount(), 0);
        QCOMPARE(f.ads.initializedWith, QStringList{AppSettings::AdUnitIdentifier});
        QSignalSpy adverts(f.app.get(), &Orvanta::adsWinRequested);
        f.app->advertTimer()->fire();
        QCOMPARE(adverts.size(), 1);
        // 1 asks for the periodic advert; the exit flow asks with 0.
        QCOMPARE(adverts.at(0).at(0).toInt(), 1);
    } else {
        // Without the timer the advert service must not even be initialized.
        QVERIFY(f.ads.initializedWith.isEmpty());
    }

    // The action bar follows the stage.
    f.services.stage.setStageHeight(2000);
    QCOMPARE(f.services.stage.actionBarHeight(), 200.0);
}

// myExiting() returns whether the key was taken, which is not the same as whether it did
// something: a back key with no effect still returns true, while an ordinary key returns false.
// The spies tell the two apart.
void App::backKey()
{
    Fixture f;
    QSignalSpy asked(f.app.get(), &Orvanta::askToExitRequested);
    QSignalSpy shown(f.app.get(), &Orvanta::screenRequested);
    f.app->start();

    // Not built yet: no active screen, so the stack is laid anew with the home screen.
    QVERIFY(f.app->myExiting(Qt::Key_Back));
    QCOMPARE(f.app->stackKinds(), QStringList{Orvanta::HomeKind});
    QCOMPARE(asked.size(), 0);

    OrvantaHomeView home;
    // Handing over the logic makes it the active screen; from here on the back key asks whether to
    // exit.
    f.hand(home);
    QCOMPARE(f.app->activeScreenName(), Orvanta::HomeName);
    QVERIFY(!f.app->myExiting(Qt::Key_A));
    QCOMPARE(asked.size(), 0);
    QVERIFY(f.app->myExiting(Qt::Key_Back));
    QCOMPARE(asked.size(), 1);

    // An open pop-up takes the back key's effect away.
    AskToExit prompt;
    f.hand(prompt);
    // Escape is taken like the back key, yet the count stays at 1 because the prompt is still
    // open.
    QVERIFY(f.app->myExiting(Qt::Key_Escape));
    QCOMPARE(asked.size(), 1);
    // The prompt has to be closed before going on, or it would go on swallowing the key in the
    // steps below.
    prompt.CloseWin(AskToExit::StayCode);
    QCOMPARE(f.app->openPopupCount(), 0);

    // On a screen without a back button the key does nothing more.
    QVERIFY(f.app->pushScreen(QStringLiteral("Projects")));
    {
        // A bare ScreenLogic under the screen's name stands for a screen that offers no back
        // button.
        ScreenLogic projects(QStringLiteral("Projects"));
        f.hand(projects);
        // The count is kept because rebuilding the stack, as in the first step, would also leave
        // no exit question but would request a screen.
        const int shownBefore = int(shown.size());
        QVERIFY(f.app->myExiting(Qt::Key_Back));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(int(shown.size()), shownBefore);
        QCOMPARE(f.app->depth(), 2);
    }

    // On a screen with one, it does what that button does: here it pops the screen.
    QVERIFY(f.app->pushScreen(QStringLiteral("OurApps")));
    OurApps share;
    f.hand(share);
    QCOMPARE(f.app->depth(), 3);
    QVERIFY(f.app->myExiting(Qt::Key_Back));
    // From depth 3 to 2: one screen is popped, and the exit question stays at its single earlier
    // showing.
    QCOMPARE(f.app->stackKinds(), (QStringList{Orvanta::HomeKind, QStringLiteral("Projects")}));
    QCOMPARE(asked.size(), 1);
}

// The adverts marker tells a first exit from a later one. Without it, leaving brings up the rating
// window and writes the marker; with it, leaving brings up the advert. The other rows must open
// neither window.
void App::exitPromptClosing_data()
{
    QTest::addColumn<bool>("adsMarker");
    QTest::addColumn<bool>("committed");
    QTest::addColumn<QVariantList>("result");
    QTest::addColumn<bool>("rating");
    QTest::addColumn<bool>("advert");

    QTest::newRow("leave, first time") << false << true << QVariantList{99} << true << false;
    // The code may arrive as a number or as text; "99" has to count the same as 99.
    QTest::newRow("leave as text")
        << false << true << QVariantList{QStringLiteral("99")} << true << false;
    QTest::newRow("leave, later") << true << true << QVariantList{99} << false << true;
    QTest::newRow("stay") << false << true << QVariantList{0} << false << false;
    QTest::newRow("other code") << true << true << QVariantList{98} << false << false;
    QTest::newRow("not committed") << false << false << QVariantList{99} << false << false;
    // An empty list must be handled without reading a first element.
    QTest::newRow("no result") << false << true << QVariantList{} << false << false;
}

void App::exitPromptClosing()
{
    QFETCH(bool, adsMarker);
    QFETCH(bool, committed);
    QFETCH(QVariantList, result);
    QFETCH(bool, rating);
    QFETCH(bool, advert);

    Fixture f;
    if (adsMarker)
        QVERIFY(f.store.writeMarker(RecordStore::AdsMarker));
    QSignalSpy rateWin(f.app.get(), &Orvanta::rateWinRequested);
    QSignalSpy adsWin(f.app.get(), &Orvanta::adsWinRequested);

    // The closing is reported directly, so neither a started app nor a real prompt is needed.
    f.app->AskToExit_Close(committed, result);
    QCOMPARE(rateWin.size(), rating ? 1 : 0);
    QCOMPARE(adsWin.size(), advert ? 1 : 0);
    if (advert)
        QCOMPARE(adsWin.at(0).at(0).toInt(), 0);
    // The marker is there if it was before or if this exit wrote it. For "stay" both are false, so
    // no file may appear.
    QCOMPARE(f.store.markerExists(RecordStore::AdsMarker), adsMarker || rating);
    if (rating)
        QCOMPARE(f.store.ReadDataFile(RecordStore::AdsMarker), QStringLiteral("ok"));
    // Opening the rating window is not yet a rating, so that marker must not be written.
    QVERIFY(!f.store.markerExists(RecordStore::RatingMarker));
    // Closing the prompt does not quit by itself, not even on leave.
    QCOMPARE(f.links.quitCount, 0);
}

void App::advertCountdown_data()
{
    QTest::addColumn<int>("isExit");
    QTest::addColumn<QString>("finalLabel");
    // Mind the sense of isExit: 0 is the advert shown on leaving, 1 the periodic one.
    QTest::newRow("exit") << 0 << ADSHTML::ExitLabel;
    QTest::newRow("periodic") << 1 << ADSHTML::CloseLabel;
}

void App::advertCountdown()
{
    QFETCH(int, isExit);
    QFETCH(QString, finalLabel);
    Fixture f;
    f.app->ADSHTML_Open(isExit);

    ADSHTML advert;
    advert.setIsExit(isExit);
    // Registers the window with the app, which adswin() confirms; the refused close and the second
    // advert below depend on it.
    f.hand(advert);
    QCOMPARE(f.app->adswin(), &advert);
    advert.initApp();
    // Just one of the two buttons shows, chosen by the kind of advert, but the widths of both add
    // up to half in either case.
    QCOMPARE(advert.okVisible(), isExit != 0);
    QCOMPARE(advert.exitVisible(), isExit == 0);
    QCOMPARE(advert.okWidthShare() + advert.exitWidthShare(), 0.5);
    QCOMPARE(advert.myTimer()->periodMs(), 1000);
    QCOMPARE(advert.myTimer()->repeatCount(), 5);
    QCOMPARE(advert.text(), ADSHTML::LoadingText);
    // The fixture delivers on demand, which is why the loading text could be seen first.
    f.ads.deliver();
    QCOMPARE(advert.text(), QString());

    // The label counts down with the ticks: 5 before the first, 4 after it, 1 before the fifth.
    // That fifth tick puts up the final label, enables both buttons and stops the timer.
    for (int left = 5; left >= 1; --left) {
        const QString visible = isExit == 0 ? advert.exitLabel() : advert.okLabel();
        QCOMPARE(visible, QString::number(left));
        QVERIFY(!advert.okEnabled() && !advert.exitEnabled());
        // The greyed-out buttons' operation refuses too.
        advert.ExitWin(isExit == 0 ? 1 : 0);
        QCOMPARE(f.links.quitCount, 0);
        QCOMPARE(f.app->adswin(), &advert);
        advert.myTimer()->fire();
    }
    QCOMPARE(isExit == 0 ? advert.exitLabel() : advert.okLabel(), finalLabel);
    QVERIFY(advert.okEnabled() && advert.exitEnabled());
    QVERIFY(!advert.myTimer()->isActive());

    // A second advert while this one is open is ignored.
    QSignalSpy adsWin(f.app.get(), &Orvanta::adsWinRequested);
    f.app->ADSHTML_Open(1);
    QCOMPARE(adsWin.size(), 0);

    // 1 quits the application, 0 just closes the advert.
    advert.ExitWin(isExit == 0 ? 1 : 0);
    QCOMPARE(f.ads.removeCount, 1);
    QCOMPARE(f.links.quitCount, isExit == 0 ? 1 : 0);
    // After the periodic advert adswin() is null again; on the exit path the application is told
    // to quit and the window stays registered.
    QCOMPARE(f.app->adswin() == nullptr, isExit != 0);
}

QTEST_GUILESS_MAIN(App)
#include "tst_app.moc"
