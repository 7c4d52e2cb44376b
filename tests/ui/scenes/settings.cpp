// The settings screen, the share screen with the app's own share sheet, and the splash.
#include "Scenes.h"

#include <QQuickItem>

namespace orvanta::test {
namespace {

// The page is checked once, without waitFor, so it has to be showing by the time the second tap
// returns.
bool openSettings(UiHarness& ui)
{
    return ui.tap(QStringLiteral("cmd_menu")) && ui.tap(QStringLiteral("cmd_settings")) &&
           ui.isShown(QStringLiteral("Settings"));
}

const SceneGroup settingsScenes{{
    {"settings", 0, openSettings},
    {"settings-ticked", 0,
     [](UiHarness& ui) {
         // Success here means that both taps landed; the ticks themselves are not read back.
         return openSettings(ui) && ui.tap(QStringLiteral("Hideprojects")) &&
                ui.tap(QStringLiteral("Hidejobs"));
     }},
    {"settings-preview-30", 0,
     [](UiHarness& ui) {
         if (!openSettings(ui))
             return false;
         QQuickItem* list = ui.item(QStringLiteral("FontsizeList"));
         if (!list)
             return false;
         // Key presses go to the focused item, so the list needs the focus before the loop sends
         // any.
         list->forceActiveFocus();
         // To 30 from the stored size: 10, 12, ... 30 is the eleventh entry after "Default".
         for (int i = 0; i < 30 && list->property("currentIndex").toInt() != 11; ++i)
             ui.key(list->property("currentIndex").toInt() < 11 ? Qt::Key_Down : Qt::Key_Up);
         // Index 0 is "Default" and 10 is index 1, so 30 is (30 - 10) / 2 + 1 = 11. The loop gives
         // up after 30 presses; reading the size from the stage proves that the selection reached
         // the app and not just the list.
         return ui.services().stage.fontSize() == 30;
     }},
    {"settings-theme", 0,
     [](UiHarness& ui) {
         return openSettings(ui) && ui.tap(QStringLiteral("row_ThemeSettings")) &&
                ui.app().activeScreenName() == QStringLiteral("ThemeSettings");
     }},
    {"settings-theme-dark", 0,
     [](UiHarness& ui) {
         return openSettings(ui) && ui.tap(QStringLiteral("row_ThemeSettings")) &&
                ui.tap(QStringLiteral("Theme_Dark"));
     }},
    {"share", 0,
     [](UiHarness& ui) {
         return ui.tap(QStringLiteral("cmd_share")) && ui.isShown(QStringLiteral("OurApps"));
     }},
    {"share-sheet", 0,
     [](UiHarness& ui) {
         // The path picks the button inside OurApps, since the control tapped just before has the
         // same name.
         return ui.tap(QStringLiteral("cmd_share")) &&
                ui.tap(QStringLiteral("OurApps/cmd_share")) &&
                ui.isShown(QStringLiteral("ShareSheet"));
     },
     [](UiOptions& options) { options.desktopShareSheet = true; }},
    {"splash", 0,
     [](UiHarness& ui) {
         // find() also returns hidden objects, so the splash can be fetched and made visible again
         // after it has gone.
         QObject* splash = ui.find(QStringLiteral("SplashScreen"));
         return splash && splash->setProperty("visible", true);
     }},
}};

} // namespace
} // namespace orvanta::test
