#include "AppModules.h"

#include "Orvanta.h"
#include "Skins/EmbeddedFonts.h"
#include "SyncServiceType.h"
#include "data/RecordStore.h"
#include "platform/AccessibleBridge.h"
#include "platform/Density.h"
#include "views/Theme.h"
#include "views/UndoBar.h"

#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTranslator>
#include <QtConcurrent/QtConcurrentRun>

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

AppServiceSet::AppServiceSet(RecordStore& store, Keychain& keychain,
                             PlatformServices::Parts platform, SystemAppearance* appearance,
                             AdClient& ads, ShellTimings timings)
    // The sync finishes what an interrupted sync began to write before any screen reads.
    : m_sync(std::make_unique<sync::SyncService>(store, keychain)), m_platform(std::move(platform)),
      m_undoBar(std::make_unique<UndoBar>(store, timings.undoBarMs)),
      m_theme(std::make_unique<Theme>(store, appearance))
{
    m_services.store = &store;
    m_services.clock = &store.clock();
    m_services.sync = m_sync.get();
    m_services.platform = &m_platform;
    m_services.undoBar = m_undoBar.get();
    m_services.theme = m_theme.get();
    m_services.ads = &ads;
    m_services.timings = timings;
}

AppServiceSet::~AppServiceSet() = default;

void prepareGraphics()
{
    prepareStyle();
    registerEmbeddedFonts();
}

void prepareApplication(QQmlApplicationEngine& engine, const Orvanta& app, const Stage& stage)
{
    prepareStyle();
    prepareAccessibility();
    addImports(engine);
    EmbeddedFontsLoading fonts;
    // The picture readers list and load their format plugins when the first picture is read:
    // done here, beside the compiling, so that the icons the first screen reads on this thread
    // find them ready.
    QFuture<void> pictures = QtConcurrent::run([] {
        QImageReader::supportedImageFormats();
        QImageReader(assetResourcePath(QStringLiteral("assets/100/Plus.png"))).read();
    });
    // Compiled, not built: the engine keeps the compiled files for loadApplication() and the
    // first push of the stack. The window is compiled here; the home screen goes on compiling
    // on the engine's loader thread while loadApplication() builds the window, and the push
    // waits for what is left. The components live as long as the engine.
    new QQmlComponent(&engine, QUrl(QString::fromLatin1(WindowUrl)), &engine);
    new QQmlComponent(&engine, app.screenUrl(Orvanta::HomeKind), QQmlComponent::Asynchronous,
                      &engine);
    fonts.finish();
    pictures.waitForFinished();
    // A screen's labels are built before the stack takes the screen in, and a label outside
    // the window lays out with the application's font: that font is the window's own, so
    // that this first layout is the one drawn, not one in a face the app never shows. The
    // app writes Latin text in faces with no ligatures: it is laid out without the shaping
    // engine (as the window's font also asks), which takes half the time. Its glyphs are
    // drawn unhinted: at a phone's density hinting changes nothing to see, and it is most of
    // the cost of each new glyph.
    QFont font(AppFontFamily);
    font.setPixelSize(stage.fontSize());
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
}

bool loadApplication(QQmlApplicationEngine& engine, Orvanta& app)
{
    app.attachTo(&engine);
    addImports(engine);
    engine.load(QUrl(QString::fromLatin1(WindowUrl)));
    return !engine.rootObjects().isEmpty();
}

AppTranslations::AppTranslations() = default;

AppTranslations::~AppTranslations()
{
    remove();
}

QStringList AppTranslations::systemLanguages()
{
    return QLocale::system().uiLanguages();
}

void AppTranslations::remove()
{
    for (auto* translator : {m_app.get(), m_qt.get()}) {
        if (translator)
            QCoreApplication::removeTranslator(translator);
    }
    m_app.reset();
    m_qt.reset();
    m_language.clear();
}

bool AppTranslations::install(const QStringList& languages)
{
    remove();
    for (const QString& name : languages) {
        const QLocale locale(name);
        if (locale.language() == QLocale::English) {
            installEnglishPlurals();
            m_language = QStringLiteral("en");
            return true;
        }
        const QString code = locale.name().section(QLatin1Char('_'), 0, 0);
        if (!Catalogued.contains(code))
            continue;
        auto app = std::make_unique<QTranslator>();
        if (!app->load(QStringLiteral(":/i18n/orvanta_") + code))
            continue;
        QCoreApplication::installTranslator(app.get());
        m_app = std::move(app);
        // Qt's own texts where Debian's translations are installed; the app's texts without.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_") + code,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt.get());
            m_qt = std::move(qt);
        }
        m_language = code;
        return true;
    }
    installEnglishPlurals();
    return false;
}

void AppTranslations::installEnglishPlurals()
{
    auto plurals = std::make_unique<QTranslator>();
    if (!plurals->load(QStringLiteral(":/i18n/orvanta_en")))
        return;
    QCoreApplication::installTranslator(plurals.get());
    m_app = std::move(plurals);
}

} // namespace orvanta
