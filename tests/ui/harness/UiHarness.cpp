#include "UiHarness.h"

#include "AppModules.h"
#include "backup/BackupFormat.h"
#include "nativeExtensions/RefreshGallery/RefreshGallery.h"
#include "platform/RepeatTimer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <QThreadPool>

#include <algorithm>

namespace orvanta::test {

namespace {

// Gives the visual item behind an object: the object itself when it is an item, the popup item for
// a pop-up, and null for null or for something not drawn, such as a timer.
QQuickItem* itemOf(QObject* object)
{
    if (auto* item = qobject_cast<QQuickItem*>(object))
        return item;
    // A pop-up is drawn by its own item.
    if (object && object->inherits("QQuickPopup"))
        return object->property("popupItem").value<QQuickItem*>();
    return nullptr;
}

// A pop-up answers from its own visible property, not from the item that draws it. Other objects
// need an item that is effectively visible, parents included, and that belongs to a window, so
// null and non-visual objects count as not shown.
bool shown(QObject* object)
{
    if (object && object->inherits("QQuickPopup"))
        return object->property("visible").toBool();
    QQuickItem* item = itemOf(object);
    return item && item->isVisible() && item->window();
}

// Walks two trees at once, because in Qt Quick an item's visual parent can differ from its QObject
// parent; following one alone would miss objects. The seen set keeps an object reachable both ways
// from being listed twice and ends the recursion. An object is appended before its descendants,
// and find() depends on this order.
void collect(QObject* object, QSet<QObject*>& seen, QList<QObject*>& out)
{
    if (!object || seen.contains(object))
        return;
    seen.insert(object);
    out.append(object);
    for (QObject* child : object->children())
        collect(child, seen, out);
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        for (QQuickItem* child : item->childItems())
            collect(child, seen, out);
    }
}

} // namespace

// The parameter is moved from at once, so the other initialisers read m_options and not options.
UiHarness::UiHarness(UiOptions options)
    : m_options(std::move(options)), m_ads(m_options.adSupported, m_options.adDelivery),
      m_metrics(m_options.dpi, m_options.screen)
{
    // Without a fixed time the clock is left as it is. It is set before the store receives its
    // address and before start() runs the prepare step.
    if (m_options.nowMs)
        m_clock.fix(*m_options.nowMs);
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    QDir(m_dir.path()).mkpath(QStringLiteral("Documents"));
    m_store = std::make_unique<RecordStore>(dataDir(), &m_clock);
}

UiHarness::~UiHarness()
{
    // The window and its screens go before the application they report to.
    m_engine.reset();
    // Deleting the engine can leave objects waiting on deleteLater(). They are deleted here, while
    // the application object still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_app.reset();
    // Pairs with the install in start(), so that the registry is not left with a pointer to this
    // harness's member.
    nativecomponents::uninstall(RefreshGallery::ExtensionId, &m_gallery);
    if (m_localeBefore)
        QLocale::setDefault(*m_localeBefore);
    // The work the screens left on the pool ends before the data folder goes, and its threads
    // end now, while the libraries they used (OpenSSL's per-thread state) are still there to
    // free what they hold: at the process's exit those go first.
    QThreadPool::globalInstance()->waitForDone();
}

bool UiHarness::start()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary directory");
        return false;
    }
    // Stored data is laid before the undo bar, the theme and the application are built on the same
    // store.
    if (m_options.prepare)
        m_options.prepare(*m_store);

    ShellParts parts;
    PlatformServices::Parts platform;
    platform.links = &m_links;
    platform.metrics = &m_metrics;
    platform.documentsDir = documentsDir();
    parts.animations = m_options.animations;
    parts.windowSize = m_options.screen;
    platform.photoPicker = &m_photoPicker;
    m_appearance.setDark(m_options.systemDark);
    // As the app does at every start: English installs the singular forms of counted texts.
    if (!m_translations.install(
            {m_options.language.isEmpty() ? QStringLiteral("en") : m_options.language})) {
        m_error = QStringLiteral("no catalogue for ") + m_options.language;
        return false;
    }
    if (!m_options.language.isEmpty()) {
        // Keeps the process-wide default locale so that the destructor can put it back. It stays
        // unset when no language was chosen, and then the destructor leaves the locale alone.
        m_localeBefore = QLocale();
        QLocale::setDefault(QLocale(m_options.language));
    }
    parts.notifier = m_options.notifier;
    platform.reminderTimer = &m_reminderTimer;
    parts.keyboard = &m_keyboard;
    // Replaces the fake picker assigned above. Such swaps have to come before PlatformServices is
    // built from these parts.
    if (m_options.desktopPhotoPicker) {
        m_desktopPhotoPicker = std::make_unique<DesktopPhotoPicker>();
        platform.photoPicker = m_desktopPhotoPicker.get();
    }
    nativecomponents::install(RefreshGallery::ExtensionId, &m_gallery);
    if (m_options.desktopShareSheet)
        m_desktopShareSheet = std::make_unique<DesktopShareSheet>(m_links);
    // The cast gives both branches the common type ShareSheet*, which the conditional expression
    // needs.
    platform.shareSheet =
        m_desktopShareSheet ? m_desktopShareSheet.get() : static_cast<ShareSheet*>(&m_shareSheet);
    platform.archivePicker = &m_archivePicker;
    if (m_options.desktopArchivePicker) {
        m_desktopArchivePicker = std::make_unique<DesktopArchivePicker>(
            QDir(documentsDir()).filePath(backup::PublicFolder));
        platform.archivePicker = m_desktopArchivePicker.get();
    }
    m_platform = std::make_unique<PlatformServices>(platform);
    m_services.store = m_store.get();
    m_services.clock = &m_clock;
    m_services.platform = m_platform.get();
    m_undoBar = std::make_unique<UndoBar>(*m_store, m_options.timings.undoBarMs);
    m_services.undoBar = m_undoBar.get();
    m_theme = std::make_unique<Theme>(*m_store, &m_appearance);
    m_services.theme = m_theme.get();
    m_services.ads = &m_ads;
    m_services.timings = m_options.timings;
    // The application is built last, once the store, clock, platform, undo bar, theme and adverts
    // have been entered in m_services.
    m_app = std::make_unique<Orvanta>(m_services, parts);

    m_engine = std::make_unique<QQmlApplicationEngine>();
    // Connected before loading, so that errors met while the QML is built are already in
    // m_warnings when the failure text below joins them. A warning by itself does not make start()
    // fail.
    QObject::connect(m_engine.get(), &QQmlEngine::warnings, m_engine.get(),
                     [this](const QList<QQmlError>& errors) {
                         for (const auto& e : errors) {
                             m_warnings << e.toString();
                             qWarning("%s", qPrintable(e.toString()));
                         }
                     });
    // As the app starts.
    prepareApplication(*m_engine, *m_app, m_services.stage);
    if (!loadApplication(*m_engine, *m_app)) {
        m_error = QStringLiteral("the window could not be built: ") + m_warnings.join('\n');
        return false;
    }
    m_window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().constFirst());
    if (!m_window) {
        m_error = QStringLiteral("the root object is not a window");
        return false;
    }
    m_window->requestActivate();
    if (!QTest::qWaitForWindowExposed(m_window)) {
        m_error = QStringLiteral("the window was not shown");
        return false;
    }
    settle();
    // The first screen is what a person sees once the splash picture has faded.
    if (QQuickItem* splash = item(QStringLiteral("SplashScreen"));
        splash && !QTest::qWaitFor([splash] { return !splash->isVisible(); }, 60000)) {
        m_error = QStringLiteral("the splash picture stayed");
        return false;
    }
    return true;
}

QString UiHarness::error() const
{
    return m_error;
}

QStringList UiHarness::warnings() const
{
    return m_warnings;
}

QQuickWindow* UiHarness::window() const
{
    return m_window;
}

Orvanta& UiHarness::app() const
{
    return *m_app;
}

AppServices& UiHarness::services()
{
    return m_services;
}

RecordStore& UiHarness::store() const
{
    return *m_store;
}

FakeAdClient& UiHarness::ads()
{
    return m_ads;
}

FakeSystemLinks& UiHarness::links()
{
    return m_links;
}

FakeScreenMetrics& UiHarness::metrics()
{
    return m_metrics;
}

// Null unless the desktopPhotoPicker option was set and start() has got as far as creating it.
DesktopPhotoPicker* UiHarness::desktopPhotoPicker()
{
    return m_desktopPhotoPicker.get();
}

FakePhotoPicker& UiHarness::photoPicker()
{
    return m_photoPicker;
}

FakeGalleryComponent& UiHarness::gallery()
{
    return m_gallery;
}

FakeShareSheet& UiHarness::shareSheet()
{
    return m_shareSheet;
}

FakeSystemAppearance& UiHarness::appearance()
{
    return m_appearance;
}

FakeKeyboardArea& UiHarness::keyboard()
{
    return m_keyboard;
}

Clock& UiHarness::clock()
{
    return m_clock;
}

QString UiHarness::documentsDir() const
{
    return m_dir.filePath(QStringLiteral("Documents"));
}

QString UiHarness::dataDir() const
{
    return m_dir.filePath(QStringLiteral("data"));
}

QString UiHarness::filePath(const QString& fileName) const
{
    return QDir(dataDir()).filePath(fileName);
}

// A file that cannot be opened gives the same empty string as an empty file; fileExists() tells
// the two apart.
QString UiHarness::fileText(const QString& fileName) const
{
    QFile file(filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

bool UiHarness::fileExists(const QString& fileName) const
{
    return QFile::exists(filePath(fileName));
}

// Lists the objects with a given name in the order collect() met them. A path narrows the search:
// "form/row/label" splits at the last slash into the scope "form/row" and the name "label", and
// the scope is resolved through find(), which splits it again. The scope itself is among the
// candidates. A scope that is not found gives an empty list.
QList<QObject*> UiHarness::findAll(const QString& path) const
{
    QList<QObject*> all;
    QSet<QObject*> seen;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = slash < 0 ? path : path.mid(slash + 1);
    if (slash >= 0) {
        QObject* scope = find(path.left(slash));
        if (!scope)
            return {};
        collect(scope, seen, all);
        // For a pop-up the drawn item is a separate object, so its tree is walked as well.
        if (QQuickItem* own = itemOf(scope))
            collect(own, seen, all);
    } else if (m_window) {
        QQuickItem* root = m_window->contentItem();
        // Climbs to the topmost item so that anything lying beside the content item is searched
        // too.
        while (root && root->parentItem())
            root = root->parentItem();
        collect(root, seen, all);
        collect(m_window, seen, all);
    }
    // The app's objects and the services' (the undo bar's timers).
    if (m_app && slash < 0)
        collect(m_app.get(), seen, all);
    if (m_undoBar && slash < 0)
        collect(m_undoBar.get(), seen, all);
    QList<QObject*> named;
    for (QObject* object : all) {
        if (object->objectName() == name)
            named.append(object);
    }
    return named;
}

// Prefers the last match that is shown, and falls back to the last match of all. With three
// matches of which the third is hidden, the second is returned. The result can therefore be a
// hidden object, which is why isShown() and tap() check visibility themselves.
QObject* UiHarness::find(const QString& name) const
{
    const auto all = findAll(name);
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if (shown(*it))
            return *it;
    }
    return all.isEmpty() ? nullptr : all.last();
}

QQuickItem* UiHarness::item(const QString& name) const
{
    return itemOf(find(name));
}

bool UiHarness::isShown(const QString& name) const
{
    return shown(find(name));
}

QString UiHarness::text(const QString& name) const
{
    return property(name, "text").toString();
}

// An invalid QVariant stands for a missing object as well as an unknown property, so text() gives
// an empty string for both.
QVariant UiHarness::property(const QString& name, const char* propertyName) const
{
    QObject* object = find(name);
    return object ? object->property(propertyName) : QVariant();
}

bool UiHarness::tap(const QString& name)
{
    return tap(item(name));
}

// Refuses a control that is hidden, disabled, without area or in another window. True means that
// the click was sent, not that the control reacted to it.
bool UiHarness::tap(QQuickItem* target)
{
    if (!target || !target->isVisible() || !target->isEnabled() || target->width() <= 0 ||
        target->height() <= 0 || target->window() != m_window)
        return false;
    // As a person scrolls to a control below the window's edge: the page that holds it moves
    // until the control is inside the window; the outermost page first, so that a list in it
    // is in the window before it scrolls to the row.
    QList<QQuickItem*> pages;
    // Walking up meets the innermost page first; prepending turns the order round.
    for (QQuickItem* up = target->parentItem(); up; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable") && up->property("interactive").toBool())
            pages.prepend(up);
    }
    for (QQuickItem* up : std::as_const(pages)) {
        // Measured afresh for each page, since scrolling an outer page has moved the target. All
        // the rectangles here are in the page's own viewport coordinates, not those of its
        // content.
        const QRectF onPage = target->mapRectToItem(up, target->boundingRect());
        const QRectF window =
            up->mapRectFromScene(QRectF(0, 0, m_window->width(), m_window->height()));
        const QRectF visible = up->boundingRect().intersected(window);
        const double contentY = up->property("contentY").toReal();
        const double room = up->property("contentHeight").toReal() - up->height();
        // With a visible bottom at 400 and the control's bottom at 450, the shift is 50, and
        // contentY goes from 100 to 150. A control that overhangs at both ends is aligned by its
        // bottom edge.
        double shift = 0;
        if (onPage.bottom() > visible.bottom())
            shift = onPage.bottom() - visible.bottom();
        else if (onPage.top() < visible.top())
            shift = onPage.top() - visible.top();
        if (shift != 0) {
            // Content shorter than the page makes room negative. Raising it to zero keeps the
            // upper bound from falling below the lower one, which std::clamp requires.
            up->setProperty("contentY", std::clamp(contentY + shift, 0.0, std::max(0.0, room)));
            settle();
        }
    }
    // Computed after the scrolling, which changes where the control lies in the window.
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle();
    return true;
}

// The events go to the window, which passes them to the item with active focus; hence the focus is
// forced first. The text is entered into whatever the field already holds, as nothing is cleared
// here.
bool UiHarness::type(const QString& name, const QString& text)
{
    QQuickItem* target = item(name);
    if (!target || !target->isVisible() || !target->isEnabled())
        return false;
    target->forceActiveFocus(Qt::MouseFocusReason);
    // Any character, as an on-screen keyboard delivers it: a key event carrying the text.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(m_window, &press);
        QCoreApplication::sendEvent(m_window, &release);
    }
    settle();
    return true;
}

void UiHarness::back()
{
    key(Qt::Key_Back);
}

void UiHarness::key(int key)
{
    QTest::keyClick(m_window, static_cast<Qt::Key>(key));
    settle();
}

// Fires the first active timer of that name without waiting for its interval. Inactive ones are
// passed over, and false means that none was running.
bool UiHarness::fireTimer(const QString& name)
{
    for (QObject* object : findAll(name)) {
        if (auto* timer = qobject_cast<RepeatTimer*>(object); timer && timer->isActive()) {
            timer->fire();
            settle();
            return true;
        }
    }
    return false;
}

void UiHarness::settle()
{
    // Handling one event may post others, so several rounds are made. Deferred deletions are sent
    // explicitly because processEvents() alone does not carry them out.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // What the animations move is looked at once they have ended, however slowly this machine
    // draws them.
    if (m_options.animations && !QTest::qWaitFor([this] { return !animating(); }, 60000))
        qWarning("an animation was still running after a minute");
}

// Searches the window's tree anew on each call, as screens and their animations come and go. An
// endless animation has a negative loops value and is left out, otherwise settle() would wait its
// full minute on a busy indicator. Transitions and a stack view's busy state are checked
// separately.
bool UiHarness::animating() const
{
    if (!m_window)
        return false;
    QList<QObject*> all;
    QSet<QObject*> seen;
    QQuickItem* root = m_window->contentItem();
    while (root && root->parentItem())
        root = root->parentItem();
    collect(root, seen, all);
    collect(m_window, seen, all);
    for (QObject* object : std::as_const(all)) {
        // Animations that end: a busy indicator's endless one never does.
        if (object->inherits("QQuickAbstractAnimation") && object->property("running").toBool() &&
            object->property("loops").toInt() >= 1)
            return true;
        if (object->inherits("QQuickTransition") && object->property("running").toBool())
            return true;
        if (object->inherits("QQuickStackView") && object->property("busy").toBool())
            return true;
    }
    return false;
}

bool UiHarness::waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

// Settles first so that the picture does not catch a panel halfway; without a window the image is
// null.
QImage UiHarness::grab()
{
    settle();
    return m_window ? m_window->grabWindow() : QImage();
}

// Creates the target folder when it is missing. False covers both a null image and a failed write.
bool UiHarness::saveScreenshot(const QString& path)
{
    const QImage image = grab();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return !image.isNull() && image.save(path, "PNG");
}

} // namespace orvanta::test
