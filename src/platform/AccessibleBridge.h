#pragma once

// What the app's items tell the platform's screen reader, where Qt Quick 6.4 alone tells it
// wrong:
// - An object that a reader first meets while it is hidden (a closed panel's button, an input
//   that appears later) is described without a place on the screen, and the reader keeps that
//   description. Each item is described anew when it is shown.
// - A push button reports itself enabled when it is greyed out, and its press still acts.
// - While a dialog is up (a modal pop-up, a confirmation over a screen), a reader still walks
//   and touches the controls behind its shade. The window then holds the dialogs alone.
// - A progress bar tells no value (a bar drawn by hand is a plain item whose type declares
//   value, from and to).
// - A spinner list's row scrolled under the screen's bars with the screen's scrolled area is
//   reported as showing.
// - An input that hides what is typed (a password) has no name, whatever the view gives it,
//   and tells what is typed in clear to anyone reading the bus. It is named, and its text is
//   the mask characters the screen shows.
// The interfaces made here are for those items and the window alone; every other item keeps Qt's
// own.

namespace orvanta {

// Installs the app's accessible interfaces and its event hook; once per process, before the
// window is built.
void prepareAccessibility();

} // namespace orvanta
