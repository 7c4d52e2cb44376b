#pragma once

#include <QString>
#include <QStringList>

namespace orvanta {

// A native component outside the app, reached by its extension id: the app calls its
// functions by name with text arguments and relies on nothing coming back.
class GalleryComponent {
public:
    virtual ~GalleryComponent() = default;
    virtual void call(const QString& functionName, const QStringList& arguments) = 0;
};

// A system without a media gallery: the calls do nothing.
class DesktopGalleryComponent final : public GalleryComponent {
public:
    void call(const QString&, const QStringList&) override {}
};

// Where native components are registered under their extension ids (by main() or a test).
namespace nativecomponents {
void install(const QString& extensionId, GalleryComponent* component);
// Removes the registration if it is still this component's.
void uninstall(const QString& extensionId, GalleryComponent* component);
GalleryComponent* find(const QString& extensionId);
} // namespace nativecomponents

} // namespace orvanta
