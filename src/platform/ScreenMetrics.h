#pragma once

#include <QSize>

#include <optional>

class QScreen;

namespace orvanta {

// The device's screen: its density and its resolution in pixels.
class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;
    virtual double dpi() const = 0;
    virtual QSize resolution() const = 0;
};

// The desktop's screen through QScreen; --dpi and --screen override either value so that a
// phone can be previewed.
class DesktopScreenMetrics final : public ScreenMetrics {
public:
    DesktopScreenMetrics(const QScreen* screen, std::optional<double> dpiOverride,
                         std::optional<QSize> resolutionOverride);
    double dpi() const override;
    QSize resolution() const override;

private:
    const QScreen* m_screen;
    std::optional<double> m_dpi;
    std::optional<QSize> m_resolution;
};

} // namespace orvanta
