#pragma once

class QQmlApplicationEngine;

namespace orvanta {

class Orvanta;

// Before the first window: the app's style, and the software renderer where there is no
// display (offscreen tests, screenshots).
void prepareGraphics();

// Attaches the application to the engine and loads its window from the compiled resources.
// False when the window could not be built.
bool loadApplication(QQmlApplicationEngine& engine, Orvanta& app);

} // namespace orvanta
