// The project forms' scenes: the new-project form as it opens, with a refusal, in unlimited
// mode and with its budget box, and the edit form opened on a stored project.
#include "FormSteps.h"
#include "Scenes.h"

#include <QDateTime>
#include <QTimeZone>

namespace orvanta::test {
namespace {

// A fixed day, so that the pictures do not change with the date.
void fixedDay(UiOptions& options)
{
    // The zone is named, so the instant is the same on every machine: Berlin is one hour ahead of
    // UTC on 15 March, which makes this 09:30 UTC. Leaving the zone out would tie the value to the
    // local zone of the computer that draws the scene.
    options.nowMs = QDateTime(QDate(2026, 3, 15), QTime(10, 30), QTimeZone("Europe/Berlin"))
                        .toMSecsSinceEpoch();
}

// The edit scene calls this twice, once for the record laid into the store and once for the item
// handed to the screen. Building both here keeps their Task_ID and fields equal. Every value is
// text, including the day, month and year parts, which are written without leading zeros.
ProjectRecord storedProject()
{
    ProjectRecord project;
    project.Task_ID = QStringLiteral("1767225600000");
    project.Task_Name = QStringLiteral("Kitchen renovation");
    project.Task_Category = QStringLiteral("2");
    project.Start_Day = QStringLiteral("1");
    project.Start_Month = QStringLiteral("4");
    project.Start_Year = QStringLiteral("2026");
    project.End_Day = QStringLiteral("20");
    project.End_Month = QStringLiteral("5");
    project.End_Year = QStringLiteral("2026");
    project.Done = QStringLiteral("0");
    project.Unlimited = QStringLiteral("false");
    project.Budget = QStringLiteral("4500");
    return project;
}

bool openNewProject(UiHarness& ui)
{
    return ui.app().pushScreen(QStringLiteral("NewProject")) &&
           ui.isShown(QStringLiteral("Task_name"));
}

const SceneGroup formScenes{{
    {"new-project", 0, [](UiHarness& ui) { return openNewProject(ui); }, fixedDay},
    {"new-project-refused", 0,
     [](UiHarness& ui) {
         // The one-letter name is the only input before cmd_next; the other fields stay as the
         // form opened them. The && chain stops at the first step that fails, so the button is not
         // tapped unless the name went in.
         return openNewProject(ui) && ui.type(QStringLiteral("Task_name"), QStringLiteral("a")) &&
                tapInForm(ui, QStringLiteral("cmd_next"));
     },
     fixedDay},
    {"new-project-unlimited", 0,
     [](UiHarness& ui) {
         return openNewProject(ui) &&
                ui.type(QStringLiteral("Task_name"), QStringLiteral("Learn Portuguese")) &&
                tapInForm(ui, QStringLiteral("Options_Unlimited"));
     },
     fixedDay},
    {"new-project-budget", 0,
     [](UiHarness& ui) {
         // Ck_Budget has to be tapped before Budget_Number is used below. Returning early keeps
         // the later lines from working on a form that never opened or a box that was not switched
         // on.
         if (!openNewProject(ui) ||
             !ui.type(QStringLiteral("Task_name"), QStringLiteral("Garden shed")) ||
             !tapInForm(ui, QStringLiteral("Ck_Budget")))
             return false;
         // Emptied first because type() is described as typing into the input, not as replacing
         // what it holds. Text already in the box, a 0 for instance, could otherwise end up beside
         // the typed 1200.
         ui.item(QStringLiteral("Budget_Number"))->setProperty("text", QString());
         return ui.type(QStringLiteral("Budget_Number"), QStringLiteral("1200")) &&
                scrollFormTo(ui, QStringLiteral("cmd_next"));
     },
     fixedDay},
    {"edit-project", 0,
     [](UiHarness& ui) {
         // The item carries the same Task_ID as the record that prepare appends, so the form and
         // the store speak of one project.
         return ui.app().pushScreen(QStringLiteral("EditProject"), projectItem(storedProject())) &&
                ui.isShown(QStringLiteral("Task_name"));
     },
     [](UiOptions& options) {
         // The scene needs both the fixed day and a stored project, so it calls fixedDay itself
         // and then sets prepare. The two write different fields of the options and do not
         // overwrite each other.
         fixedDay(options);
         options.prepare = [](RecordStore& store) { store.appendProject(storedProject()); };
     }},
}};

} // namespace
} // namespace orvanta::test
