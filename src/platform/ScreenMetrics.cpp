/*
 * Answers with an override where one is given, else from the screen, else with a fallback.
 */
#include "platform/ScreenMetrics.h"

#include <QScreen>

namespace orvanta {

DesktopScreenMetrics::DesktopScreenMetrics(const QScreen* screen, std::optional<double> dpiOverride,
                                           std::optional<QSize> resolutionOverride)
    : m_screen(screen), m_dpi(dpiOverride), m_resolution(resolutionOverride)
{
}

double DesktopScreenMetrics::dpi() const
{
    if (m_dpi)
        return *m_dpi;
    return m_screen ? m_screen->physicalDotsPerInch() : 96.0;
}

QSize DesktopScreenMetrics::resolution() const
{
    if (m_resolution)
        return *m_resolution;
    if (!m_screen)
        return {};
    // size() is in device-independent pixels: 1280x720 at a ratio of 1.5 gives 1920x1080.
    return m_screen->size() * m_screen->devicePixelRatio();
}

} // namespace orvanta
