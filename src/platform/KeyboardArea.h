#pragma once

#include <QObject>
#include <QRectF>

namespace orvanta {

// Where the device's on-screen keyboard covers the window, in window coordinates; empty while
// no keyboard shows (or the device cannot tell). changed() when it moves, shows or hides.
class KeyboardArea : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QRectF rectangle() const = 0;

signals:
    void changed();
};

// The input method's keyboard (a phone's on-screen keyboard, the desktop's input panel).
class InputMethodKeyboardArea final : public KeyboardArea {
    Q_OBJECT
public:
    explicit InputMethodKeyboardArea(QObject* parent = nullptr);
    QRectF rectangle() const override;
};

} // namespace orvanta
