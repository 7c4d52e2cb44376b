/*
 * Ties a part to the application, either through setApp or, for one built in QML, through its
 * engine in componentComplete; the accessors to the shared services may be used only after that.
 */
#include "views/AppPart.h"

#include "AppServices.h"
#include "Orvanta.h"
#include "views/Theme.h"
#include "views/UndoBar.h"

#include <QQmlEngine>

namespace orvanta {

AppPart::AppPart(QObject* parent) : QObject(parent) {}

Orvanta* AppPart::app() const
{
    return m_app;
}

void AppPart::setApp(Orvanta* app, AppServices* services)
{
    // An app never comes without its services, as the accessors dereference them; a null app
    // detaches the part.
    Q_ASSERT(!app || services);
    m_app = app;
    m_services = services;
    // Runs after both pointers are set, so attached can already use the accessors.
    if (m_app)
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
    // An app given before completion is kept, and attached does not run twice.
    if (m_app)
        return;
    const QQmlEngine* engine = qmlEngine(this);
    auto* services = AppServices::of(engine);
    if (auto* app = Orvanta::of(engine); app && services)
        setApp(app, services);
    else
        qWarning("%s built outside the application", metaObject()->className());
}

} // namespace orvanta
