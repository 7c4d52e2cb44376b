// The shell's scenes: home, its menu, the about box and the exit, rating and advert prompts.
#include "Scenes.h"

namespace orvanta::test {
namespace {

// Brings up each prompt from the home screen. The number in a scene is its afterFirstExit: with 1
// or 2 the runner supports adverts and writes their marker before the start, delivering at once
// for 1 and on demand for 2. The same confirming tap is therefore expected to end at RateWin for 0
// and at ADSHTML for the others.
const SceneGroup shellScenes{{
    {"home", 0, [](UiHarness&) { return true; }},
    {"home-menu", 0, [](UiHarness& ui) { return ui.tap(QStringLiteral("cmd_menu")); }},
    {"about-box", 0,
     [](UiHarness& ui) {
         return ui.tap(QStringLiteral("cmd_menu")) && ui.tap(QStringLiteral("cmd_about"));
     }},
    {"exit-prompt", 0,
     [](UiHarness& ui) {
         ui.back();
         return ui.isShown(QStringLiteral("AskToExit"));
     }},
    {"rating-prompt", 0,
     [](UiHarness& ui) {
         ui.back();
         return ui.tap(QStringLiteral("AskToExit/cmd_confirm")) &&
                ui.isShown(QStringLiteral("RateWin"));
     }},
    {"advert-exit-countdown", 2,
     [](UiHarness& ui) {
         ui.back();
         return ui.tap(QStringLiteral("AskToExit/cmd_confirm")) &&
                ui.isShown(QStringLiteral("ADSHTML"));
     }},
    {"advert-exit-ready", 1,
     [](UiHarness& ui) {
         ui.back();
         if (!ui.tap(QStringLiteral("AskToExit/cmd_confirm")))
             return false;
         // Fired by hand, the countdown needs no real waiting. The single results are ignored; the
         // check after the loop decides.
         for (int i = 0; i < 5; ++i)
             ui.fireTimer(QStringLiteral("myTimer"));
         return ui.isShown(QStringLiteral("ADSHTML"));
     }},
    {"advert-periodic-ready", 1,
     [](UiHarness& ui) {
         // Here the advert comes from its own timer, with no exit prompt before it.
         if (!ui.fireTimer(QStringLiteral("advertTimer")))
             return false;
         for (int i = 0; i < 5; ++i)
             ui.fireTimer(QStringLiteral("myTimer"));
         return ui.isShown(QStringLiteral("ADSHTML"));
     }},
}};

} // namespace
} // namespace orvanta::test
