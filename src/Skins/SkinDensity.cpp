/*
 * Turns the screen's metrics into what the skins draw with: asset folder, spacing unit and splash
 * picture. Each getter computes its value from the metrics when called, and refresh() makes
 * bindings read them again. Without metrics the lowest density and the portrait splash apply.
 */
#include "Skins/SkinDensity.h"

#include "AppServices.h"
#include "platform/ScreenMetrics.h"

#include <QQmlEngine>

#include <algorithm>

namespace orvanta {

int skinPaddingSize(DensityCase density)
{
    switch (density) {
    case DensityCase::Low:
        return 5;
    case DensityCase::LowLarge:
        return 10;
    case DensityCase::Medium:
        return 7;
    case DensityCase::High:
        return 10;
    case DensityCase::MediumLarge:
    case DensityCase::HighLarge:
    case DensityCase::ExtraHigh:
        // These three cases share the 15 below.
        break;
    }
    return 15;
}

SplashSlot splashSlot(QSize resolution)
{
    const int shortSide = std::min(resolution.width(), resolution.height());
    const int longSide = std::max(resolution.width(), resolution.height());
    // Both sides must fit, whichever way the screen is turned: 960 x 640 gives LandscapeLarge,
    // while 900 x 700 gives Landscape because 900 is less than 960. A square screen counts as
    // portrait.
    const bool large = shortSide >= SplashSizeLarge.width() && longSide >= SplashSizeLarge.height();
    if (resolution.width() > resolution.height())
        return large ? SplashSlot::LandscapeLarge : SplashSlot::Landscape;
    return large ? SplashSlot::PortraitLarge : SplashSlot::Portrait;
}

SkinDensity::SkinDensity(const ScreenMetrics* metrics, QObject* parent)
    : QObject(parent), m_metrics(metrics)
{
}

SkinDensity* SkinDensity::create(QQmlEngine* qmlEngine, QJSEngine*)
{
    const AppServices* services = AppServices::of(qmlEngine);
    // A new object for each engine, which owns it; the metrics stay with the platform and must
    // outlive it.
    return new SkinDensity(services ? &services->platform->metrics() : nullptr);
}

DensityCase SkinDensity::current() const
{
    // Without a screen (a bare engine) the skins draw as on the smallest phones.
    return m_metrics ? densityCase(*m_metrics) : DensityCase::Low;
}

QString SkinDensity::Get_dip() const
{
    return densityFolder(current());
}

int SkinDensity::paddingSize() const
{
    return skinPaddingSize(current());
}

int SkinDensity::splashSlotIndex() const
{
    // A default QSize is -1 by -1, so without metrics the slot is Portrait, index 0.
    return static_cast<int>(splashSlot(m_metrics ? m_metrics->resolution() : QSize()));
}

QSize SkinDensity::splashPictureSize() const
{
    const auto slot = static_cast<SplashSlot>(splashSlotIndex());
    return slot == SplashSlot::PortraitLarge || slot == SplashSlot::LandscapeLarge ? SplashSizeLarge
                                                                                   : SplashSize;
}

QString SkinDensity::iconPath(const QString& icon) const
{
    // An empty icon must not yield the bare folder, which would look like a path to load.
    return icon.isEmpty() ? QString() : Get_dip() + icon;
}

QUrl SkinDensity::iconUrl(const QString& icon) const
{
    return icon.isEmpty() ? QUrl() : assetUrl(iconPath(icon));
}

void SkinDensity::refresh()
{
    emit changed();
}

} // namespace orvanta
