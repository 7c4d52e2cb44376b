#include "AppModules.h"

#include "Orvanta.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>

// Both QML modules are linked in statically.
Q_IMPORT_QML_PLUGIN(OrvantaCorePlugin)
Q_IMPORT_QML_PLUGIN(OrvantaUiPlugin)

namespace orvanta {

void prepareGraphics()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    QQuickStyle::setStyle(QStringLiteral("Material"));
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
