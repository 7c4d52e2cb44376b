#include "AppModules.h"

#include "Orvanta.h"
#include "Skins/EmbeddedFonts.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>

// Both QML modules are linked in statically.
Q_IMPORT_QML_PLUGIN(OrvantaCorePlugin)
Q_IMPORT_QML_PLUGIN(OrvantaUiPlugin)
Q_IMPORT_QML_PLUGIN(OrvantaStylePlugin)

namespace orvanta {

namespace {

const char* const WindowUrl = "qrc:/Orvanta/Orvanta.qml";

void prepareStyle()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // The app's own style: its skins, over the Material style.
    QQuickStyle::setStyle(QStringLiteral("OrvantaStyle"));
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void addImports(QQmlApplicationEngine& engine)
{
    const QString root = QStringLiteral("qrc:/");
    if (!engine.importPathList().contains(root))
        engine.addImportPath(root);
}

} // namespace

void prepareGraphics()
{
    prepareStyle();
    registerEmbeddedFonts();
}

void prepareApplication(QQmlApplicationEngine& engine, const Orvanta& app)
{
    prepareStyle();
    addImports(engine);
    EmbeddedFontsLoading fonts;
    // Compiled, not built: the engine keeps the compiled files for loadApplication() and the
    // first push of the stack. The components live as long as the engine.
    for (const QUrl& url : {QUrl(QString::fromLatin1(WindowUrl)), app.screenUrl(Orvanta::HomeKind)})
        new QQmlComponent(&engine, url, &engine);
    fonts.finish();
}

bool loadApplication(QQmlApplicationEngine& engine, Orvanta& app)
{
    app.attachTo(&engine);
    addImports(engine);
    engine.load(QUrl(QString::fromLatin1(WindowUrl)));
    return !engine.rootObjects().isEmpty();
}

} // namespace orvanta
