#pragma once

#include "platform/SystemAppearance.h"

namespace orvanta {

// The device's dark setting as a test sets it.
class FakeSystemAppearance final : public SystemAppearance {
    Q_OBJECT
public:
    explicit FakeSystemAppearance(bool dark = false, QObject* parent = nullptr)
        : SystemAppearance(parent), m_dark(dark)
    {
    }
    void setDark(bool dark)
    {
        if (dark == m_dark)
            return;
        m_dark = dark;
        emit changed();
    }
    bool prefersDark() const override { return m_dark; }

private:
    bool m_dark;
};

} // namespace orvanta
