#pragma once

#include "AppServices.h"

#include <QString>
#include <QStringList>

#include <memory>

class QQmlApplicationEngine;
class QTranslator;

namespace orvanta {

class AdClient;
class Keychain;
class Orvanta;
class SystemAppearance;
class Theme;
class UndoBar;

// The app's services, each made once here at the start: the sync service over the store and
// the keychain, the device's parts the screens use, the adverts, the undo bar, the theme (following
// the device's dark setting, if any), and the registry the screens and the QML singletons find them
// by (attached to the engine with the app).
class AppServiceSet {
public:
    AppServiceSet(RecordStore& store, Keychain& keychain, PlatformServices::Parts platform,
                  SystemAppearance* appearance, AdClient& ads, ShellTimings timings = {});
    ~AppServiceSet();
    AppServiceSet(const AppServiceSet&) = delete;
    AppServiceSet& operator=(const AppServiceSet&) = delete;

    AppServices& services() { return m_services; }
    sync::SyncService& sync() { return *m_sync; }

private:
    std::unique_ptr<sync::SyncService> m_sync;
    PlatformServices m_platform;
    std::unique_ptr<UndoBar> m_undoBar;
    std::unique_ptr<Theme> m_theme;
    AppServices m_services;
};

// Before the first window: the app's style, the software renderer where there is no display
// (offscreen tests, screenshots), and the embedded faces.
void prepareGraphics();

// The app's own start, in place of prepareGraphics(): the style and the renderer, then the
// window's and the first screen's QML compiled on this thread while a worker registers the
// embedded faces. It returns once both are done, before anything is built, so the first
// screen is built from compiled files and draws with its faces, at the stage's font size.
void prepareApplication(QQmlApplicationEngine& engine, const Orvanta& app, const Stage& stage);

// Attaches the application to the engine and loads its window from the compiled resources.
// False when the window could not be built.
bool loadApplication(QQmlApplicationEngine& engine, Orvanta& app);

// The app's texts in another language than English: the app's catalogue and Qt's own
// (the standard dialogs' texts), installed for as long as the object lives.
class AppTranslations {
public:
    // The languages the app has a catalogue for, besides English.
    static inline const QStringList Catalogued{QStringLiteral("de"), QStringLiteral("es")};

    AppTranslations();
    ~AppTranslations();
    AppTranslations(const AppTranslations&) = delete;
    AppTranslations& operator=(const AppTranslations&) = delete;

    // The first of the languages (BCP 47 names, "de-AT"; by default the system's user
    // interface languages in their order) that is English or has a catalogue: English
    // installs only the singular forms of counted texts ("1 photo"). False when none of them
    // is one of those (the texts are then English, with those forms too).
    bool install(const QStringList& languages = systemLanguages());
    // The language installed: "de", "es", or "en" for the sources' own texts; empty before.
    QString language() const { return m_language; }
    static QStringList systemLanguages();

private:
    void remove();
    void installEnglishPlurals();

    std::unique_ptr<QTranslator> m_app;
    std::unique_ptr<QTranslator> m_qt;
    QString m_language;
};

} // namespace orvanta
