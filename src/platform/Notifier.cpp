/*
 * Sends project notices to the desktop's notification service over the session bus and turns the
 * service's signals back into requests about projects. post() waits for the id the service assigns
 * and files the project under it in m_posted; the signal handlers look ids up there, so an id it
 * lacks has no effect. An entry leaves the table at the first recognised action or close, so each
 * notice ends once.
 */
#include "platform/Notifier.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

namespace orvanta {

namespace {
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
// A call the service does not answer within this time counts as refused.
constexpr int CallTimeoutMs = 10000;
} // namespace

DBusNotifier::DBusNotifier(QObject* parent) : Notifier(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Signals are taken only from the service's owner, for ids this object posted.
    m_connected = bus.isConnected() &&
                  bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                              SLOT(onActionInvoked(uint, QString))) &&
                  bus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                              SLOT(onClosed(uint, uint)));
}

QString DBusNotifier::completeLabel()
{
    return QCoreApplication::translate("orvanta::DBusNotifier", "Mark project complete");
}

bool DBusNotifier::post(const ProjectNotice& notice)
{
    if (!m_connected)
        return false;
    QStringList actions{OpenAction, QCoreApplication::translate("orvanta::DBusNotifier", "Open")};
    if (notice.canComplete)
        actions << CompleteAction << completeLabel();
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("orvanta"));
    hints.insert(QStringLiteral("category"), QStringLiteral("im.received"));
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    // The body is plain text: a service that reads markup in it gets it escaped.
    if (!m_capabilitiesAsked) {
        // Set before the call, so a query that fails is not repeated and bodies then go out
        // unescaped. The first post can block for up to 20 seconds: 10 here and 10 for Notify.
        m_capabilitiesAsked = true;
        const QDBusReply<QStringList> capabilities = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(Service, Path, Interface,
                                           QStringLiteral("GetCapabilities")),
            QDBus::Block, CallTimeoutMs);
        m_bodyMarkup =
            capabilities.isValid() && capabilities.value().contains(QStringLiteral("body-markup"));
    }
    // Id 0 asks for a new notification rather than replacing one, and -1 leaves the display time
    // to the service.
    call << QStringLiteral("Orvanta") << uint(0) << QStringLiteral("orvanta") << notice.summary
         << (m_bodyMarkup ? notice.body.toHtmlEscaped() : notice.body) << actions << hints
         << int(-1);
    const QDBusReply<uint> reply =
        QDBusConnection::sessionBus().call(call, QDBus::Block, CallTimeoutMs);
    if (!reply.isValid() || reply.value() == 0)
        return false;
    // Filed only now because the id that later signals carry is known from the reply alone.
    m_posted.insert(reply.value(), notice.projectId);
    return true;
}

void DBusNotifier::onActionInvoked(uint id, const QString& action)
{
    const auto it = m_posted.constFind(id);
    if (it == m_posted.constEnd())
        return;
    // Copied, because removing the entry below invalidates the iterator.
    const QString projectId = *it;
    if (action == OpenAction) {
        // Removed before the signals go out, so listeners see the updated shownCount() and a later
        // NotificationClosed for this id finds nothing to end.
        m_posted.remove(id);
        emit openRequested(projectId);
        emit noticeEnded();
    } else if (action == CompleteAction) {
        m_posted.remove(id);
        emit completeRequested(projectId);
        emit noticeEnded();
    }
}

void DBusNotifier::onClosed(uint id, uint)
{
    if (m_posted.remove(id))
        emit noticeEnded();
}

} // namespace orvanta
