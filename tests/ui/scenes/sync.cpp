// The settings' sync page, scrolled to its end.

#include "Scenes.h"

#include <QQuickItem>
#include <QTest>

#include <algorithm>

namespace orvanta::test {
namespace {

bool openSyncSection(UiHarness& ui)
{
    if (!(ui.tap(QStringLiteral("cmd_menu")) && ui.tap(QStringLiteral("cmd_settings")) &&
          ui.tap(QStringLiteral("row_SyncSettings")) &&
          ui.app().activeScreenName() == QStringLiteral("SyncSettings")))
        return false;
    QQuickItem* heading = ui.item(QStringLiteral("lb_sync"));
    if (!heading)
        return false;
    QQuickItem* page = heading->parentItem();
    while (page &&
           !(page->property("contentY").isValid() && page->property("contentHeight").isValid()))
        page = page->parentItem();
    if (!page)
        return false;
    // Scrolled to the end, as a person's swipe would, and again once the move laid it out.
    ui.settle();
    const auto end = [page] {
        return std::max(0.0, page->property("contentHeight").toDouble() - page->height());
    };
    page->setProperty("contentY", end());
    ui.settle();
    page->setProperty("contentY", end());
    ui.settle();
    return true;
}

const SceneGroup syncScenes{{
    {"settings-sync", 0, openSyncSection},
}};

} // namespace
} // namespace orvanta::test
