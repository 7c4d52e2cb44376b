#pragma once

class QQmlApplicationEngine;

namespace orvanta {

class Orvanta;

// Before the first window: the app's style, the software renderer where there is no display
// (offscreen tests, screenshots), and the embedded faces.
void prepareGraphics();

// The app's own start, in place of prepareGraphics(): the style and the renderer, then the
// window's and the first screen's QML compiled on this thread while a worker registers the
// embedded faces. It returns once both are done, before anything is built, so the first
// screen is built from compiled files and draws with its faces.
void prepareApplication(QQmlApplicationEngine& engine, const Orvanta& app);

// Attaches the application to the engine and loads its window from the compiled resources.
// False when the window could not be built.
bool loadApplication(QQmlApplicationEngine& engine, Orvanta& app);

} // namespace orvanta
