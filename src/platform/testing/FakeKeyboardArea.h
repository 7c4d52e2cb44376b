#pragma once

#include "platform/KeyboardArea.h"

namespace orvanta {

// An on-screen keyboard as a test shows and hides it.
class FakeKeyboardArea final : public KeyboardArea {
    Q_OBJECT
public:
    using KeyboardArea::KeyboardArea;
    void setRectangle(const QRectF& rectangle)
    {
        m_rectangle = rectangle;
        emit changed();
    }
    QRectF rectangle() const override { return m_rectangle; }

private:
    QRectF m_rectangle;
};

} // namespace orvanta
