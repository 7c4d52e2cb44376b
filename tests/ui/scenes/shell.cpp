// The shell's scenes: home, its menu, the about box and the exit, rating and advert prompts.
#include "Scenes.h"

namespace orvanta::test {
namespace {

// The prompts are compiled when they first open, away from the window's thread: each is
// waited for until it shows.
bool shows(UiHarness& ui, const char* name)
{
    return ui.waitFor([&ui, name] { return ui.isShown(QString::fromLatin1(name)); });
}

bool askToExit(UiHarness& ui)
{
    ui.back();
    return shows(ui, "AskToExit");
}

const SceneGroup shellScenes{{
    {"home", 0, [](UiHarness&) { return true; }},
    {"home-menu", 0, [](UiHarness& ui) { return ui.tap(QStringLiteral("cmd_menu")); }},
    {"about-box", 0,
     [](UiHarness& ui) {
         return ui.tap(QStringLiteral("cmd_menu")) && ui.tap(QStringLiteral("cmd_about"));
     }},
    {"exit-prompt", 0, [](UiHarness& ui) { return askToExit(ui); }},
    {"rating-prompt", 0,
     [](UiHarness& ui) {
         return askToExit(ui) && ui.tap(QStringLiteral("AskToExit/cmd_confirm")) &&
                shows(ui, "RateWin");
     }},
    {"advert-exit-countdown", 2,
     [](UiHarness& ui) {
         return askToExit(ui) && ui.tap(QStringLiteral("AskToExit/cmd_confirm")) &&
                shows(ui, "ADSHTML");
     }},
    {"advert-exit-ready", 1,
     [](UiHarness& ui) {
         if (!askToExit(ui) || !ui.tap(QStringLiteral("AskToExit/cmd_confirm")) ||
             !shows(ui, "ADSHTML"))
             return false;
         for (int i = 0; i < 5; ++i)
             ui.fireTimer(QStringLiteral("myTimer"));
         return ui.isShown(QStringLiteral("ADSHTML"));
     }},
    {"advert-periodic-ready", 1,
     [](UiHarness& ui) {
         if (!ui.fireTimer(QStringLiteral("advertTimer")) || !shows(ui, "ADSHTML"))
             return false;
         for (int i = 0; i < 5; ++i)
             ui.fireTimer(QStringLiteral("myTimer"));
         return ui.isShown(QStringLiteral("ADSHTML"));
     }},
}};

} // namespace
} // namespace orvanta::test
