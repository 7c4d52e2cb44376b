#pragma once

#include "platform/Density.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace orvanta {

class ScreenMetrics;

// The button skins' inner spacing unit per density case: it follows the case, not the folder
// alone ("assets/200/" comes with 10 on a large screen below 200 DPI and with 7 from 200 DPI).
int skinPaddingSize(DensityCase density);

// Which of the splash screen's four sources fits a screen: portrait or landscape, and whether
// the double-resolution picture fits it unscaled.
enum class SplashSlot { Portrait, PortraitLarge, Landscape, LandscapeLarge };
SplashSlot splashSlot(QSize resolution);
// The size of the double-resolution splash picture, and of the ordinary one.
inline constexpr QSize SplashSize{320, 480};
inline constexpr QSize SplashSizeLarge{640, 960};

// The density bucket for the skins, as Core.Density: Get_dip() gives the folder of the screen
// the app runs on and paddingSize its spacing unit, worked out anew from the screen metrics at
// every call so that nothing goes stale.
class SkinDensity : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Density)
    QML_SINGLETON
    Q_PROPERTY(QString folder READ Get_dip NOTIFY changed)
    Q_PROPERTY(int paddingSize READ paddingSize NOTIFY changed)
    Q_PROPERTY(int splashSlot READ splashSlotIndex NOTIFY changed)
    // The pixel size of the splash picture of that slot.
    Q_PROPERTY(QSize splashPictureSize READ splashPictureSize NOTIFY changed)

public:
    explicit SkinDensity(const ScreenMetrics* metrics, QObject* parent = nullptr);
    static SkinDensity* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // "assets/100/" ... "assets/400/".
    Q_INVOKABLE QString Get_dip() const;
    int paddingSize() const;
    int splashSlotIndex() const;
    QSize splashPictureSize() const;
    // The folder followed by the icon path; empty for a button without an icon.
    Q_INVOKABLE QString iconPath(const QString& icon) const;
    // iconPath() as the embedded resource the app loads.
    Q_INVOKABLE QUrl iconUrl(const QString& icon) const;
    // The screen changed (a preview or a test moved it): the skins look again.
    Q_INVOKABLE void refresh();

signals:
    void changed();

private:
    DensityCase current() const;
    const ScreenMetrics* m_metrics;
};

} // namespace orvanta
