#pragma once

#include "UiHarness.h"

#include <functional>
#include <vector>

namespace orvanta::test {

// One screenshot: the app started anew, brought to a state by its steps.
struct Scene {
    const char* name;
    int afterFirstExit = 0; // 1: ads.txt present, advertising supported; 2: and the advert is late
    std::function<bool(UiHarness&)> steps;
    // Runs on the options before the start (stored data, a fake's behaviour).
    std::function<void(UiOptions&)> prepare = {};
};

std::vector<Scene>& sceneList();

// Each scenes/<area>.cpp adds its scenes at load time:
//   static const SceneGroup shellScenes{{ {"home", 0, ...}, ... }};
struct SceneGroup {
    explicit SceneGroup(std::vector<Scene> scenes)
    {
        for (auto& scene : scenes)
            sceneList().push_back(std::move(scene));
    }
};

} // namespace orvanta::test
