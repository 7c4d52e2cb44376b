// The Reminders page opened from the settings: as it opens (off), and turned on with two spans;
// the backup page after "Export to calendar".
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
    {"settings-calendar-exported", 0,
     [](UiHarness& ui) {
         return ui.tap(QStringLiteral("cmd_menu")) && ui.tap(QStringLiteral("cmd_settings")) &&
                ui.tap(QStringLiteral("row_BackupSettings")) &&
                ui.waitFor([&ui] { return ui.isShown(QStringLiteral("cmd_exportCalendar")); }) &&
                ui.tap(QStringLiteral("cmd_exportCalendar")) && ui.waitFor([&ui] {
                    return !ui.text(QStringLiteral("lb_calendarStatus")).isEmpty();
                });
     }},
}};

} // namespace
} // namespace orvanta::test
