/*
 * Keeps the screen stack as kinds with data objects and asks the view, by signal, to build only
 * the top one. Pushing and popping end in showTop, which drops the active screen and requests the
 * new top; the built screen reports back through the navigation and becomes active. Pop-ups report
 * through the prompts, and the list of open ones decides what the back key may do. start requests
 * the first screen; creationCompleteHandler afterwards sets the font size, the key filter and,
 * where the marker exists, the periodic advert.
 */
#include "Orvanta.h"

#include "AppSettings.h"
#include "PopWins/ADSHTML.h"
#include "PopWins/AskToExit.h"
#include "PopWins/MsgBox.h"
#include "data/Dates.h"
#include "data/RecordStore.h"
#include "platform/AdClient.h"
#include "platform/KeyboardArea.h"
#include "platform/Notifier.h"
#include "platform/PhotoPicker.h"
#include "platform/RepeatTimer.h"
#include "platform/ScreenMetrics.h"
#include "views/ProjectListItem.h"
#include "views/ScreenLogic.h"
#include "views/UndoBar.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJSEngine>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QWindow>

#include <algorithm>

namespace orvanta {

namespace {
// The dynamic property that ties a QML engine to its application: attachTo writes it, of reads it.
const char* const EngineProperty = "_orvantaApplication";
} // namespace

bool isBackKey(int key)
{
#ifdef Q_OS_ANDROID
    return key == Qt::Key_Back;
#else
    return key == Qt::Key_Back || key == Qt::Key_Escape;
#endif
}

Orvanta::Orvanta(AppServices& services, ShellParts parts, QObject* parent)
    : QObject(parent), m_services(services), m_parts(std::move(parts))
{
    Q_ASSERT(m_services.store && m_services.platform && m_services.undoBar && m_services.ads);
    // The fallback is written into the shared services, so whoever else reads their clock
    // afterwards gets the store's too.
    if (!m_services.clock)
        m_services.clock = &m_services.store->clock();
    // The home entry goes in without a signal or a build, so depth is 1 before start asks the view
    // for anything.
    m_stack.append({HomeKind, {}});
    // The undo bar is the services'; what an undo put back shows on the screen built anew.
    connect(m_services.undoBar, &UndoBar::undone, this, [this] { showTop(false); });
    connect(m_services.undoBar, &UndoBar::failed, this, &Orvanta::MsgBox_Open);
    // The notifier and the keyboard are optional parts and may be null, unlike the services
    // asserted above.
    if (m_parts.notifier) {
        connect(m_parts.notifier, &Notifier::openRequested, this,
                [this](const QString& id) { openProject(id); });
        connect(m_parts.notifier, &Notifier::completeRequested, this,
                [this](const QString& id) { openProject(id, true); });
    }
    if (m_parts.keyboard)
        connect(m_parts.keyboard, &KeyboardArea::changed, this, &Orvanta::keyboardChanged);
    // The cover is computed from the stage's height as well as the keyboard's rectangle, so a
    // resize must announce it too.
    connect(&m_services.stage, &Stage::stageChanged, this, &Orvanta::keyboardChanged);
    // The stack answers the screens' requests, and nothing else does.
    connect(&m_services.navigation, &Navigation::pushRequested, this,
            [this](const QString& kind, const QVariantMap& data, bool* taken) {
                *taken = pushScreen(kind, data);
            });
    connect(&m_services.navigation, &Navigation::popRequested, this, &Orvanta::popScreen);
    connect(&m_services.navigation, &Navigation::popToFirstRequested, this, &Orvanta::popToFirst);
    connect(&m_services.prompts, &Prompts::messageRequested, this, &Orvanta::MsgBox_Open);
    // The reports of screens and pop-ups: only theirs come here. A report of one gone comes
    // from its base's destructor, where only the base is left: taken as the base, uncast.
    connect(&m_services.navigation, &Navigation::screenBuiltReported, this,
            [this](QObject* screen) { screenBuilt(qobject_cast<ScreenLogic*>(screen)); });
    connect(&m_services.navigation, &Navigation::screenGoneReported, this,
            [this](QObject* screen) { screenGone(static_cast<ScreenLogic*>(screen)); });
    connect(&m_services.navigation, &Navigation::activeDataRequested, this,
            [this](QVariantMap* data) { *data = activeData(); });
    connect(
        &m_services.navigation, &Navigation::completeRequestTaken, this,
        [this](const QString& projectId, bool* asked) { *asked = takeCompleteRequest(projectId); });
    connect(&m_services.navigation, &Navigation::noteDraftRequested, this,
            [this](const QString& taskId, QString* text) { *text = noteDraft(taskId); });
    connect(&m_services.navigation, &Navigation::noteDraftKept, this, &Orvanta::setNoteDraft);
    connect(&m_services.navigation, &Navigation::activeDataKept, this, &Orvanta::setActiveData);
    connect(&m_services.prompts, &Prompts::popupBuiltReported, this,
            [this](QObject* popup) { popupBuilt(qobject_cast<PopupLogic*>(popup)); });
    connect(&m_services.prompts, &Prompts::popupFinishedReported, this,
            [this](QObject* popup, bool committed, const QVariantList& result) {
                popupFinished(static_cast<PopupLogic*>(popup), committed, result);
            });
}

Orvanta::~Orvanta()
{
    // The flag is set only where the filter is installed; without it the application object is
    // left alone, as there is nothing to remove.
    if (m_listening)
        QCoreApplication::instance()->removeEventFilter(this);
}

Orvanta* Orvanta::create(QQmlEngine* qmlEngine, QJSEngine*)
{
    Orvanta* app = of(qmlEngine);
    if (!app) {
        qWarning("No application attached to this QML engine");
        return nullptr;
    }
    QJSEngine::setObjectOwnership(app, QJSEngine::CppOwnership);
    return app;
}

Orvanta* Orvanta::of(const QObject* engine)
{
    // Null comes back for a missing engine, an engine without the property and an object of
    // another type.
    if (!engine)
        return nullptr;
    return qobject_cast<Orvanta*>(engine->property(EngineProperty).value<QObject*>());
}

void Orvanta::attachTo(QQmlEngine* engine)
{
    // The property holds a bare pointer and owns nothing, so this object must outlive any lookup
    // through the engine.
    engine->setProperty(EngineProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    m_services.attachTo(engine);
}

double Orvanta::keyboardCover() const
{
    if (!m_parts.keyboard)
        return 0;
    const QRectF keyboard = m_parts.keyboard->rectangle();
    if (keyboard.isEmpty())
        return 0;
    // With a stage 720 high and the keyboard's top at 480 the cover is 240. A top below the stage
    // gives 0, one above it the full height.
    return std::clamp(stage().stageHeight() - keyboard.top(), 0.0, stage().stageHeight());
}

QString Orvanta::activeScreenName() const
{
    return m_activeScreen ? m_activeScreen->name() : QString();
}

int Orvanta::depth() const
{
    return static_cast<int>(m_stack.size());
}

bool Orvanta::animations() const
{
    return m_parts.animations;
}

QObject* Orvanta::adswin() const
{
    return m_adswin;
}

int Orvanta::openPopupCount() const
{
    // The entries are weak pointers: a destroyed pop-up leaves a null behind until the next report
    // sweeps it out, and that null must not count as open.
    return static_cast<int>(std::count_if(m_openPopups.begin(), m_openPopups.end(),
                                          [](const auto& p) { return !p.isNull(); }));
}

bool Orvanta::advertTimerRunning() const
{
    return m_advertTimer && m_advertTimer->isActive();
}

RepeatTimer* Orvanta::advertTimer() const
{
    return m_advertTimer;
}

void Orvanta::start()
{
    // A repeated call would drop the active screen and have the view build the top entry again.
    if (m_started)
        return;
    m_started = true;
    showTop(true);
}

void Orvanta::creationCompleteHandler()
{
    if (m_completed)
        return;
    m_completed = true;

    // The content that the stage displays is, at this moment, the full-screen application.
    const QSize content(static_cast<int>(stage().stageWidth()),
                        static_cast<int>(stage().stageHeight()));
    // The size is worked out from the stored setting, the stage's size and the dpi, so the stage
    // must have its size before this step.
    stage().setFontSize(
        globalFontSize(store().AppReadFontSize(), content, m_services.platform->metrics().dpi()));

    // The action bar is a tenth of the stage's height. It has had that height since the
    // stage was sized, so the first screen is built at the height it keeps: a bar without
    // height until this step would lay the whole screen out a second time.
    QCoreApplication::instance()->installEventFilter(this);
    m_listening = true;

    // AskToExit_Close writes this marker at a confirmed exit that finds it absent. While it is
    // absent, no periodic advert is started here.
    if (store().markerExists(RecordStore::AdsMarker))
        ads_strtup();
}

void Orvanta::ads_strtup()
{
    AdClient& ads = *m_services.ads;
    if (!ads.isSupported())
        return;
    ads.initialize(AppSettings::AdUnitIdentifier);
    // A repeated call replaces the timer, so the period starts again instead of two timers ticking
    // side by side. A pointer taken earlier from advertTimer is invalid after this.
    delete m_advertTimer;
    m_advertTimer = new RepeatTimer(m_services.timings.advertPeriodMs, 0, this);
    m_advertTimer->setObjectName(QStringLiteral("advertTimer"));
    connect(m_advertTimer, &RepeatTimer::tick, this, &Orvanta::timerHandlerads);
    m_advertTimer->start();
}

void Orvanta::timerHandlerads()
{
    // The 1 marks an advert shown during use; AskToExit_Close passes 0 for the one on leaving. A
    // tick while an advert is open is dropped by ADSHTML_Open.
    ADSHTML_Open(1);
}

// Gives the key to the first taker from the topmost layer down: pop-ups, photo dialog, share
// sheet, panels within the screen, then the screen itself. The order matters, because a layer must
// not react while another covers it. Some branches act inside their own condition, so their empty
// bodies are intended: closeDialog and closeTopmost have then already closed something.
bool Orvanta::myExiting(int key)
{
    if (!isBackKey(key))
        return false;
    // With no built screen to hand the key to, the stack is replaced by a lone home entry. popAll
    // comes first, since a push alone would put home on top of the old entries.
    if (m_stack.isEmpty() || !m_activeScreen) {
        popAll();
        pushScreen(HomeKind);
    } else if (openPopupCount() > 0) {
        // A message on top is closed as its OK button closes it. Under the prompts the key
        // does nothing, so that they cannot pile up and an advert's countdown holds.
        const auto newest = std::find_if(m_openPopups.crbegin(), m_openPopups.crend(),
                                         [](const QPointer<PopupLogic>& p) { return !p.isNull(); });
        // Pop-ups are appended as they are built, so the last live entry found from the end is the
        // newest.
        if (newest != m_openPopups.crend())
            if (auto* message = qobject_cast<MsgBox*>(newest->data()))
                message->CloseWin();
    } else if (PhotoPicker* picker = m_services.platform->photoPicker();
               picker && picker->closeDialog()) {
        // The photo dialog was over the screen; what was typed under it stays.
    } else if (ShareSheet* sheet = m_services.platform->shareSheet(); sheet && sheet->sheetOpen()) {
        sheet->dismiss();
    } else if (m_activeScreen->closeTopmost()) {
        // A menu, a panel or the composer was open over the screen.
    } else if (activeScreenName() == HomeName) {
        // The comparison uses the built screen's own name, OrvantaHome, which differs from the
        // kind OrvantaHomeView kept in the stack.
        AskToExit_Open();
    } else if (m_activeScreen->metaObject()->indexOfMethod("BackBtn()") >= 0) {
        // Elsewhere the key does what the screen's own back button does, refusals included.
        QMetaObject::invokeMethod(m_activeScreen.data(), "BackBtn", Qt::DirectConnection);
    }
    return true;
}

QString Orvanta::noteDraft(const QString& taskId) const
{
    return m_noteDrafts.value(taskId);
}

void Orvanta::setNoteDraft(const QString& taskId, const QString& text)
{
    // A missing key reads back as an empty string, so noteDraft gives the same answer whether an
    // empty draft is removed or stored.
    if (text.isEmpty())
        m_noteDrafts.remove(taskId);
    else
        m_noteDrafts.insert(taskId, text);
}

bool Orvanta::eventFilter(QObject* watched, QEvent* event)
{
    // Key events reach the window first; what the window hands on to its items is not seen
    // twice.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (myExiting(keyEvent->key())) {
            // Returning true ends the delivery here, so neither the window nor its focused item
            // sees the back key. Other keys go on unchanged.
            keyEvent->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QString Orvanta::screenFile(const QString& kind) const
{
    // Home has its own directory. With the default root, Settings is found at
    // :/Orvanta/Windows/Settings.qml and home under :/Orvanta/views.
    if (kind == HomeKind)
        return m_parts.screensRoot + QStringLiteral("/views/") + kind + QStringLiteral(".qml");
    return m_parts.screensRoot + QStringLiteral("/Windows/") + kind + QStringLiteral(".qml");
}

QUrl Orvanta::screenUrl(const QString& kind) const
{
    const QString file = screenFile(kind);
    // A leading colon marks a Qt resource, which as a URL needs the qrc scheme:
    // ":/Orvanta/Windows/Tasks.qml" becomes "qrc:/Orvanta/Windows/Tasks.qml". A root without the
    // colon is taken as a directory on disk.
    return file.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + file)
                                             : QUrl::fromLocalFile(file);
}

bool Orvanta::hasScreen(const QString& kind) const
{
    // The list is checked before the disk, so a QML file that exists beside the screens but is not
    // one of them is refused as well.
    if (!ScreenKinds.contains(kind))
        return false;
    return QFileInfo::exists(screenFile(kind));
}

bool Orvanta::pushScreen(const QString& kind, const QVariantMap& data)
{
    // Refusal comes before any change, so false leaves the stack, the undo bar and the active
    // screen as they were.
    if (!hasScreen(kind))
        return false;
    m_stack.append({kind, data});
    emit depthChanged();
    m_services.undoBar->actionTaken();
    showTop(true);
    return true;
}

bool Orvanta::openProject(const QString& projectId, bool askComplete)
{
    const QList<ProjectRecord> projects = store().projects();
    // This has to be asked before the next store read, and before the search, so that a failed
    // read is not taken for a list without the project.
    if (store().lastReadFailed())
        return false;
    const auto found = std::find_if(projects.begin(), projects.end(),
                                    [&](const ProjectRecord& p) { return p.Task_ID == projectId; });
    if (found == projects.end())
        return false;
    // A project without an entry in the totals gets default-constructed ones.
    const ProjectTotals totals = store().allProjectTotals().value(projectId);
    const QVariantMap item = projectListItem(*found, totals, dates::now(clock()),
                                             static_cast<int>(stage().stageHeight()));
    // Set before the push, because the project screen may take the request while it is being
    // built, inside pushScreen. A plain opening stores an empty string and so cancels a request
    // left over from an earlier one.
    m_completeRequest = askComplete ? projectId : QString();
    // Both steps go through showTop, so the view is asked for the first screen and then, within
    // the same call, for the project's.
    popToFirst();
    return pushScreen(QStringLiteral("Projects"), item);
}

bool Orvanta::takeCompleteRequest(const QString& projectId)
{
    // Empty means no request, so an empty projectId must not count as a match. A request for
    // another project stays waiting.
    if (m_completeRequest.isEmpty() || m_completeRequest != projectId)
        return false;
    m_completeRequest.clear();
    return true;
}

void Orvanta::popScreen()
{
    if (m_stack.isEmpty())
        return;
    // The last entry may go too; showTop then emits stackCleared instead of requesting a screen.
    m_stack.removeLast();
    emit depthChanged();
    m_services.undoBar->actionTaken();
    showTop(false);
}

void Orvanta::popToFirst()
{
    if (m_stack.isEmpty())
        return;
    // From four entries the depth drops to 1 and is announced. With a single entry the depth stays
    // the same and no signal goes out, but the screen is still built anew below.
    if (m_stack.size() > 1) {
        m_stack.resize(1);
        emit depthChanged();
    }
    m_services.undoBar->actionTaken();
    showTop(false);
}

void Orvanta::popAll()
{
    // An already empty stack announces no new depth, yet showTop still emits stackCleared.
    if (!m_stack.isEmpty()) {
        m_stack.clear();
        emit depthChanged();
    }
    showTop(false);
}

QStringList Orvanta::stackKinds() const
{
    QStringList kinds;
    for (const auto& entry : m_stack)
        kinds << entry.kind;
    return kinds;
}

QVariantMap Orvanta::activeData() const
{
    return m_stack.isEmpty() ? QVariantMap() : m_stack.last().data;
}

void Orvanta::setActiveData(const QVariantMap& data)
{
    // The data goes to whichever entry is on top now, so a screen must keep its state before it
    // pushes another; afterwards the write would land in the new screen's entry.
    if (!m_stack.isEmpty())
        m_stack.last().data = data;
}

// From this call until the new screen reports itself there is no active screen: activeScreenName
// is empty, and the screen being replaced no longer receives the back key.
void Orvanta::showTop(bool forward)
{
    // Only the top entry is a built screen; the one becoming active is built anew.
    setActiveScreen(nullptr);
    if (m_stack.isEmpty()) {
        emit stackCleared();
        return;
    }
    emit screenRequested(screenUrl(m_stack.last().kind), m_stack.last().data, forward);
}

void Orvanta::setActiveScreen(ScreenLogic* screen)
{
    if (m_activeScreen == screen)
        return;
    m_activeScreen = screen;
    emit activeScreenChanged();
}

void Orvanta::screenBuilt(ScreenLogic* screen)
{
    setActiveScreen(screen);
}

void Orvanta::screenGone(ScreenLogic* screen)
{
    // The report comes from the base's destructor, before QObject's own clears the weak pointer,
    // so the comparison still works. If the old screen goes only after its successor was built,
    // the pointers differ and the successor stays active.
    if (m_activeScreen == screen)
        setActiveScreen(nullptr);
}

void Orvanta::popupBuilt(PopupLogic* popup)
{
    m_openPopups.removeAll(nullptr);
    m_openPopups.append(popup);
    if (qobject_cast<ADSHTML*>(popup)) {
        // From here until the advert finishes, ADSHTML_Open refuses another one.
        m_adswin = popup;
        emit adswinChanged();
    }
    emit openPopupsChanged();
}

void Orvanta::popupFinished(PopupLogic* popup, bool committed, const QVariantList& result)
{
    m_openPopups.removeAll(popup);
    m_openPopups.removeAll(nullptr);
    emit openPopupsChanged();
    // The advert is recognised by address, which works even when only its base is left. The cast
    // to AskToExit gives null in that state, so a question destroyed unanswered never reaches
    // AskToExit_Close.
    if (popup == m_adswin) {
        ADSHTML_Close();
    } else if (qobject_cast<AskToExit*>(popup)) {
        AskToExit_Close(committed, result);
    }
}

void Orvanta::MsgBox_Open(const QString& text)
{
    emit msgBoxRequested(text);
}

void Orvanta::AskToExit_Open()
{
    emit askToExitRequested();
}

void Orvanta::AskToExit_Close(bool committed, const QVariantList& result)
{
    // The emptiness check must come before first(), which is undefined on an empty list.
    if (!committed || result.isEmpty())
        return;
    if (result.first().toUInt() != AskToExit::LeaveCode)
        return;
    // A confirmed exit that finds no marker writes it and asks for the rating window. Once the
    // marker exists, a confirmed exit asks for the advert with 0 instead.
    if (store().markerExists(RecordStore::AdsMarker)) {
        ADSHTML_Open(0);
    } else {
        store().writeMarker(RecordStore::AdsMarker);
        RateWin_Open();
    }
}

void Orvanta::RateWin_Open()
{
    emit rateWinRequested();
}

void Orvanta::ADSHTML_Open(int isExit)
{
    // At most one advert is open; a request made meanwhile is dropped, not queued.
    if (m_adswin)
        return;
    emit adsWinRequested(isExit);
}

// Only empties the slot and announces it; the pop-up itself is not closed from here. popupFinished
// calls this once the advert has ended.
void Orvanta::ADSHTML_Close()
{
    if (!m_adswin)
        return;
    m_adswin = nullptr;
    emit adswinChanged();
}

} // namespace orvanta
