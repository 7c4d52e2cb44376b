/*
 * Turns gallery requests into text calls on whichever native component is registered under the
 * extension id. Making a RefreshGallery sets the shared handle; its methods then pack their
 * arguments into a string list, and the handle looks the component up afresh on each call. A call
 * made while none is registered is dropped silently.
 */
#include "nativeExtensions/RefreshGallery/RefreshGallery.h"

#include "nativeExtensions/RefreshGallery/GalleryComponent.h"

#include <QHash>
#include <QMutex>

namespace orvanta {

namespace {

// Guards the table only. find() releases it before the component runs, so a component may call
// install() or uninstall() from within call() without deadlock.
QMutex registryLock;

QHash<QString, GalleryComponent*>& registry()
{
    static QHash<QString, GalleryComponent*> components;
    return components;
}

} // namespace

namespace nativecomponents {

void install(const QString& extensionId, GalleryComponent* component)
{
    const QMutexLocker lock(&registryLock);
    // A second install under the same id replaces the first; the table holds plain pointers and
    // deletes nothing.
    registry().insert(extensionId, component);
}

void uninstall(const QString& extensionId, GalleryComponent* component)
{
    const QMutexLocker lock(&registryLock);
    // After install A, then install B under one id, uninstalling A leaves B in place.
    if (registry().value(extensionId) == component)
        registry().remove(extensionId);
}

GalleryComponent* find(const QString& extensionId)
{
    const QMutexLocker lock(&registryLock);
    return registry().value(extensionId);
}

} // namespace nativecomponents

void ExtensionContext::call(const QString& functionName, const QStringList& arguments) const
{
    if (GalleryComponent* component = nativecomponents::find(m_id))
        component->call(functionName, arguments);
}

// Returned by reference so that the constructor can set the pointer.
const ExtensionContext*& RefreshGallery::handle()
{
    static const ExtensionContext* context = nullptr;
    return context;
}

RefreshGallery::RefreshGallery()
{
    if (!handle()) {
        static const ExtensionContext shared(ExtensionId);
        handle() = &shared;
    }
}

const ExtensionContext* RefreshGallery::extContext()
{
    return handle();
}

void RefreshGallery::refreshGallery(const QString& imageFilePath, bool showNotification,
                                    const QString& notificationTitle,
                                    const QString& notificationMessage,
                                    const QString& notificationButtonTitle)
{
    // The handle is non-null here because the constructor has set it. Arguments are positional,
    // with the flag sent as text.
    extContext()->call(QStringLiteral("refreshGallery"),
                       {imageFilePath,
                        showNotification ? QStringLiteral("true") : QStringLiteral("false"),
                        notificationTitle, notificationMessage, notificationButtonTitle});
}

void RefreshGallery::showNotification(const QString& notificationTitle,
                                      const QString& notificationMessage,
                                      const QString& notificationButtonTitle)
{
    extContext()->call(QStringLiteral("showNotification"),
                       {notificationTitle, notificationMessage, notificationButtonTitle});
}

} // namespace orvanta
