// The search screen: hits of every kind under their headings, a completed hit, and the
// nothing-found line.
#include "Scenes.h"

#include "../screens/search/SearchFixture.h"

namespace orvanta::test {
namespace {

void withSample(UiOptions& options)
{
    options.nowMs = searchdata::Now;
    options.prepare = [](RecordStore& store) { searchdata::writeSample(store); };
}

bool searchFor(UiHarness& ui, const QString& text)
{
    if (!ui.tap(QStringLiteral("cmd_search")) || !ui.type(QStringLiteral("txt_search"), text))
        return false;
    return ui.waitFor([&ui] {
        return ui.property(QStringLiteral("MainList"), "count").toInt() > 0 ||
               ui.isShown(QStringLiteral("lb_status"));
    });
}

const SceneGroup searchScenes{{
    {"search-hits", 0, [](UiHarness& ui) { return searchFor(ui, QStringLiteral("e")); },
     withSample},
    {"search-accents", 0, [](UiHarness& ui) { return searchFor(ui, QStringLiteral("cafe")); },
     withSample},
    {"search-nothing", 0, [](UiHarness& ui) { return searchFor(ui, QStringLiteral("zebra")); },
     withSample},
}};

} // namespace
} // namespace orvanta::test
