// The settings and share screens through the real window: the live preview and its undo by
// both back buttons, saving, a restart, the share actions, the app's own share sheet, and that
// every control can be spoken and found on screen.
#include "UiHarness.h"

#include "Windows/OurApps.h"

#include <QAccessible>
#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// Walks the settings screen, the pages behind its rows and the share screen as a person would,
// then checks the previewed font size, the stored files and the links and share calls that the
// harness records. A picked size takes effect at once on the stage and the window but reaches the
// file only with Save, while either back button returns to the size from before. The boxes
// likewise wait for Save. Each test starts its own harness with a phone's screen, and a restart is
// played by handing the saved text to a second one.
const QString BothOn = QStringLiteral("<row><HideProjects==1><HideJobs==1><BackUp==0></row>");

// A screen of 720 by 1280 at 320 dpi is 360 by 640 in Android's density-independent units (320 /
// 160 = 2), small enough for a long screen to scroll. An empty prepare leaves the store as the
// harness makes it.
UiOptions phone(std::function<void(RecordStore&)> prepare = {})
{
    UiOptions options;
    options.screen = {720, 1280};
    options.dpi = 320;
    options.prepare = std::move(prepare);
    return options;
}

// Works from the home screen only, where the menu button is, so a test has to be back there before
// it calls this again.
bool openSettings(UiHarness& ui)
{
    return ui.tap(QStringLiteral("cmd_menu")) && ui.tap(QStringLiteral("cmd_settings")) &&
           ui.app().activeScreenName() == QStringLiteral("Settings");
}

// Moves the font list with the arrow keys, as a person would, to the entry of that valID.
bool pickSize(UiHarness& ui, int size)
{
    QQuickItem* list = ui.item(QStringLiteral("FontsizeList"));
    if (!list)
        return false;
    list->forceActiveFocus();
    // The stage's size tells when the entry is reached, because each move previews its size at
    // once; the list's index would say nothing about the size behind it. Only Down is pressed, and
    // after 40 steps without a hit the result is false.
    for (int step = 0; step < 40 && ui.services().stage.fontSize() != size; ++step)
        ui.key(Qt::Key_Down);
    return ui.services().stage.fontSize() == size;
}

// The window's own font is what its controls inherit unless they set another, so this one value
// stands for the text of the whole app.
int windowFont(const UiHarness& ui)
{
    return ui.window()->property("font").value<QFont>().pixelSize();
}

// A control below the fold of a scrolling screen: the screen scrolls to it, as a screen
// reader's move to the next control does, and its place is read again.
QRect scrolledIntoView(UiHarness& ui, QQuickItem* item, QAccessibleInterface* face)
{
    // Climbs to the nearest scrolling ancestor. It is recognised by its class name, since Qt Quick
    // keeps that class in its private headers.
    QQuickItem* flickable = item->parentItem();
    while (flickable && !flickable->inherits("QQuickFlickable"))
        flickable = flickable->parentItem();
    // Nothing scrolls here, so the place cannot change and is returned as it is; the caller's
    // check then decides.
    if (!flickable)
        return face->rect();
    QQuickItem* content = flickable->property("contentItem").value<QQuickItem*>();
    // Measured within the scrolled content, so the value is the same wherever the screen is
    // scrolled to now.
    const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
    // The furthest the content can scroll, and 0 when all of it fits.
    const qreal room =
        qMax(0.0, flickable->property("contentHeight").toReal() - flickable->height());
    // Puts the item's top at mid-height where the content allows it. With 1600 of content in a
    // view 1000 high, an item at 1500 asks for 1500 - 500 = 1000 but is held at 600, the end of
    // the content, and shows at 900.
    flickable->setProperty("contentY", qBound(0.0, top - flickable->height() / 2, room));
    // The move has to be carried out before the place is read again.
    ui.settle();
    return face->rect();
}

// Every control a person can touch on the shown screen: a role, a spoken name, and a place
// inside the window.
void checkSpeakable(UiHarness& ui, const QString& scope)
{
    // A failed QVERIFY leaves only this function: the test counts as failed, but its caller goes
    // on with the next line.
    QObject* root = ui.find(scope);
    QVERIFY2(root, qPrintable(scope));
    // A popup such as the share sheet is a plain object and not an item, so the walk begins at its
    // content item instead.
    QQuickItem* top = qobject_cast<QQuickItem*>(root);
    if (!top && root->inherits("QQuickPopup"))
        top = root->property("contentItem").value<QQuickItem*>();
    QVERIFY(top);
    QList<QQuickItem*> items{top};
    // The action bar's buttons belong to the screen too.
    if (QQuickItem* bar = ui.item(QStringLiteral("actionBar")); bar && scope != "ShareSheet")
        items << bar;
    // Accessibility gives places in screen coordinates, so comparing them with a rectangle at 0, 0
    // presumes that the window stands at the screen's top left corner.
    const QRect window(QPoint(0, 0), ui.window()->size());
    int checked = 0;
    while (!items.isEmpty()) {
        QQuickItem* item = items.takeFirst();
        // Children are queued before the item itself is judged, so a control is reached through
        // any number of plain containers.
        items << item->childItems();
        // Check boxes and radio buttons count too, as they derive from the abstract button.
        // Visibility here includes that of the parents, so a control on a covered, hidden screen
        // is passed over.
        if (!item->isVisible() ||
            !(item->inherits("QQuickAbstractButton") || item->inherits("QQuickTumbler")))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
        QVERIFY2(face, qPrintable(item->objectName()));
        QVERIFY2(face->role() != QAccessible::NoRole, qPrintable(item->objectName()));
        QVERIFY2(!face->text(QAccessible::Name).isEmpty(), qPrintable(item->objectName()));
        QRect place = face->rect();
        // The centre decides, so a control cut off at the window's edge still counts as being in
        // place.
        if (!window.contains(place.center()))
            place = scrolledIntoView(ui, item, face);
        QVERIFY2(!place.isEmpty() && window.contains(place.center()),
                 qPrintable(item->objectName()));
        ++checked;
    }
    // Without this a screen on which no control was found would pass, as no check in the loop
    // would have run.
    QVERIFY(checked > 0);
}

} // namespace

// Tests that take a button or a page run once for each row of their _data slot. Any state they
// share has to be carried over by hand, as the restart test does with the saved text.
class UiSettings : public QObject {
    Q_OBJECT
private slots:
    // The speaking checks need accessibility switched on, and no reader is there to do it.
    void initTestCase() { QAccessible::setActive(true); }
    void previewThenBackRestoresTheSize_data();
    void previewThenBackRestoresTheSize();
    void savedSizeStaysAfterARestart();
    void savingBothBoxesWritesOnesAndBackUpZero();
    void savingUntouchedListKeepsTheSize();
    void shareOpensNoLinkAndStays();
    void shareBackButtonsReturnHome_data();
    void shareBackButtonsReturnHome();
    void desktopSheetMailsTheText();
    void everyControlCanBeSpoken();
    void fontListSpeaksAsASpinBox();
    void listOpensOnTheStoredSize_data();
    void listOpensOnTheStoredSize();
    void copyAndLinksThatCannotOpenAreTold();
    void eachPageOpensFromItsRowAndBackReturns_data();
    void eachPageOpensFromItsRowAndBackReturns();
    void whatIsNotSavedYetOutlastsAPage();
};

void UiSettings::previewThenBackRestoresTheSize_data()
{
    QTest::addColumn<QString>("button");
    // Both buttons stand in the action bar and are tapped through it below, as other screens on
    // the stack may have buttons of the same name.
    QTest::newRow("navigation area") << QStringLiteral("cmd_back");
    QTest::newRow("action area") << QStringLiteral("cmd_close");
}

void UiSettings::previewThenBackRestoresTheSize()
{
    QFETCH(QString, button);
    UiHarness ui(phone());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    const int before = ui.services().stage.fontSize();
    // The size the app chooses for this screen when none is stored; it differs from the 30 picked
    // below, so the preview is sure to change something.
    QCOMPARE(before, 22);
    QVERIFY(openSettings(ui));

    QVERIFY(pickSize(ui, 30));
    // The whole app's text follows at once, the action bar's title too.
    QCOMPARE(windowFont(ui), 30);
    // The title is read for itself, since a label with a font of its own would not follow the
    // window.
    QCOMPARE(ui.property(QStringLiteral("lb_hint"), "font").value<QFont>().pixelSize(), 30);

    QVERIFY(ui.tap(QStringLiteral("actionBar/") + button));
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
    QCOMPARE(ui.services().stage.fontSize(), before);
    QCOMPARE(windowFont(ui), before);
    // The preview lives in the running app only. A file written on the way would bring the dropped
    // size back at the next start.
    QVERIFY(!ui.fileExists(RecordStore::FontFile));
}

void UiSettings::savedSizeStaysAfterARestart()
{
    // Declared outside the block, so the text outlives the first harness, which is gone before the
    // second one starts.
    QString saved;
    {
        UiHarness ui(phone());
        QVERIFY2(ui.start(), qPrintable(ui.error()));
        QVERIFY(openSettings(ui));
        QVERIFY(pickSize(ui, 30));
        QVERIFY(ui.tap(QStringLiteral("cmd_save")));
        QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
        QCOMPARE(ui.services().stage.fontSize(), 30);
        saved = ui.fileText(RecordStore::FontFile);
        // The text is compared in full because it is what the second harness gets as its stored
        // file.
        QCOMPARE(saved, QStringLiteral("<row><fontsize==30></row>"));
    }
    UiHarness again(phone(
        [saved](RecordStore& store) { QVERIFY(store.rewriteFile(RecordStore::FontFile, saved)); }));
    QVERIFY2(again.start(), qPrintable(again.error()));
    // Read straight after the start, without opening the settings: the stored size applies to the
    // app from the beginning.
    QCOMPARE(again.services().stage.fontSize(), 30);
    QCOMPARE(windowFont(again), 30);
}

void UiSettings::savingBothBoxesWritesOnesAndBackUpZero()
{
    UiHarness ui(phone());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openSettings(ui));
    QVERIFY(!ui.property(QStringLiteral("Hideprojects"), "checked").toBool());
    QVERIFY(ui.tap(QStringLiteral("Hideprojects")));
    QVERIFY(ui.tap(QStringLiteral("Hidejobs")));
    QVERIFY(ui.property(QStringLiteral("Hidejobs"), "checked").toBool());
    // The boxes change nothing until save.
    QCOMPARE(ui.fileText(RecordStore::SettingsFile),
             QStringLiteral("<row><HideProjects==0><HideJobs==0><BackUp==0></row>"));
    // Save writes both boxes in one go and leaves the screen; the third field, BackUp, is written
    // as 0 along with them.
    QVERIFY(ui.tap(QStringLiteral("cmd_save")));
    QCOMPARE(ui.fileText(RecordStore::SettingsFile), BothOn);
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);

    // Opened again, the screen shows what was stored.
    QVERIFY(openSettings(ui));
    // This is a newly opened screen, so ticked boxes can only come from the stored file.
    QVERIFY(ui.property(QStringLiteral("Hideprojects"), "checked").toBool());
    QVERIFY(ui.property(QStringLiteral("Hidejobs"), "checked").toBool());
}

void UiSettings::savingUntouchedListKeepsTheSize()
{
    // Stored before the start, as if chosen in an earlier run.
    UiHarness ui(phone([](RecordStore& store) { QVERIFY(store.AppSetFontSize(28)); }));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QCOMPARE(ui.services().stage.fontSize(), 28);
    QVERIFY(openSettings(ui));
    // Save writes whatever entry the list stands on. The list therefore has to open on 28, or
    // saving some other setting would quietly change the size.
    QVERIFY(ui.tap(QStringLiteral("cmd_save")));
    QCOMPARE(ui.services().stage.fontSize(), 28);
    QCOMPARE(ui.fileText(RecordStore::FontFile), QStringLiteral("<row><fontsize==28></row>"));
}

void UiSettings::shareOpensNoLinkAndStays()
{
    UiHarness ui(phone());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(ui.tap(QStringLiteral("cmd_share")));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OurApps"));

    // The name of the screen is part of the path because the home screen, still on the stack, has
    // a cmd_share too.
    QVERIFY(ui.tap(QStringLiteral("OurApps/cmd_share")));
    // Exactly one call with the text, and no link opened: sharing hands the text on and leaves the
    // browser alone.
    QCOMPARE(ui.shareSheet().calls.size(), 1);
    QCOMPARE(ui.shareSheet().calls.at(0).title, QStringLiteral("Orvanta"));
    QCOMPARE(ui.shareSheet().calls.at(0).text, OurApps::shareText());
    QCOMPARE(ui.shareSheet().calls.at(0).caption, QStringLiteral("Share:"));
    QVERIFY(ui.links().openedLinks.isEmpty());
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OurApps"));

    QVERIFY(ui.tap(QStringLiteral("cmd_moreapps")));
    QVERIFY(ui.tap(QStringLiteral("cmd_photoeditor")));
    // The list keeps the order of the taps, so this also shows that neither button opens the
    // other's link.
    QCOMPARE(ui.links().openedLinks,
             (QStringList{OurApps::makerAppsLink(), OurApps::photoEditorLink()}));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OurApps"));
}

void UiSettings::shareBackButtonsReturnHome_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("navigation area") << QStringLiteral("cmd_back");
    QTest::newRow("action area") << QStringLiteral("cmd_close");
}

void UiSettings::shareBackButtonsReturnHome()
{
    QFETCH(QString, button);
    UiHarness ui(phone());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // Comes in by the other button of the home screen; cmd_share, used in the test above, leads to
    // the same place.
    QVERIFY(ui.tap(QStringLiteral("cmd_ourapps")));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OurApps"));
    QVERIFY(ui.tap(QStringLiteral("actionBar/") + button));
    // Only the home screen is left, so the share screen was taken off the stack and not merely
    // covered.
    QCOMPARE(ui.app().stackKinds(), QStringList{Orvanta::HomeKind});
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
}

void UiSettings::desktopSheetMailsTheText()
{
    UiOptions options = phone();
    options.desktopShareSheet = true;
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(!ui.isShown(QStringLiteral("ShareSheet")));
    QVERIFY(ui.tap(QStringLiteral("cmd_share")));
    QVERIFY(ui.tap(QStringLiteral("OurApps/cmd_share")));
    QVERIFY(ui.isShown(QStringLiteral("ShareSheet")));
    QCOMPARE(ui.text(QStringLiteral("ShareSheet/lb_caption")), QStringLiteral("Share:"));
    // Showing the sheet opens nothing yet; the one link counted below comes from its mail button.
    QVERIFY(ui.links().openedLinks.isEmpty());

    QVERIFY(ui.tap(QStringLiteral("ShareSheet/cmd_mail")));
    QVERIFY(!ui.isShown(QStringLiteral("ShareSheet")));
    QCOMPARE(ui.links().openedLinks.size(), 1);
    // No address stands before the question mark, so the person chooses the recipient in the mail
    // program. The & at the end shows that more than the subject follows.
    QVERIFY(ui.links().openedLinks.at(0).startsWith(QStringLiteral("mailto:?subject=Orvanta&")));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OurApps"));
}

void UiSettings::everyControlCanBeSpoken()
{
    UiOptions options = phone();
    options.desktopShareSheet = true;
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openSettings(ui));
    checkSpeakable(ui, QStringLiteral("Settings"));
    // Back to the home screen, which has the share button for the second half.
    QVERIFY(ui.tap(QStringLiteral("actionBar/cmd_back")));

    QVERIFY(ui.tap(QStringLiteral("cmd_share")));
    checkSpeakable(ui, QStringLiteral("OurApps"));
    QVERIFY(ui.tap(QStringLiteral("OurApps/cmd_share")));
    // The sheet lies over the share screen, so it is walked from its own content and without the
    // action bar.
    checkSpeakable(ui, QStringLiteral("ShareSheet"));
    QVERIFY(ui.warnings().isEmpty());
}

void UiSettings::fontListSpeaksAsASpinBox()
{
    UiHarness ui(phone());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openSettings(ui));
    QQuickItem* list = ui.item(QStringLiteral("FontsizeList"));
    QVERIFY(list);

    // In the reader's tree, one spin box under the caption beside the list, where it is drawn.
    QList<QAccessibleInterface*> spinBoxes;
    // Searches the tree from the window down, since asking the list directly would not show
    // whether a reader can get to it, or whether it turns up twice.
    QList<QAccessibleInterface*> queue{QAccessible::queryAccessibleInterface(ui.window())};
    while (!queue.isEmpty()) {
        QAccessibleInterface* face = queue.takeFirst();
        // A child may have no interface; such places are skipped.
        if (!face)
            continue;
        if (face->role() == QAccessible::SpinBox)
            spinBoxes << face;
        for (int i = 0; i < face->childCount(); ++i)
            queue << face->child(i);
    }
    QCOMPARE(spinBoxes.size(), 1);
    QAccessibleInterface* face = spinBoxes.first();
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Font size"));
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Default"));
    // The reader's rectangle is in screen coordinates and whole pixels, so the list's own is
    // mapped through the scene to the screen and rounded before the two are compared.
    const QRectF scene = list->mapRectToScene(list->boundingRect());
    QCOMPARE(face->rect(),
             QRect(ui.window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize()));

    // A reader's step previews the next size, as a person's own move does.
    QAccessibleActionInterface* actions = face->actionInterface();
    QVERIFY(actions);
    // One step up from "Default" is the first real size, 10, and both the stage and the spoken
    // value have to show it.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(ui.services().stage.fontSize(), 10);
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("10"));
}

void UiSettings::listOpensOnTheStoredSize_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("48") << 48 << "48";
    QTest::newRow("10") << 10 << "10";
    // Here 0 means that no size is stored at all, in which case the list stands on "Default".
    QTest::newRow("none") << 0 << "Default";
}

void UiSettings::listOpensOnTheStoredSize()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    UiHarness ui(phone([stored](RecordStore& store) {
        // With 0 nothing is written, so the app starts without a stored size.
        if (stored > 0)
            store.AppSetFontSize(stored);
    }));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openSettings(ui));
    QQuickItem* list = ui.item(QStringLiteral("FontsizeList"));
    QVERIFY(list);
    // The list may need a few turns to make its current row, and until then the row is null; the
    // text is therefore waited for.
    QVERIFY(ui.waitFor([&] {
        auto* row = list->property("currentItem").value<QQuickItem*>();
        return row && row->property("text").toString() == shown;
    }));
    // Back changes nothing, and the list opens there again.
    const int size = ui.services().stage.fontSize();
    QVERIFY(ui.tap(QStringLiteral("actionBar/cmd_back")));
    QCOMPARE(ui.services().stage.fontSize(), size);
    QVERIFY(openSettings(ui));
    // Looked up again: the first pointer belongs to the settings screen that was closed by the
    // back button.
    list = ui.item(QStringLiteral("FontsizeList"));
    QCOMPARE(list->property("currentItem").value<QQuickItem*>()->property("text").toString(),
             shown);
}

void UiSettings::copyAndLinksThatCannotOpenAreTold()
{
    UiOptions options = phone();
    options.desktopShareSheet = true;
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(ui.tap(QStringLiteral("cmd_share")));
    // The line stays hidden until there is something to tell, so "Copied" below cannot be left
    // from before.
    QVERIFY(!ui.isShown(QStringLiteral("OurApps/lb_status")));
    QVERIFY(ui.tap(QStringLiteral("OurApps/cmd_share")));
    QVERIFY(ui.tap(QStringLiteral("ShareSheet/cmd_copy")));
    QVERIFY(ui.isShown(QStringLiteral("OurApps/lb_status")));
    QCOMPARE(ui.text(QStringLiteral("OurApps/lb_status")), QStringLiteral("Copied"));

    // No program takes the links: each says so, with its address.
    ui.links().opens = false;
    QVERIFY(ui.tap(QStringLiteral("OurApps/cmd_moreapps")));
    QVERIFY(ui.isShown(QStringLiteral("MsgBox")));
    QCOMPARE(ui.text(QStringLiteral("MsgBox/lb_title")),
             OurApps::linkFailedMessage(OurApps::makerAppsLink()));
    // Closed before the next attempt, so the box found after the mail button is sure to be a new
    // one.
    QVERIFY(ui.tap(QStringLiteral("MsgBox/cmd_ok")));
    QVERIFY(ui.tap(QStringLiteral("OurApps/cmd_share")));
    QVERIFY(ui.tap(QStringLiteral("ShareSheet/cmd_mail")));
    QVERIFY(ui.isShown(QStringLiteral("MsgBox")));
    // Only the beginning is compared, as the rest of the link carries the message itself.
    QVERIFY2(ui.text(QStringLiteral("MsgBox/lb_title"))
                 .startsWith(QStringLiteral("The link could not be opened: mailto:?subject=")),
             qPrintable(ui.text(QStringLiteral("MsgBox/lb_title"))));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OurApps"));
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join('\n')));
}

void UiSettings::eachPageOpensFromItsRowAndBackReturns_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("inside");
    QTest::addColumn<bool>("byKey");
    // The third value is a control found only on that page, which tells whether the page's content
    // is there. The last one chooses between the back key and the bar's button; the key is tried
    // on one page.
    QTest::newRow("theme") << "ThemeSettings"
                           << "Theme"
                           << "Theme_Dark" << false;
    QTest::newRow("sync") << "SyncSettings"
                          << "Sync"
                          << "SyncServer" << false;
    QTest::newRow("backup") << "BackupSettings"
                            << "Backup"
                            << "cmd_backupNow" << false;
    QTest::newRow("backup, back key") << "BackupSettings"
                                      << "Backup"
                                      << "cmd_backupNow" << true;
}

void UiSettings::eachPageOpensFromItsRowAndBackReturns()
{
    QFETCH(QString, page);
    QFETCH(QString, title);
    QFETCH(QString, inside);
    QFETCH(bool, byKey);
    UiHarness ui(phone());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openSettings(ui));
    // The settings screen holds the rows, not the sections themselves.
    QVERIFY(!ui.item(inside));
    const QString row = QStringLiteral("row_") + page;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(ui.item(row));
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Button);
    // The row is spoken with the same words that head the page it opens.
    QCOMPARE(face->text(QAccessible::Name), title);
    QVERIFY(!face->text(QAccessible::Description).isEmpty());
    const QRect window(QPoint(0, 0), ui.window()->size());
    // The whole row has to be inside the window and nothing is scrolled first, which is stricter
    // than checkSpeakable.
    QVERIFY2(window.contains(face->rect()), "the row is not in view on opening");

    QVERIFY(ui.tap(row));
    QCOMPARE(ui.app().activeScreenName(), page);
    // The page lies on top of the settings instead of replacing them, which is why going back
    // finds the settings screen as it was.
    QCOMPARE(ui.app().stackKinds(),
             (QStringList{Orvanta::HomeKind, QStringLiteral("Settings"), page}));
    QCOMPARE(ui.property(page, "title").toString(), title);
    QVERIFY(ui.isShown(inside));
    checkSpeakable(ui, page);

    // The key and the button must have the same effect: one page is closed, not the whole
    // settings.
    if (byKey)
        ui.back();
    else
        QVERIFY(ui.tap(QStringLiteral("actionBar/cmd_back")));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Settings"));
    QVERIFY(ui.isShown(row));
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join('\n')));
}

void UiSettings::whatIsNotSavedYetOutlastsAPage()
{
    UiHarness ui(phone());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    const int before = ui.services().stage.fontSize();
    QVERIFY(openSettings(ui));
    QVERIFY(ui.tap(QStringLiteral("Hideprojects")));
    QVERIFY(pickSize(ui, 30));
    // The index is remembered and not written as a number, as the place of size 30 in the list may
    // change.
    const int picked = ui.property(QStringLiteral("FontsizeList"), "currentIndex").toInt();

    QVERIFY(ui.tap(QStringLiteral("row_SyncSettings")));
    QVERIFY(ui.tap(QStringLiteral("actionBar/cmd_back")));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Settings"));
    // The box and the previewed size are as they were left, and nothing was written.
    QVERIFY(ui.property(QStringLiteral("Hideprojects"), "checked").toBool());
    // Index and stage are checked separately: a list set back to its start would otherwise go
    // unnoticed while the preview still held.
    QCOMPARE(ui.property(QStringLiteral("FontsizeList"), "currentIndex").toInt(), picked);
    QCOMPARE(ui.services().stage.fontSize(), 30);
    QVERIFY(!ui.fileExists(RecordStore::FontFile));

    // Back still returns to the size the settings were opened with.
    QVERIFY(ui.tap(QStringLiteral("actionBar/cmd_back")));
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
    // The visit to the page must not make 30 the size to return to; that remains the one from
    // before the settings were first opened.
    QCOMPARE(ui.services().stage.fontSize(), before);

    // And Save keeps what was chosen before the page.
    QVERIFY(openSettings(ui));
    // The earlier back dropped both choices, so they are made afresh, this time with the other
    // box.
    QVERIFY(ui.tap(QStringLiteral("Hidejobs")));
    QVERIFY(pickSize(ui, 30));
    QVERIFY(ui.tap(QStringLiteral("row_ThemeSettings")));
    QVERIFY(ui.tap(QStringLiteral("actionBar/cmd_back")));
    QVERIFY(ui.tap(QStringLiteral("cmd_save")));
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
    QCOMPARE(ui.fileText(RecordStore::FontFile), QStringLiteral("<row><fontsize==30></row>"));
    // Only this field is looked for, since the other box was ticked earlier and left without
    // saving.
    QVERIFY(ui.fileText(RecordStore::SettingsFile).contains(QStringLiteral("<HideJobs==1>")));
}

QTEST_MAIN(UiSettings)
#include "tst_ui_settings.moc"
