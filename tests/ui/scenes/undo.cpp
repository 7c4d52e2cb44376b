// The bar offering to undo a deletion, at the foot of the screen the deletion went back to.
#include "Scenes.h"

#include "../screens/projects/ProjectData.h"

#include <QQuickWindow>

namespace orvanta::test {
namespace {

template <int Size> void withSample(UiOptions& options)
{
    options.nowMs = projectdata::Now;
    options.prepare = [](RecordStore& store) {
        projectdata::writeSample(store);
        if (Size > 0)
            store.AppSetFontSize(Size);
    };
}

bool deleteGarden(UiHarness& ui)
{
    ui.app().pushScreen(
        QStringLiteral("Projects"),
        projectdata::itemOf(projectdata::project("P1", "Garden"), int(ui.window()->height())));
    ui.settle();
    return ui.tap(QStringLiteral("cmd_delete")) &&
           ui.tap(QStringLiteral("PopDelete/cmd_confirm")) && ui.isShown(QStringLiteral("undoBar"));
}

const SceneGroup undoScenes{{
    {"undo-bar", 0, deleteGarden, withSample<0>},
    {"undo-bar-font10", 0, deleteGarden, withSample<10>},
    {"undo-bar-font48", 0, deleteGarden, withSample<48>},
}};

} // namespace
} // namespace orvanta::test
