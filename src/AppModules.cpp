#include "AppModules.h"

#include "Orvanta.h"
#include "Skins/EmbeddedFonts.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>

// Both QML modules are linked in statically.
Q_IMPORT_QML_PLUGIN(OrvantaCorePlugin)
Q_IMPORT_QML_PLUGIN(OrvantaUiPlugin)
Q_IMPORT_QML_PLUGIN(OrvantaStylePlugin)

namespace orvanta {

void prepareGraphics()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // The app's own style: its skins, over the Material style.
    QQuickStyle::setStyle(QStringLiteral("OrvantaStyle"));
    registerEmbeddedFonts();
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

bool loadApplication(QQmlApplicationEngine& engine, Orvanta& app)
{
    app.attachTo(&engine);
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Orvanta/Orvanta.qml")));
    return !engine.rootObjects().isEmpty();
}

} // namespace orvanta
