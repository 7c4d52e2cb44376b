// The Reminders page opened from the settings: as it opens (off), and turned on with two spans.
#include "Scenes.h"

namespace orvanta::test {
namespace {

bool openReminders(UiHarness& ui)
{
    return ui.tap(QStringLiteral("cmd_menu")) && ui.tap(QStringLiteral("cmd_settings")) &&
           ui.tap(QStringLiteral("row_ReminderSettings")) &&
           ui.waitFor([&ui] { return ui.isShown(QStringLiteral("ReminderSettings")); });
}

const SceneGroup reminderScenes{{
    {"reminders", 0, openReminders},
    {"reminders-on", 0,
     [](UiHarness& ui) {
         return openReminders(ui) && ui.tap(QStringLiteral("Ck_Reminders")) &&
                ui.tap(QStringLiteral("Ck_Span3")) && ui.waitFor([&ui] {
                    return ui.property(QStringLiteral("Ck_Span3"), "checked").toBool();
                });
     }},
}};

} // namespace
} // namespace orvanta::test
