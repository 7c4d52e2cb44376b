/*
 * Tells whether the system prefers a dark look, from the desktop portal's settings, with another
 * appearance source as fallback. The constructor subscribes to changes and then asks for the
 * current value without waiting; both answers pass through take(), which stores the scheme and
 * emits changed() only when prefersDark() gives a different result. Until the portal's preference
 * is known, prefersDark() and change signals come from the fallback, if there is one.
 */
#include "platform/PortalSystemAppearance.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace orvanta {

const QString PortalSystemAppearance::Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalSystemAppearance::Path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString PortalSystemAppearance::Interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString PortalSystemAppearance::Namespace = QStringLiteral("org.freedesktop.appearance");
const QString PortalSystemAppearance::Key = QStringLiteral("color-scheme");

namespace {

// The value arrives wrapped once more by Read than by SettingChanged; unwrap all layers.
QVariant unwrapped(QVariant value)
{
    // Stops at the first plain value; the limit of four layers bounds the loop whatever a sender
    // nests.
    for (int depth = 0; depth < 4; ++depth) {
        if (value.userType() == qMetaTypeId<QDBusVariant>())
            value = qvariant_cast<QDBusVariant>(value).variant();
        else if (value.userType() == qMetaTypeId<QDBusArgument>()) {
            // A variant that Qt left in marshalled form has to be streamed out before its content
            // can be read.
            QDBusVariant inner;
            qvariant_cast<QDBusArgument>(value) >> inner;
            value = inner.variant();
        } else
            break;
    }
    return value;
}

} // namespace

PortalSystemAppearance::PortalSystemAppearance(const QDBusConnection& bus,
                                               SystemAppearance* fallback, QObject* parent)
    : SystemAppearance(parent), m_bus(bus), m_fallback(fallback)
{
    if (m_fallback)
        connect(m_fallback, &SystemAppearance::changed, this, [this] {
            if (!portalKnown())
                emit changed();
        });
    if (!m_bus.isConnected()) {
        // Without a bus no reply can come, so the question counts as answered at once.
        m_answered = true;
        return;
    }
    // Subscribed before the value is read, so a change made while the reply is under way is not
    // missed.
    m_bus.connect(Service, Path, Interface, QStringLiteral("SettingChanged"), this,
                  SLOT(settingChanged(QString, QString, QDBusVariant)));
    // Asked without waiting: the first frame never waits for the bus; the theme follows the
    // answer when it comes (a portal that does not run answers with an error at once).
    QDBusMessage read =
        QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Read"));
    read << Namespace << Key;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(read, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *call;
                // An error or the 2-second timeout also counts as an answer, but leaves m_scheme
                // untouched.
                m_answered = true;
                if (!reply.isError())
                    take(reply.argumentAt(0));
            });
}

bool PortalSystemAppearance::prefersDark() const
{
    if (portalKnown())
        return *m_scheme == 1;
    return m_fallback && m_fallback->prefersDark();
}

void PortalSystemAppearance::settingChanged(const QString& space, const QString& key,
                                            const QDBusVariant& value)
{
    if (space == Namespace && key == Key)
        take(value.variant());
}

void PortalSystemAppearance::take(const QVariant& value)
{
    bool ok = false;
    const uint scheme = unwrapped(value).toUInt(&ok);
    // Anything but the three values the portal defines is no preference.
    const uint taken = ok && scheme <= 2 ? scheme : 0;
    // Read before m_scheme is overwritten, since prefersDark() depends on it. Going from 1 to 2
    // turns dark off and emits changed(); going from 2 to an undefined 7, stored as 0, stays not
    // dark and emits nothing.
    const bool before = prefersDark();
    m_scheme = taken;
    if (prefersDark() != before)
        emit changed();
}

} // namespace orvanta
