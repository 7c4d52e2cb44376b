#include "platform/SystemLinks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace orvanta {

bool DesktopSystemLinks::openLink(const QString& link)
{
    return QDesktopServices::openUrl(QUrl(link));
}

void DesktopSystemLinks::quit()
{
    // Queued, so that the handler that asked for it finishes before the event loop ends.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

} // namespace orvanta
