// The project screen: tasks in every state, the empty hint, and each confirmation panel.
#include "Scenes.h"

#include "../screens/projects/ProjectData.h"

#include <QDir>
#include <QQuickWindow>

namespace orvanta::test {
namespace {

void withSample(UiOptions& options)
{
    // The sample data and its clock come from the same header and must be used together; the
    // resume scene also counts back from this Now.
    options.nowMs = projectdata::Now;
    options.prepare = [](RecordStore& store) { projectdata::writeSample(store); };
}

bool openProject(UiHarness& ui, const ProjectRecord& project)
{
    // The item takes its height from the real window, so this can run only after the harness has
    // started.
    return ui.app().pushScreen(QStringLiteral("Projects"),
                               projectdata::itemOf(project, int(ui.window()->height())));
}

bool openGarden(UiHarness& ui)
{
    // The outcome is judged by whether MainList is on the screen once the queued work has run, not
    // by what the push returned.
    openProject(ui, projectdata::project("P1", "Garden"));
    ui.settle();
    return ui.isShown(QStringLiteral("MainList"));
}

// openGarden stands here without a lambda because its signature already fits a scene's step; the
// others wrap their steps to add taps or a different project.
const SceneGroup projectScenes{{
    {"project-tasks", 0, openGarden, withSample},
    {"project-empty", 0,
     [](UiHarness& ui) {
         openProject(ui, projectdata::project("P9", "Balcony"));
         ui.settle();
         // A project without tasks is recognised by lb_loading being shown, where the other scenes
         // look for MainList.
         return ui.isShown(QStringLiteral("lb_loading"));
     },
     withSample},
    // A name too long for the bar at a large font: it shows whole under the bar.
    {"project-long-name", 0,
     [](UiHarness& ui) {
         // The id is still P1, so the tasks are those of the Garden project. The long name exists
         // only in the item given to the screen; the stored project is left alone.
         openProject(ui, projectdata::project(
                             "P1", "Garden beds, the fence and the shed before the summer"));
         ui.settle();
         return ui.isShown(QStringLiteral("MainList"));
     },
     withSample},
    {"project-complete-panel", 0,
     [](UiHarness& ui) {
         return openGarden(ui) && ui.tap(QStringLiteral("Cmd_Complete")) &&
                ui.isShown(QStringLiteral("PopComplete"));
     },
     withSample},
    {"project-resume-panel", 0,
     [](UiHarness& ui) {
         // The completion time is written before the screen opens, so that it opens on a project
         // already done. One second before the scene's Now keeps that time in the past. The button
         // and the pop-up are the same ones as in the complete scene.
         ui.store().ChangeMainTaskVal(QStringLiteral("P1"), QStringLiteral("Done"),
                                      QString::number(projectdata::Now - 1000));
         return openGarden(ui) && ui.tap(QStringLiteral("Cmd_Complete")) &&
                ui.isShown(QStringLiteral("PopComplete"));
     },
     withSample},
    {"project-delete-panel", 0,
     [](UiHarness& ui) {
         return openGarden(ui) && ui.tap(QStringLiteral("cmd_delete")) &&
                ui.isShown(QStringLiteral("PopDelete"));
     },
     withSample},
    {"project-unreadable-tasks", 0,
     [](UiHarness& ui) {
         openProject(ui, projectdata::project("P1", "Garden"));
         ui.settle();
         return ui.isShown(QStringLiteral("MsgBox"));
     },
     [](UiOptions& options) {
         options.nowMs = projectdata::Now;
         options.prepare = [](RecordStore& store) {
             // The sample is written first so that the projects stay readable and only the tasks
             // fail. Its tasks file must then be removed, because a directory cannot be created
             // where a file stands.
             projectdata::writeSample(store);
             // A directory where the tasks file should be.
             QFile::remove(store.pathOf(RecordStore::TasksFile));
             // mkpath creates both levels at once. The inner directory keeps the outer one from
             // being empty, so a plain file removal or an empty-directory removal cannot clear it
             // out of the way.
             QDir().mkpath(store.pathOf(RecordStore::TasksFile) + QStringLiteral("/inside"));
         };
     }},
}};

} // namespace
} // namespace orvanta::test
