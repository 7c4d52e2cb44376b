#pragma once

#include <QString>
#include <QStringList>

namespace orvanta {

// The handle on a native component, shared by the whole process: calls go to whatever
// component is registered under its extension id at the time of the call, and to nothing when
// none is.
class ExtensionContext {
public:
    explicit ExtensionContext(QString extensionId) : m_id(std::move(extensionId)) {}
    const QString& extensionId() const { return m_id; }
    void call(const QString& functionName, const QStringList& arguments) const;

private:
    QString m_id;
};

// The gallery-refresh extension: makes the device's media gallery pick up a new image file,
// and can show a notification.
class RefreshGallery {
public:
    static inline const QString ExtensionId = QStringLiteral("com.trelvik.RefreshGallery");

    // The first object opens the shared handle; later ones reuse it.
    RefreshGallery();

    // The shared handle, or null before the first RefreshGallery was made.
    static const ExtensionContext* extContext();

    void refreshGallery(const QString& imageFilePath, bool showNotification,
                        const QString& notificationTitle, const QString& notificationMessage,
                        const QString& notificationButtonTitle);
    void showNotification(const QString& notificationTitle, const QString& notificationMessage,
                          const QString& notificationButtonTitle);

private:
    static const ExtensionContext*& handle();
};

} // namespace orvanta
