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

// The same at the smallest and the largest font size the settings offer.
template <int Size> void withSampleAt(UiOptions& options)
{
    options.nowMs = searchdata::Now;
    options.prepare = [](RecordStore& store) {
        searchdata::writeSample(store);
        store.AppSetFontSize(Size);
    };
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
    {"search-hits-font10", 0, [](UiHarness& ui) { return searchFor(ui, QStringLiteral("e")); },
     withSampleAt<10>},
    {"search-hits-font48", 0, [](UiHarness& ui) { return searchFor(ui, QStringLiteral("e")); },
     withSampleAt<48>},
}};

} // namespace
} // namespace orvanta::test
