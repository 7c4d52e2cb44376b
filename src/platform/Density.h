#pragma once

#include <QSize>
#include <QString>
#include <QUrl>

namespace orvanta {

class ScreenMetrics;

// The density bucket rule: which artwork folder fits the screen, by its DPI and its
// resolution in pixels (either side counts). The seven cases are kept apart because the card
// and the skins set their own sizes per case, not per folder.
enum class DensityCase {
    Low,         // below 200 DPI, neither side above 700 px      -> assets/100/
    LowLarge,    // below 200 DPI, a side above 700 px            -> assets/200/
    Medium,      // 200 to below 280 DPI, neither side above 2000 -> assets/200/
    MediumLarge, // 200 to below 280 DPI, a side above 2000       -> assets/400/
    High,        // 280 to below 380 DPI, neither side above 2000 -> assets/300/
    HighLarge,   // 280 to below 380 DPI, a side above 2000       -> assets/400/
    ExtraHigh,   // 380 DPI and above                             -> assets/400/
};

DensityCase densityCase(double dpi, QSize resolution);
DensityCase densityCase(const ScreenMetrics& metrics);
// 100, 200, 300 or 400.
int densityBucket(DensityCase density);
// "assets/100/" ... "assets/400/".
QString densityFolder(DensityCase density);

// Where artwork named by its folder path ("assets/300/Calendar.png") lives among the app's
// compiled resources, as a file path (":/assets/...") and as a URL ("qrc:/assets/...").
QString assetResourcePath(const QString& path);
QUrl assetUrl(const QString& path);

} // namespace orvanta
