/*
 * Sorts a screen into a density case by its DPI and longer side, then turns that case into an
 * artwork folder.
 */
#include "platform/Density.h"

#include "platform/ScreenMetrics.h"

#include <algorithm>

namespace orvanta {

// The DPI bounds belong to the higher band: exactly 200 is Medium. A 1080x2400 screen at 250 DPI
// has a longest side of 2400, above 2000, so it is MediumLarge and takes assets/400/.
DensityCase densityCase(double dpi, QSize resolution)
{
    const int longest = std::max(resolution.width(), resolution.height());
    if (dpi < 200)
        return longest > 700 ? DensityCase::LowLarge : DensityCase::Low;
    if (dpi < 280)
        return longest > 2000 ? DensityCase::MediumLarge : DensityCase::Medium;
    if (dpi < 380)
        return longest > 2000 ? DensityCase::HighLarge : DensityCase::High;
    return DensityCase::ExtraHigh;
}

DensityCase densityCase(const ScreenMetrics& metrics)
{
    return densityCase(metrics.dpi(), metrics.resolution());
}

int densityBucket(DensityCase density)
{
    switch (density) {
    case DensityCase::Low:
        return 100;
    case DensityCase::LowLarge:
    case DensityCase::Medium:
        return 200;
    case DensityCase::High:
        return 300;
    case DensityCase::MediumLarge:
    case DensityCase::HighLarge:
    // These three cases share the return below the switch, which also answers a value outside the
    // enum.
    case DensityCase::ExtraHigh:
        break;
    }
    return 400;
}

QString densityFolder(DensityCase density)
{
    return QStringLiteral("assets/%1/").arg(densityBucket(density));
}

QString assetResourcePath(const QString& path)
{
    return QStringLiteral(":/") + path;
}

QUrl assetUrl(const QString& path)
{
    return QUrl(QStringLiteral("qrc:/") + path);
}

} // namespace orvanta
