// The exit flow through the real window: exit prompt, rating prompt, advert pop-up, markers.

#include "UiHarness.h"

#include "AppSettings.h"
#include "PopWins/ADSHTML.h"
#include "platform/RepeatTimer.h"

#include <QDir>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// Options for an app whose first exit has already been confirmed: the marker is in the store
// beforehand, so the next confirmed exit goes to the advert and not to the rating prompt. The
// delivery says how the fake client answers: when told to, at once, or with a refusal.
UiOptions afterFirstExit(bool adSupported, FakeAdClient::Delivery delivery)
{
    UiOptions options;
    options.adSupported = adSupported;
    options.adDelivery = delivery;
    options.prepare = [](RecordStore& store) {
        // A failed QVERIFY here returns from the lambda alone; the failure is recorded, but the
        // test function goes on.
        QVERIFY(store.writeMarker(RecordStore::AdsMarker));
    };
    return options;
}

} // namespace

// The tests build their own harness, and its options choose the branch: the default ones lead a
// confirmed exit to the rating prompt, those of afterFirstExit() lead it to the advert.
class UiExitFlow : public QObject {
    Q_OBJECT
private slots:
    void firstConfirmedExitAsksForRating();
    void rateButtonOpensStoreAndQuits();
    void closeButtonWritesRatingOnlyWhenTicked_data();
    void closeButtonWritesRatingOnlyWhenTicked();
    void stayButtonChangesNothing();
    void laterExitShowsAdvertWithExitOnly();
    void periodicAdvertShowsCloseWindow();
    void secondAdvertIsIgnored();
    void advertThatCannotBeShown_data();
    void advertThatCannotBeShown();
};

void UiExitFlow::firstConfirmedExitAsksForRating()
{
    UiHarness ui;
    QVERIFY2(ui.start(), qPrintable(ui.error()));

    ui.back();
    QVERIFY(ui.isShown(QStringLiteral("AskToExit")));
    QVERIFY(ui.tap(QStringLiteral("AskToExit/cmd_confirm")));

    // find() giving nothing is a stronger check than isShown() giving false: the prompt is gone,
    // not merely hidden.
    QVERIFY(!ui.find(QStringLiteral("AskToExit")));
    QCOMPARE(ui.fileText(RecordStore::AdsMarker), QStringLiteral("ok"));
    QVERIFY(ui.isShown(QStringLiteral("RateWin")));
    // Confirming the exit writes the advert marker but not the rating one, which waits for the
    // answer to the rating prompt. Quitting waits for that answer too, hence the count of 0 below.
    QVERIFY(!ui.fileExists(RecordStore::RatingMarker));
    QVERIFY(!ui.find(QStringLiteral("ADSHTML")));
    QCOMPARE(ui.links().quitCount, 0);
}

void UiExitFlow::rateButtonOpensStoreAndQuits()
{
    UiHarness ui;
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    ui.back();
    QVERIFY(ui.tap(QStringLiteral("AskToExit/cmd_confirm")));

    QVERIFY(ui.tap(QStringLiteral("RateWin/cmd_rate")));
    // Compared as a whole list, so a second opened link would fail as well.
    QCOMPARE(ui.links().openedLinks,
             QStringList{QStringLiteral("market://details?id=") + AppSettings::StoreIdentifier});
    // Choosing to rate writes the marker without the box being ticked.
    QCOMPARE(ui.fileText(RecordStore::RatingMarker), QStringLiteral("ok"));
    QCOMPARE(ui.links().quitCount, 1);
}

void UiExitFlow::closeButtonWritesRatingOnlyWhenTicked_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::newRow("not ticked") << false;
    QTest::newRow("ticked") << true;
}

// Closing the prompt quits in both rows; the tick decides nothing but whether the marker is
// written.
void UiExitFlow::closeButtonWritesRatingOnlyWhenTicked()
{
    QFETCH(bool, ticked);
    UiHarness ui;
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    ui.back();
    QVERIFY(ui.tap(QStringLiteral("AskToExit/cmd_confirm")));

    if (ticked) {
        // The box starts unticked, so a single tap must leave it checked.
        QVERIFY(ui.tap(QStringLiteral("RateWin/Donotshowagain")));
        QCOMPARE(ui.property(QStringLiteral("RateWin/Donotshowagain"), "checked").toBool(), true);
    }
    QVERIFY(ui.tap(QStringLiteral("RateWin/cmd_close")));
    QCOMPARE(ui.fileExists(RecordStore::RatingMarker), ticked);
    QVERIFY(ui.links().openedLinks.isEmpty());
    QCOMPARE(ui.links().quitCount, 1);
}

void UiExitFlow::stayButtonChangesNothing()
{
    UiHarness ui;
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // The names show that no file was added or removed. The settings are compared by content as
    // well, because rewriting them would leave the list of names the same.
    const auto filesBefore = QDir(ui.dataDir()).entryList(QDir::Files);
    const QString settingsBefore = ui.fileText(RecordStore::SettingsFile);

    ui.back();
    QVERIFY(ui.tap(QStringLiteral("AskToExit/cmd_stay")));

    QVERIFY(!ui.find(QStringLiteral("AskToExit")));
    QVERIFY(!ui.find(QStringLiteral("RateWin")));
    QCOMPARE(QDir(ui.dataDir()).entryList(QDir::Files), filesBefore);
    QCOMPARE(ui.fileText(RecordStore::SettingsFile), settingsBefore);
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OrvantaHome"));
    // With no pop-up left open the back key can bring the prompt up again, which the last step
    // checks.
    QCOMPARE(ui.app().openPopupCount(), 0);
    QCOMPARE(ui.links().quitCount, 0);

    // The prompt can be opened again.
    ui.back();
    QVERIFY(ui.isShown(QStringLiteral("AskToExit")));
}

void UiExitFlow::laterExitShowsAdvertWithExitOnly()
{
    // Delivery on demand holds the advert back, so the loading text can be read before deliver()
    // replaces it.
    UiHarness ui(afterFirstExit(true, FakeAdClient::Delivery::OnDemand));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // ads.txt at start-up: the client is set up and the advert timer runs.
    QCOMPARE(ui.ads().initializedWith, QStringList{AppSettings::AdUnitIdentifier});
    // The timer is needed for the periodic adverts; the exit advert below opens without it firing.
    QVERIFY(ui.app().advertTimerRunning());
    QCOMPARE(ui.app().advertTimer()->periodMs(), ui.services().timings.advertPeriodMs);

    ui.back();
    QVERIFY(ui.tap(QStringLiteral("AskToExit/cmd_confirm")));
    QVERIFY(!ui.find(QStringLiteral("RateWin")));
    QVERIFY(ui.isShown(QStringLiteral("ADSHTML")));
    QCOMPARE(ui.ads().showCount, 1);

    // The pop-up has two buttons and shows one of them: cmd_Exit when it was opened by an exit,
    // cmd_ok when the timer opened it.
    QVERIFY(ui.isShown(QStringLiteral("ADSHTML/cmd_Exit")));
    QVERIFY(!ui.isShown(QStringLiteral("ADSHTML/cmd_ok")));
    QCOMPARE(ui.text(QStringLiteral("ADSHTML/lb_text")), ADSHTML::LoadingText);
    ui.ads().deliver();
    ui.settle();
    QCOMPARE(ui.text(QStringLiteral("ADSHTML/lb_text")), QString());

    // "5" at first, then "4" ... "1" a second apart; disabled all along, no way to stay.
    for (const char* label : {"5", "4", "3", "2", "1"}) {
        // The label is read before the tick that changes it: the first tick turns 5 into 4, and
        // the fifth turns 1 into Exit.
        QCOMPARE(ui.text(QStringLiteral("ADSHTML/cmd_Exit")), QString::fromLatin1(label));
        // A tap that reports failure is the proof that the button is still disabled at this count.
        QVERIFY(!ui.tap(QStringLiteral("ADSHTML/cmd_Exit")));
        QVERIFY(ui.fireTimer(QStringLiteral("myTimer")));
    }
    QCOMPARE(ui.text(QStringLiteral("ADSHTML/cmd_Exit")), QStringLiteral("Exit"));
    // The countdown timer stopped after its fifth tick.
    QVERIFY(!ui.fireTimer(QStringLiteral("myTimer")));
    // The end of the countdown only enables the button; the app quits when it is tapped.
    QCOMPARE(ui.links().quitCount, 0);

    QVERIFY(ui.tap(QStringLiteral("ADSHTML/cmd_Exit")));
    QCOMPARE(ui.ads().removeCount, 1);
    QCOMPARE(ui.links().quitCount, 1);
    QVERIFY(!ui.fileExists(RecordStore::RatingMarker));
}

void UiExitFlow::periodicAdvertShowsCloseWindow()
{
    UiHarness ui(afterFirstExit(true, FakeAdClient::Delivery::AtOnce));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // The menu is opened first so that the advert comes up over another pop-up, which must still
    // be there once the advert is closed.
    QVERIFY(ui.tap(QStringLiteral("cmd_menu")));

    QVERIFY(ui.fireTimer(QStringLiteral("advertTimer")));
    QVERIFY(ui.isShown(QStringLiteral("ADSHTML")));
    QVERIFY(ui.isShown(QStringLiteral("ADSHTML/cmd_ok")));
    QVERIFY(!ui.isShown(QStringLiteral("ADSHTML/cmd_Exit")));
    // Even with delivery at once the text is waited for, up to a minute, and not read straight
    // away.
    QTRY_COMPARE_WITH_TIMEOUT(ui.text(QStringLiteral("ADSHTML/lb_text")), QString(), 60000);

    // The button refuses a tap before each of the five ticks and accepts one after the last.
    for (int tick = 0; tick < 5; ++tick) {
        QVERIFY(!ui.tap(QStringLiteral("ADSHTML/cmd_ok")));
        QVERIFY(ui.fireTimer(QStringLiteral("myTimer")));
    }
    QCOMPARE(ui.text(QStringLiteral("ADSHTML/cmd_ok")), QStringLiteral("Close Window"));
    QVERIFY(ui.tap(QStringLiteral("ADSHTML/cmd_ok")));

    QVERIFY(!ui.find(QStringLiteral("ADSHTML")));
    // The app must drop its own pointer along with the pop-up, or it would refer to a window that
    // is gone.
    QVERIFY(!ui.app().adswin());
    QCOMPARE(ui.ads().removeCount, 1);
    QCOMPARE(ui.links().quitCount, 0);
    // The user carries on where they were: the home screen with its menu open.
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OrvantaHome"));
    QVERIFY(ui.isShown(QStringLiteral("PopMenu")));

    // The advert timer is never stopped.
    QVERIFY(ui.fireTimer(QStringLiteral("advertTimer")));
    QVERIFY(ui.isShown(QStringLiteral("ADSHTML")));
}

void UiExitFlow::secondAdvertIsIgnored()
{
    UiHarness ui(afterFirstExit(true, FakeAdClient::Delivery::AtOnce));
    QVERIFY2(ui.start(), qPrintable(ui.error()));

    QVERIFY(ui.fireTimer(QStringLiteral("advertTimer")));
    // Kept to compare identity later: one pop-up at the end could also be a new one that replaced
    // the first.
    QObject* first = ui.find(QStringLiteral("ADSHTML"));
    QVERIFY(first);
    // The timer itself still fires, so this is true even though no second pop-up comes of it.
    QVERIFY(ui.fireTimer(QStringLiteral("advertTimer")));
    // Nor does a confirmed exit open a second one.
    ui.app().AskToExit_Close(true, {99});
    ui.settle();
    QCOMPARE(ui.findAll(QStringLiteral("ADSHTML")).size(), 1);
    QCOMPARE(ui.find(QStringLiteral("ADSHTML")), first);
    // The advert opened by the timer keeps its own kind; the confirmed exit must not turn it into
    // an exit advert.
    QCOMPARE(ui.property(QStringLiteral("ADSHTML"), "isExit").toInt(), 1);
    QCOMPARE(ui.ads().showCount, 1);
    // While an advert is up, a confirmed exit neither opens another nor ends the app.
    QCOMPARE(ui.links().quitCount, 0);
}

void UiExitFlow::advertThatCannotBeShown_data()
{
    QTest::addColumn<bool>("supported");
    QTest::addColumn<bool>("periodic");
    QTest::addColumn<int>("quits");

    // There is no row for a periodic advert without the service: the advert timer does not run
    // then, so nothing could fire it.
    QTest::newRow("periodic, refused") << true << true << 0;
    QTest::newRow("exit, refused") << true << false << 1;
    QTest::newRow("exit, no advertising service") << false << false << 1;
}

void UiExitFlow::advertThatCannotBeShown()
{
    QFETCH(bool, supported);
    QFETCH(bool, periodic);
    QFETCH(int, quits);
    UiHarness ui(afterFirstExit(supported, FakeAdClient::Delivery::Refuse));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // The marker is present in all the rows, so support alone decides whether the timer runs.
    QCOMPARE(ui.app().advertTimerRunning(), supported);

    if (periodic) {
        QVERIFY(ui.fireTimer(QStringLiteral("advertTimer")));
    } else {
        ui.back();
        QVERIFY(ui.tap(QStringLiteral("AskToExit/cmd_confirm")));
    }
    // The pop-up closed itself at once; a confirmed exit still ends the app.
    if (quits == 0) {
        // Asked for the periodic row alone, where the app goes on running; after an exit the quit
        // count below is what matters.
        QVERIFY(!ui.isShown(QStringLiteral("ADSHTML")));
        QVERIFY(!ui.app().adswin());
    }
    QCOMPARE(ui.links().quitCount, quits);
    // The client is told to remove its advert once in every row, even where it refused or is not
    // supported.
    QCOMPARE(ui.ads().removeCount, 1);
    // A failed advert does not fall back to the rating prompt.
    QVERIFY(!ui.find(QStringLiteral("RateWin")));
}

QTEST_MAIN(UiExitFlow)
#include "tst_ui_exit_flow.moc"
