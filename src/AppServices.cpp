/*
 * Ties the service registry to a QML engine. AppServices::attachTo() leaves a pointer to the
 * registry in a property of the engine, of() reads it back, and the create() functions that QML
 * calls for its singletons look their object up there. So the registry must be attached before QML
 * first asks for a singleton, and must stay alive while the engine can still look it up.
 */
#include "AppServices.h"

#include "SyncServiceType.h"
#include "platform/PhotoPicker.h"
#include "platform/SystemLinks.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace orvanta {

namespace {

const char* const EngineProperty = "_orvantaServices";

template <typename Service> Service* forQml(Service* service, const char* name)
{
    if (!service) {
        qWarning("No %s attached to this QML engine", name);
        return nullptr;
    }
    // Without this the engine would own the object that create() returns and delete it, though C++
    // code holds it.
    QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

} // namespace

PlatformServices::PlatformServices(Parts parts, QObject* parent)
    : QObject(parent), m_parts(std::move(parts))
{
}

PlatformServices* PlatformServices::create(QQmlEngine* qmlEngine, QJSEngine*)
{
    const AppServices* services = AppServices::of(qmlEngine);
    return forQml(services ? services->platform : nullptr, "platform services");
}

SystemLinks& PlatformServices::links() const
{
    // Returned by reference, so the caller must know that the device has this part; the assertion
    // is checked in debug builds only.
    Q_ASSERT(m_parts.links);
    return *m_parts.links;
}

ScreenMetrics& PlatformServices::metrics() const
{
    Q_ASSERT(m_parts.metrics);
    return *m_parts.metrics;
}

QObject* PlatformServices::photoPickerObject() const
{
    return m_parts.photoPicker;
}

AppServices* AppServices::of(const QQmlEngine* engine)
{
    if (!engine)
        return nullptr;
    // An engine nothing was attached to gives an invalid QVariant, whose void pointer is null. The
    // cast must name the type that attachTo() stored.
    return static_cast<AppServices*>(engine->property(EngineProperty).value<void*>());
}

void AppServices::attachTo(QQmlEngine* engine)
{
    engine->setProperty(EngineProperty, QVariant::fromValue(static_cast<void*>(this)));
}

sync::SyncService* SyncServiceForeign::create(QQmlEngine* qmlEngine, QJSEngine*)
{
    const AppServices* services = AppServices::of(qmlEngine);
    return forQml(services ? services->sync : nullptr, "sync service");
}

} // namespace orvanta
