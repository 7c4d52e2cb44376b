/*
 * Builds the undo bar and the theme over the registry's store and lends the registry plain
 * pointers to them.
 */
#include "views/ScreenServices.h"

#include "AppServices.h"
#include "views/Theme.h"
#include "views/UndoBar.h"

namespace orvanta {

ScreenServices::ScreenServices(AppServices& services, SystemAppearance* appearance)
    : m_services(services),
      m_undoBar(std::make_unique<UndoBar>(*services.store, services.timings.undoBarMs)),
      m_theme(std::make_unique<Theme>(*services.store, appearance))
{
    m_services.undoBar = m_undoBar.get();
    m_services.theme = m_theme.get();
}

ScreenServices::~ScreenServices()
{
    // This body runs before the members are destroyed, so the pointers are cleared while both
    // objects still exist.
    m_services.undoBar = nullptr;
    m_services.theme = nullptr;
}

} // namespace orvanta
