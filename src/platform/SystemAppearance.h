#pragma once

#include <QObject>

namespace orvanta {

// Whether the device is set to a dark look, where the device can tell; changed() when that
// setting changes while the app runs.
class SystemAppearance : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool prefersDark() const = 0;

signals:
    void changed();
};

// The desktop has no dark setting of its own to ask: its palette's window colour tells,
// dark when its lightness is below the middle. Follows palette changes.
class DesktopSystemAppearance final : public SystemAppearance {
    Q_OBJECT
public:
    explicit DesktopSystemAppearance(QObject* parent = nullptr);
    bool prefersDark() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orvanta
