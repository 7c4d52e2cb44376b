#include "views/AppPart.h"

#include "AppServices.h"
#include "views/Theme.h"
#include "views/UndoBar.h"

#include <QQmlEngine>

namespace orvanta {

AppPart::AppPart(QObject* parent) : QObject(parent) {}

void AppPart::setApp(AppServices* services)
{
    m_services = services;
    if (m_services)
        attached();
}

RecordStore& AppPart::store() const
{
    return *m_services->store;
}

const Clock& AppPart::clock() const
{
    return *m_services->clock;
}

PlatformServices& AppPart::platform() const
{
    return *m_services->platform;
}

Navigation& AppPart::navigation() const
{
    return m_services->navigation;
}

Prompts& AppPart::prompts() const
{
    return m_services->prompts;
}

Stage& AppPart::stage() const
{
    return m_services->stage;
}

UndoBar& AppPart::undoBar() const
{
    return *m_services->undoBar;
}

Theme& AppPart::theme() const
{
    return *m_services->theme;
}

void AppPart::componentComplete()
{
    if (m_services)
        return;
    // Only the app attaches the registry to its engine (beside itself).
    if (auto* services = AppServices::of(qmlEngine(this)))
        setApp(services);
    else
        qWarning("%s built outside the application", metaObject()->className());
}

} // namespace orvanta
