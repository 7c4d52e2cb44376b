#pragma once

#include "platform/SystemAppearance.h"

#include <QDBusConnection>
#include <QDBusVariant>

#include <optional>

namespace orvanta {

// The device's dark setting as the desktop portal tells it (org.freedesktop.portal.Settings,
// org.freedesktop.appearance color-scheme), which phone shells and desktops set from their own
// dark switch, followed while the app runs. Where no portal answers, or it says "no
// preference", the fallback tells (the palette's look on a desktop).
class PortalSystemAppearance final : public SystemAppearance {
    Q_OBJECT
public:
    PortalSystemAppearance(const QDBusConnection& bus, SystemAppearance* fallback,
                           QObject* parent = nullptr);
    bool prefersDark() const override;
    // Whether the portal has answered with a preference of its own.
    bool portalKnown() const { return m_scheme.has_value() && *m_scheme != 0; }
    // Whether the first question to the portal came back, with an answer or an error.
    bool answered() const { return m_answered; }

    // The portal's names, for a test's own portal.
    static const QString Service;
    static const QString Path;
    static const QString Interface;
    static const QString Namespace;
    static const QString Key;

private slots:
    void settingChanged(const QString& space, const QString& key, const QDBusVariant& value);

private:
    void take(const QVariant& value);

    QDBusConnection m_bus;
    SystemAppearance* m_fallback;
    // 0 no preference, 1 prefer dark, 2 prefer light; empty until the portal answered.
    std::optional<uint> m_scheme;
    bool m_answered = false;
};

} // namespace orvanta
