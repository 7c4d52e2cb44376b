// The pop-ups through the real window: a double tap on a button runs its close once, and
// every control inside them speaks its role and name and reports where it lies.

#include "UiHarness.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// Each value names a pop-up together with the state it is wanted in, and steers a whole test row:
// optionsFor() picks the start state, open() performs the steps that lead there, and the tests
// then work on the button or controls given in the row. The two exit-confirm values take the same
// steps and differ only in the stored marker, which decides whether a rating prompt or an advert
// follows.
enum class Prompt {
    ExitConfirmFirst, // the exit prompt's confirm button at the first exit
    ExitConfirmLater, // ... once ads.txt exists
    ExitStay,
    MessageOk,
    RateNow,
    RateClose,
    AdvertExit,
    AdvertClose,
    AdvertCounting, // the exit advert before its countdown has run
};

UiOptions optionsFor(Prompt prompt)
{
    UiOptions options;
    // These four rows need adverts supported and the marker already stored. The rating rows must
    // stay out of this list, as they depend on a first exit.
    if (prompt == Prompt::ExitConfirmLater || prompt == Prompt::AdvertExit ||
        prompt == Prompt::AdvertClose || prompt == Prompt::AdvertCounting) {
        options.adSupported = true;
        options.prepare = [](RecordStore& store) {
            // A failing QVERIFY returns from this lambda only; the row is marked as failed, but
            // the harness carries on starting.
            QVERIFY(store.writeMarker(RecordStore::AdsMarker));
        };
    }
    return options;
}

// Brings up the pop-up whose button the row taps.
void open(UiHarness& ui, Prompt prompt)
{
    // The checks in here likewise leave only this function when they fail, so both callers test
    // again that the wanted pop-up or button is really there.
    switch (prompt) {
    case Prompt::ExitConfirmFirst:
    case Prompt::ExitConfirmLater:
    case Prompt::ExitStay:
        ui.back();
        break;
    case Prompt::MessageOk:
        // Two boxes on purpose: if a double tap closed one box per click, the first would go as
        // well.
        ui.app().MsgBox_Open(QStringLiteral("first"));
        ui.app().MsgBox_Open(QStringLiteral("second"));
        break;
    case Prompt::RateNow:
    case Prompt::RateClose:
        ui.back();
        QVERIFY(ui.tap(QStringLiteral("AskToExit/cmd_confirm")));
        break;
    case Prompt::AdvertExit:
    case Prompt::AdvertCounting:
        ui.back();
        QVERIFY(ui.tap(QStringLiteral("AskToExit/cmd_confirm")));
        // Five ticks run the countdown down. For AdvertCounting the condition is false from the
        // start, so no tick is fired and the button still shows its opening number, 5.
        for (int tick = 0; tick < 5 && prompt == Prompt::AdvertExit; ++tick)
            QVERIFY(ui.fireTimer(QStringLiteral("myTimer")));
        break;
    case Prompt::AdvertClose:
        // This advert is brought up by its timer, not by leaving, and needs the same five ticks
        // before it can be closed.
        QVERIFY(ui.fireTimer(QStringLiteral("advertTimer")));
        for (int tick = 0; tick < 5; ++tick)
            QVERIFY(ui.fireTimer(QStringLiteral("myTimer")));
        break;
    }
    ui.settle();
}

// Counts the visible objects only, since a closed pop-up may still exist and be found by name. An
// object without a visible property is left out.
int shownCount(const UiHarness& ui, const QString& name)
{
    int shown = 0;
    for (QObject* object : ui.findAll(name)) {
        const QVariant visible = object->property("visible");
        if (visible.isValid() && visible.toBool())
            ++shown;
    }
    return shown;
}

} // namespace

// Both tests share the same route, optionsFor() and then open(), and run once per data row with a
// fresh harness. The first clicks one button twice and compares counters kept by the harness
// (adverts shown and removed, links opened, quits) to prove that its action ran once. The second
// leaves the pop-up open and compares what a screen reader is told with what is drawn.
class UiPopups : public QObject {
    Q_OBJECT
private slots:
    void doubleTapClosesOnce_data();
    void doubleTapClosesOnce();
    void controlsSpeakAndReportTheirPlace_data();
    void controlsSpeakAndReportTheirPlace();
};

void UiPopups::doubleTapClosesOnce_data()
{
    QTest::addColumn<Prompt>("prompt");
    // Written as pop-up/control. The whole path finds the button, and the part before the slash
    // later serves to count the pop-ups.
    QTest::addColumn<QString>("button");
    QTest::newRow("exit prompt, confirm, first exit")
        << Prompt::ExitConfirmFirst << "AskToExit/cmd_confirm";
    QTest::newRow("exit prompt, confirm, later exit")
        << Prompt::ExitConfirmLater << "AskToExit/cmd_confirm";
    QTest::newRow("exit prompt, stay") << Prompt::ExitStay << "AskToExit/cmd_stay";
    QTest::newRow("message box, OK") << Prompt::MessageOk << "MsgBox/cmd_ok";
    QTest::newRow("rating prompt, rate") << Prompt::RateNow << "RateWin/cmd_rate";
    QTest::newRow("rating prompt, close") << Prompt::RateClose << "RateWin/cmd_close";
    QTest::newRow("advert, exit") << Prompt::AdvertExit << "ADSHTML/cmd_Exit";
    QTest::newRow("advert, close window") << Prompt::AdvertClose << "ADSHTML/cmd_ok";
}

void UiPopups::doubleTapClosesOnce()
{
    QFETCH(Prompt, prompt);
    QFETCH(QString, button);
    UiHarness ui(optionsFor(prompt));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    open(ui, prompt);
    QQuickItem* target = ui.item(button);
    // The clicks below go straight to the button's signal and would work on a hidden or disabled
    // one too, so its state is checked here.
    QVERIFY2(target && target->isVisible() && target->isEnabled(), qPrintable(button));

    // A double tap whose second tap arrives before the pop-up has gone: the button's own
    // click handler runs twice in a row, nothing else in between.
    QVERIFY(QMetaObject::invokeMethod(target, "clicked"));
    QVERIFY(QMetaObject::invokeMethod(target, "clicked"));
    ui.settle();
    // "MsgBox/cmd_ok" gives "MsgBox" here. One pop-up is expected where the other message box
    // remains, and in the three rows that end in quitting, where the harness only counts the quit
    // and the window stays. In the other rows it has to disappear, which may take a moment, hence
    // the retrying comparison.
    QTRY_COMPARE_WITH_TIMEOUT(shownCount(ui, button.section('/', 0, 0)),
                              prompt == Prompt::MessageOk || prompt == Prompt::RateNow ||
                                      prompt == Prompt::RateClose || prompt == Prompt::AdvertExit
                                  ? 1
                                  : 0,
                              60000);

    switch (prompt) {
    case Prompt::ExitConfirmFirst:
        // One rating prompt, and no advert over it.
        QCOMPARE(shownCount(ui, QStringLiteral("RateWin")), 1);
        QCOMPARE(shownCount(ui, QStringLiteral("ADSHTML")), 0);
        QCOMPARE(ui.ads().showCount, 0);
        break;
    case Prompt::ExitConfirmLater:
        QCOMPARE(shownCount(ui, QStringLiteral("ADSHTML")), 1);
        // A close that ran twice would ask for the advert a second time, even if only one window
        // were seen.
        QCOMPARE(ui.ads().showCount, 1);
        break;
    case Prompt::ExitStay:
        // Staying must leave nothing open and must not count as a quit.
        QCOMPARE(ui.app().openPopupCount(), 0);
        QCOMPARE(ui.links().quitCount, 0);
        break;
    case Prompt::MessageOk:
        // The box below the tapped one stays.
        QCOMPARE(ui.text(QStringLiteral("MsgBox/lb_title")), QStringLiteral("first"));
        QCOMPARE(ui.app().openPopupCount(), 1);
        break;
    case Prompt::RateNow:
        // Rating opens the link and then quits; a repeated handler would show up in either
        // counter.
        QCOMPARE(ui.links().openedLinks.size(), 1);
        QCOMPARE(ui.links().quitCount, 1);
        break;
    case Prompt::RateClose:
        QCOMPARE(ui.links().quitCount, 1);
        break;
    case Prompt::AdvertExit:
        QCOMPARE(ui.ads().removeCount, 1);
        QCOMPARE(ui.links().quitCount, 1);
        break;
    case Prompt::AdvertClose:
        QCOMPARE(ui.ads().removeCount, 1);
        // Closing the periodic advert also clears the app's advert flag, and the app goes on
        // running, so no quit is counted.
        QVERIFY(!ui.app().adswin());
        QCOMPARE(ui.links().quitCount, 0);
        break;
    case Prompt::AdvertCounting:
        // Keeps the switch complete; the data function has no such row, and one added by mistake
        // would fail here.
        QFAIL("not a row of this test");
    }
}

void UiPopups::controlsSpeakAndReportTheirPlace_data()
{
    QTest::addColumn<Prompt>("prompt");
    QTest::addColumn<QString>("popup");
    // The controls, names and roles are read by the same index, so the three lists of a row must
    // be equally long and in the same order.
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("roles");
    // Held as int because the roles column is a QList<int>; the role found is converted likewise
    // before the comparison.
    const int button = QAccessible::Button;
    QTest::newRow("exit prompt") << Prompt::ExitStay << "AskToExit"
                                 << QStringList{"cmd_stay", "cmd_confirm"}
                                 << QStringList{"Stay", "Exit"} << QList<int>{button, button};
    QTest::newRow("message box") << Prompt::MessageOk << "MsgBox" << QStringList{"cmd_ok"}
                                 << QStringList{"OK"} << QList<int>{button};
    QTest::newRow("rating prompt")
        << Prompt::RateClose << "RateWin" << QStringList{"Donotshowagain", "cmd_close", "cmd_rate"}
        << QStringList{"Do not show again", "Close", "Rate now"}
        << QList<int>{QAccessible::CheckBox, button, button};
    QTest::newRow("advert at exit") << Prompt::AdvertExit << "ADSHTML" << QStringList{"cmd_Exit"}
                                    << QStringList{"Exit"} << QList<int>{button};
    // While it counts down the button shows a number but says what it will do.
    QTest::newRow("advert at exit, counting down")
        << Prompt::AdvertCounting << "ADSHTML" << QStringList{"cmd_Exit"} << QStringList{"Exit"}
        << QList<int>{button};
    QTest::newRow("periodic advert") << Prompt::AdvertClose << "ADSHTML" << QStringList{"cmd_ok"}
                                     << QStringList{"Close Window"} << QList<int>{button};
}

void UiPopups::controlsSpeakAndReportTheirPlace()
{
    QFETCH(Prompt, prompt);
    QFETCH(QString, popup);
    QFETCH(QStringList, controls);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, roles);
    UiOptions options = optionsFor(prompt);
    options.screen = {720, 1280};
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    open(ui, prompt);

    // The pop-up's own item: the parent of its content.
    QObject* shownPopup = ui.find(popup);
    QVERIFY(shownPopup);
    auto* content = shownPopup->property("contentItem").value<QQuickItem*>();
    QVERIFY(content && content->parentItem());
    QQuickItem* frame = content->parentItem();
    // Screen coordinates, because an accessible interface reports its rectangle in them, not in
    // those of the window.
    const QRect frameRect(frame->mapToGlobal(QPointF(0, 0)).toPoint(), frame->size().toSize());
    QVERIFY(!frameRect.isEmpty());
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QString name = popup + '/' + controls.at(i);
        QQuickItem* control = ui.item(name);
        QVERIFY2(control && control->isVisible(), qPrintable(name));
        // Confirms that the countdown has not moved, so the name "Exit" checked below is compared
        // while the button really shows a number.
        if (prompt == Prompt::AdvertCounting)
            QCOMPARE(ui.text(name), QStringLiteral("5"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(accessible, qPrintable(name));
        QCOMPARE(int(accessible->role()), roles.at(i));
        QCOMPARE(accessible->text(QAccessible::Name), names.at(i));
        // Its place on the screen: where it is drawn, inside its pop-up.
        const QRect place = accessible->rect();
        // Position and size are rounded to whole pixels separately, as for the frame, so that a
        // fractional layout can be compared with the integer rectangle of the accessible
        // interface.
        const QRect drawn(control->mapToGlobal(QPointF(0, 0)).toPoint(), control->size().toSize());
        QVERIFY2(!place.isEmpty(), qPrintable(name));
        QCOMPARE(place, drawn);
        // The whole rectangle has to lie within the frame; touching its edge is still accepted.
        QVERIFY2(frameRect.contains(place), qPrintable(name));
    }
}

QTEST_MAIN(UiPopups)
#include "tst_ui_popups.moc"
