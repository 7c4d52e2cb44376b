#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvanta {

// The app's own identifiers and the maker's links: the one place they are kept, so a release
// build changes them here and nowhere else.
namespace AppSettings {

// The app's identifier in the device's app store; completes the rating link.
inline const QString StoreIdentifier = QStringLiteral("com.trelvik.orvanta");
// The advertising service's ad unit that the medium-rectangle advert is requested for.
inline const QString AdUnitIdentifier = QStringLiteral("orvanta-medium-rectangle");
// The maker's apps web page and the store identifier of the maker's photo-editor app.
inline const QString MakerAppsPage = QStringLiteral("https://www.trelvik.com/apps");
inline const QString PhotoEditorStoreIdentifier = QStringLiteral("com.trelvik.photoeditor");
// The app-store link form that the system hands to the device's app store.
inline const QString StoreLinkPrefix = QStringLiteral("market://details?id=");

// The app's name and version: every title, about text and version label takes them from here.
inline const QString AppName = QStringLiteral("Orvanta");
// The version is the project's (CMakeLists.txt), which the package and its metadata carry too.
inline const QString AppVersion = QStringLiteral(ORVANTA_VERSION);
// The installed desktop entry's name (<id>.desktop), also the window's app id on Wayland.
inline const QString DesktopId = QStringLiteral("com.trelvik.orvanta");

// The store page of an app, given its store identifier.
QString storeLink(const QString& storeIdentifier);
// The link the rating prompt opens: the store page of this app.
QString ratingLink();

} // namespace AppSettings

// The app's name and version for the views (Core.AppInfo.name, Core.AppInfo.version).
class AppInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
public:
    using QObject::QObject;
    QString name() const { return AppSettings::AppName; }
    QString version() const { return AppSettings::AppVersion; }
};

} // namespace orvanta
