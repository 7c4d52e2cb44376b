// The task area's scenes: the new-tasks form, the task screen with each of its panels and
// the notes list.
#include "Scenes.h"
#include "TasksFixture.h"
#include "data/Dates.h"

namespace orvanta::test {
namespace {

using namespace tasks;

// Shows the task screens over one laid set of records. Each scene passes withData, which fixes the
// clock and fills the store before the app starts, and then begins with openTaskDrawn or
// openNewTask. Steps are chained with &&, so the first one that fails ends the scene.
void withData(UiOptions& options)
{
    options.nowMs = FixtureNow;
    options.prepare = [](RecordStore& store) { lay(store); };
}

// The task screen with its thumbnails drawn.
bool openTaskDrawn(UiHarness& ui, const QString& id = GardenTask)
{
    // Waits for the thumbnails as well, since a picture taken right after opening could miss them.
    return openTask(ui, id) && thumbnailsDecoded(ui);
}

bool openNewTask(UiHarness& ui)
{
    // The screen is pushed directly, with a project built here instead of one read from the store.
    // The result is kept until the screen has settled, so that isShown looks at the finished
    // screen.
    const bool pushed = ui.app().pushScreen(
        QStringLiteral("NewTask"),
        projectItem(project(BudgetProject, QStringLiteral("Garden"), QStringLiteral("500"))));
    ui.settle();
    return pushed && ui.isShown(QStringLiteral("NewTask"));
}

const SceneGroup taskScenes{{
    {"newtask-form", 0, [](UiHarness& ui) { return openNewTask(ui); }, withData},
    {"newtask-invalid", 0,
     [](UiHarness& ui) {
         // The first name is plain and the third holds an equals sign. The scene ends with the
         // tap, so its success means that the button was reached, not that the form refused the
         // name.
         return openNewTask(ui) &&
                ui.type(QStringLiteral("jobA_Task_name"), QStringLiteral("Dig")) &&
                ui.type(QStringLiteral("jobC_Task_name"), QStringLiteral("a=b")) &&
                ui.tap(QStringLiteral("cmd_next"));
     },
     withData},
    {"task-screen", 0, [](UiHarness& ui) { return openTaskDrawn(ui); }, withData},
    {"task-screen-no-budget", 0, [](UiHarness& ui) { return openTaskDrawn(ui, PlainTask); },
     withData},
    {"task-edit-panel", 0,
     [](UiHarness& ui) { return openTaskDrawn(ui) && ui.tap(QStringLiteral("cmd_edit")); },
     withData},
    {"task-complete-panel", 0,
     [](UiHarness& ui) { return openTaskDrawn(ui) && ui.tap(QStringLiteral("Cmd_Complete")); },
     withData},
    {"task-delete-panel", 0,
     [](UiHarness& ui) { return openTaskDrawn(ui) && ui.tap(QStringLiteral("cmd_delete")); },
     withData},
    {"task-calculator-panel", 0,
     [](UiHarness& ui) {
         return openTaskDrawn(ui) && ui.tap(QStringLiteral("cmd_calculator")) &&
                ui.type(QStringLiteral("Current_step"), QStringLiteral("3")) &&
                ui.type(QStringLiteral("Total_steps"), QStringLiteral("4"));
     },
     withData},
    {"task-composer", 0,
     [](UiHarness& ui) {
         // The note is typed but not saved, which keeps the composer open for the picture.
         return openTaskDrawn(ui) && ui.tap(QStringLiteral("cmd_addnote")) &&
                ui.type(QStringLiteral("txt_NoteBody"),
                        QStringLiteral("Order two more bags of compost"));
     },
     withData},
    {"task-notes-list", 0,
     [](UiHarness& ui) {
         if (!openTaskDrawn(ui))
             return false;
         // The clock moves on a day before each save, so the three notes are saved a day apart.
         // Failed taps are not noticed here but by the count below.
         for (int i = 0; i < 3; ++i) {
             ui.tap(QStringLiteral("cmd_addnote"));
             ui.type(QStringLiteral("txt_NoteBody"),
                     QStringLiteral("Watered the beds, day %1").arg(i + 1));
             ui.clock().advance(dates::DayMs);
             ui.tap(QStringLiteral("cmd_noteSave"));
         }
         // The loop adds three, so the list must hold three more from the laid records; changing
         // those notes changes this number.
         return ui.property(QStringLiteral("MainList"), "count").toInt() == 6;
     },
     withData},
}};

} // namespace
} // namespace orvanta::test
