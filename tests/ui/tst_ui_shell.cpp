// The shell through its real window: the first start, the action bar and the font size, the
// back key, the screen stack, the home menu and stacked message boxes.

#include "UiHarness.h"

#include "SyncServiceType.h"
#include "platform/testing/FakeKeychain.h"
#include "views/OrvantaHomeView.h"

#include <QDir>
#include <QFont>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

// Drives the running application through its real window and reads the result back by QML object
// name and from the app object. Each test builds its own UiHarness, checks start() with error() as
// the failure text, and then sends keys, taps or direct calls, so no state passes from one test to
// the next. Options go into the harness's constructor and so must be filled in before it. The
// functions ending in _data supply the rows for the test of the same name.
class UiShell : public QObject {
    Q_OBJECT
private slots:
    void firstStartShowsHomeScreen();
    void qmlSingletonsAreTheServicesOfTheApp();
    void actionBarAndFontFollowTheScreen_data();
    void actionBarAndFontFollowTheScreen();
    void backKeyOnHomeOpensExitPrompt_data();
    void backKeyOnHomeOpensExitPrompt();
    void backKeyWithoutActiveScreenRebuildsHome();
    void homeMenuSlidesInFromTheLeft();
    void messageBoxesStackAndCloseOneByOne();
    void popupsOpenAtOnceWithoutAnimations_data();
    void popupsOpenAtOnceWithoutAnimations();
};

void UiShell::firstStartShowsHomeScreen()
{
    UiHarness ui;
    QVERIFY2(ui.start(), qPrintable(ui.error()));

    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OrvantaHome"));
    QVERIFY(ui.isShown(QStringLiteral("OrvantaHome")));
    // The whole text is compared, so another field, another order or a default other than 0 fails
    // here.
    QCOMPARE(ui.fileText(RecordStore::SettingsFile),
             QStringLiteral("<row><HideProjects==0><HideJobs==0><BackUp==0></row>"));
    QCOMPARE(ui.text(QStringLiteral("lb_loading")), OrvantaHomeView::EmptyHint);
    QVERIFY(ui.isShown(QStringLiteral("lb_loading")));
    QCOMPARE(ui.text(QStringLiteral("actionBar/lb_title")), QStringLiteral("Orvanta"));
    QVERIFY(ui.isShown(QStringLiteral("cmd_menu")));
    QVERIFY(ui.isShown(QStringLiteral("cmd_plus")));
    QVERIFY(!ui.isShown(QStringLiteral("PopMenu")));
    // No ads.txt: no advert timer in this launch.
    QVERIFY(!ui.app().advertTimerRunning());
    QCOMPARE(ui.links().quitCount, 0);

    // The menu and plus buttons sit inside the action bar, at its two ends.
    QQuickItem* bar = ui.item(QStringLiteral("actionBar"));
    QQuickItem* menu = ui.item(QStringLiteral("cmd_menu"));
    QQuickItem* plus = ui.item(QStringLiteral("cmd_plus"));
    QVERIFY(bar && menu && plus);
    // The three items may have different parents, so their rectangles are brought into scene
    // coordinates before they are compared.
    const QRectF barRect = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
    const QRectF menuRect = menu->mapRectToScene(QRectF(0, 0, menu->width(), menu->height()));
    const QRectF plusRect = plus->mapRectToScene(QRectF(0, 0, plus->width(), plus->height()));
    QVERIFY(barRect.contains(menuRect));
    QVERIFY(barRect.contains(plusRect));
    // The right edge, not the centre, is compared, so the whole menu button must lie in the left
    // half. The plus button is held to the mirror image of this by its left edge.
    QVERIFY(menuRect.right() < barRect.center().x());
    QVERIFY(plusRect.left() > barRect.center().x());
}

// What QML reaches as Core.Stage, Core.Navigation, … is the one object of each service that
// the screens' logic is handed, not one of its own.
void UiShell::qmlSingletonsAreTheServicesOfTheApp()
{
    UiHarness ui;
    testing::FakeKeychain keychain;
    sync::SyncService service(ui.store(), keychain);
    // Set before start(), because the QML that start() brings up is expected to find this very
    // object as its SyncService.
    ui.services().sync = &service;
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QQmlEngine* engine = qmlEngine(ui.window());
    QVERIFY(engine);
    // An unregistered name gives a negative id and so a null pointer. The comparison then fails
    // with a message, and the engine is never asked for an invalid type.
    const auto singleton = [engine](const char* name) {
        const int id = qmlTypeId("Orvanta.Core", 1, 0, name);
        return id < 0 ? nullptr : engine->singletonInstance<QObject*>(id);
    };
    AppServices& services = ui.services();
    QCOMPARE(singleton("Stage"), &services.stage);
    QCOMPARE(singleton("Navigation"), &services.navigation);
    QCOMPARE(singleton("Prompts"), &services.prompts);
    QCOMPARE(singleton("Platform"), services.platform);
    QCOMPARE(singleton("SyncService"), &service);
    QCOMPARE(singleton("UndoBar"), static_cast<QObject*>(services.undoBar));
    QCOMPARE(singleton("Theme"), static_cast<QObject*>(services.theme));
    QCOMPARE(singleton("Orvanta"), &ui.app());
    // The stage the window sized is the one the screens lay out by.
    QCOMPARE(services.stage.stageWidth(), double(ui.window()->width()));
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join(u'\n')));
    // Locals are destroyed in reverse order, so service goes before ui. Clearing the pointer keeps
    // the harness from holding a dead object during its own teardown.
    ui.services().sync = nullptr;
}

void UiShell::actionBarAndFontFollowTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("dpi");
    // A value of 0 means that the row writes no font file at all.
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("font");

    QTest::newRow("desktop window") << QSize(405, 720) << 96.0 << 0 << DefaultFontSize;
    QTest::newRow("2000-pixel stage") << QSize(1200, 2000) << 160.0 << 0 << 32;
    QTest::newRow("1080x1920 at 480") << QSize(1080, 1920) << 480.0 << 0 << 38;
    // Screen and density equal those of the row above, so the change from 38 to 28 can come only
    // from the saved file.
    QTest::newRow("saved size wins") << QSize(1080, 1920) << 480.0 << 28 << 28;
    // 9 is above 0, so the file is written with it. The expected 22 shows that the app passes over
    // the value when it picks the size.
    QTest::newRow("saved 9 ignored") << QSize(720, 1280) << 320.0 << 9 << 22;
}

void UiShell::actionBarAndFontFollowTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(double, dpi);
    QFETCH(int, saved);
    QFETCH(int, font);

    UiOptions options;
    options.screen = screen;
    options.dpi = dpi;
    // A saved size of 28 writes <row><fontsize==28></row>. A failing QVERIFY in here returns from
    // the lambda only: the failure is recorded, but the test function itself runs on.
    options.prepare = [saved](RecordStore& store) {
        if (saved > 0)
            QVERIFY(store.rewriteFile(RecordStore::FontFile,
                                      QStringLiteral("<row><fontsize==%1></row>").arg(saved)));
    };
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));

    QCOMPARE(ui.window()->size(), screen);
    QQuickItem* bar = ui.item(QStringLiteral("actionBar"));
    QVERIFY(bar);
    // The bar takes a tenth of the screen's height: 72 of 720, 192 of 1920. Dividing by 10.0 keeps
    // the expected value a real number like height().
    QCOMPARE(bar->height(), screen.height() / 10.0);
    QCOMPARE(ui.window()->property("font").value<QFont>().pixelSize(), font);
    // Every text inherits the global size.
    QCOMPARE(ui.property(QStringLiteral("lb_loading"), "font").value<QFont>().pixelSize(), font);
}

void UiShell::backKeyOnHomeOpensExitPrompt_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("back key") << int(Qt::Key_Back);
    QTest::newRow("Escape on the desktop") << int(Qt::Key_Escape);
}

void UiShell::backKeyOnHomeOpensExitPrompt()
{
    QFETCH(int, key);
    UiHarness ui;
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // Only names are kept, so the later comparison shows that the two key presses create and
    // remove no file.
    const auto filesBefore = QDir(ui.dataDir()).entryList(QDir::Files);

    ui.key(key);
    QVERIFY(ui.isShown(QStringLiteral("AskToExit")));
    QCOMPARE(ui.links().quitCount, 0);

    // A second back key while the prompt is open does not pile up another prompt.
    ui.key(key);
    QCOMPARE(ui.findAll(QStringLiteral("AskToExit")).size(), 1);
    QCOMPARE(ui.links().quitCount, 0);
    QCOMPARE(QDir(ui.dataDir()).entryList(QDir::Files), filesBefore);
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OrvantaHome"));
}

void UiShell::backKeyWithoutActiveScreenRebuildsHome()
{
    UiHarness ui;
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // QPointer turns null when its object is deleted. That lets the end of the test tell a rebuilt
    // home screen from the old one shown again, where a plain pointer would dangle.
    QPointer<QObject> firstHome = ui.find(QStringLiteral("OrvantaHome"));
    QVERIFY(firstHome);

    ui.app().popAll();
    ui.settle();
    QCOMPARE(ui.app().depth(), 0);
    QVERIFY(ui.app().activeScreenName().isEmpty());
    QVERIFY(!ui.isShown(QStringLiteral("OrvantaHome")));

    // With a home screen active this key opens the exit prompt. With an empty stack it must put
    // back exactly one home screen instead.
    ui.back();
    QCOMPARE(ui.app().stackKinds(), QStringList{Orvanta::HomeKind});
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OrvantaHome"));
    QVERIFY(ui.isShown(QStringLiteral("OrvantaHome")));
    // Built anew, and without the exit prompt.
    QVERIFY(firstHome.isNull());
    QVERIFY(!ui.find(QStringLiteral("AskToExit")));
}

void UiShell::homeMenuSlidesInFromTheLeft()
{
    UiOptions options;
    options.animations = true;
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));

    QObject* effect = ui.find(QStringLiteral("moveEffect"));
    QVERIFY(effect);
    // The menu is half a window wide and starts that far left of the edge, just out of sight. In a
    // window 400 wide it moves from -200 to 0.
    QCOMPARE(effect->property("from").toDouble(), -ui.window()->width() / 2.0);
    QCOMPARE(effect->property("to").toDouble(), 0.0);

    QVERIFY(ui.tap(QStringLiteral("cmd_menu")));
    QVERIFY(ui.isShown(QStringLiteral("PopMenu")));
    // The menu counts as shown while it is still moving, so its position is polled. The wait ends
    // as soon as x reaches 0, and the minute is only the upper limit.
    QTRY_COMPARE_WITH_TIMEOUT(ui.item(QStringLiteral("PopMenu"))->x(), 0.0, 60000);
    QCOMPARE(ui.item(QStringLiteral("PopMenu"))->width(), ui.window()->width() / 2.0);

    QVERIFY(ui.tap(QStringLiteral("cmd_menu")));
    // Nothing is polled here: the menu must be gone once tap() returns, even with animations on.
    QVERIFY(!ui.isShown(QStringLiteral("PopMenu")));
}

void UiShell::messageBoxesStackAndCloseOneByOne()
{
    UiHarness ui;
    QVERIFY2(ui.start(), qPrintable(ui.error()));

    QVERIFY(ui.tap(QStringLiteral("cmd_menu")));
    QVERIFY(ui.tap(QStringLiteral("cmd_about")));
    QVERIFY(!ui.isShown(QStringLiteral("PopMenu")));
    QVERIFY(ui.isShown(QStringLiteral("MsgBox")));
    QCOMPARE(ui.text(QStringLiteral("MsgBox/lb_title")), OrvantaHomeView::aboutText());
    QVERIFY(OrvantaHomeView::aboutText().startsWith(QStringLiteral("Orvanta Version 1.0\r\n")));

    // Opened from code while the about text is still up. The call must add a box, neither
    // replacing the first nor reusing it, hence the count of 2.
    ui.app().MsgBox_Open(QStringLiteral("Second message"));
    ui.settle();
    QCOMPARE(ui.findAll(QStringLiteral("MsgBox")).size(), 2);

    // The newer box lies on top: a tap on the OK button in the middle closes it.
    QCOMPARE(ui.text(QStringLiteral("MsgBox/lb_title")), QStringLiteral("Second message"));
    QVERIFY(ui.tap(QStringLiteral("MsgBox/cmd_ok")));
    QCOMPARE(ui.findAll(QStringLiteral("MsgBox")).size(), 1);
    // The same path now reads the older box, which shows that the tap closed the newer one and
    // left the text below unchanged.
    QCOMPARE(ui.text(QStringLiteral("MsgBox/lb_title")), OrvantaHomeView::aboutText());

    QVERIFY(ui.tap(QStringLiteral("MsgBox/cmd_ok")));
    QVERIFY(ui.findAll(QStringLiteral("MsgBox")).isEmpty());
    // The app's own count must fall to zero along with the boxes, not merely the items disappear.
    QCOMPARE(ui.app().openPopupCount(), 0);
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OrvantaHome"));
}

QTEST_MAIN(UiShell)
void UiShell::popupsOpenAtOnceWithoutAnimations_data()
{
    QTest::addColumn<QString>("popup");
    // The string serves twice: it picks the way the pop-up is opened and is the object name it is
    // then found by. A name other than the first two takes the share sheet's path.
    QTest::newRow("message box") << QStringLiteral("MsgBox");
    QTest::newRow("exit prompt") << QStringLiteral("AskToExit");
    QTest::newRow("share sheet") << QStringLiteral("ShareSheet");
}

// Tests and screenshots see a pop-up as it stays: fully opened, over a full shade, with no
// fade still under way.
void UiShell::popupsOpenAtOnceWithoutAnimations()
{
    QFETCH(QString, popup);
    UiOptions options;
    options.desktopShareSheet = true;
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    if (popup == u"MsgBox") {
        ui.app().MsgBox_Open(QStringLiteral("Saved"));
    } else if (popup == u"AskToExit") {
        ui.back();
    } else {
        QVERIFY(ui.tap(QStringLiteral("cmd_share")));
        QVERIFY(ui.tap(QStringLiteral("OurApps/cmd_share")));
    }
    // A single pass over the pending events, not a wait. A fade still running would therefore show
    // up below as an opacity or scale short of 1.
    QCoreApplication::processEvents();

    QObject* shown = ui.find(popup);
    QVERIFY(shown);
    // Qt Quick Controls sets opened only when the pop-up is visible and no enter or exit
    // transition is running, so it says more than visible would.
    QVERIFY(shown->property("opened").toBool());
    QCOMPARE(shown->property("opacity").toReal(), 1.0);
    QCOMPARE(shown->property("scale").toReal(), 1.0);
    // The shade behind a modal pop-up is drawn at its full strength at once.
    auto* content = shown->property("contentItem").value<QQuickItem*>();
    QVERIFY(content);
    // The content's parent is the pop-up's own item, and that item's parent is the window's
    // overlay, where the shade lies beside it as a sibling.
    QQuickItem* item = content->parentItem();
    QVERIFY(item);
    QQuickItem* overlay = item->parentItem();
    QVERIFY(overlay && overlay->inherits("QQuickOverlay"));
    bool shade = false;
    for (QQuickItem* child : overlay->childItems()) {
        // Leaves out hidden children, this pop-up and the items of other pop-ups that may be open
        // too. What remains is taken as shade.
        if (child->isVisible() && child != item && !child->inherits("QQuickPopupItem")) {
            shade = true;
            QCOMPARE(child->opacity(), 1.0);
        }
    }
    // Without this check a missing shade would pass unnoticed, because the loop would then compare
    // nothing.
    QVERIFY(shade);
}

#include "tst_ui_shell.moc"
