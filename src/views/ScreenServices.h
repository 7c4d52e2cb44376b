#pragma once

#include <memory>

namespace orvanta {

class SystemAppearance;
class Theme;
class UndoBar;
struct AppServices;

// The services of the screens' own room, each made once at the start after the registry's
// others (the sync has then finished what an interrupted sync began to write): the undo bar
// the screens' deletions run through and the theme the views draw in (following the device's
// dark setting, if any). It puts them in the registry and takes them out again when it goes.
class ScreenServices {
public:
    ScreenServices(AppServices& services, SystemAppearance* appearance);
    ~ScreenServices();
    ScreenServices(const ScreenServices&) = delete;
    ScreenServices& operator=(const ScreenServices&) = delete;

private:
    AppServices& m_services;
    std::unique_ptr<UndoBar> m_undoBar;
    std::unique_ptr<Theme> m_theme;
};

} // namespace orvanta
