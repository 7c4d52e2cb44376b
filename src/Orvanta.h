#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "AppServices.h"

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace orvanta {

class AdClient;
class Clock;
class RecordStore;
class RepeatTimer;
class ScreenMetrics;
class SystemLinks;
class ScreenLogic;
class PopupLogic;
class PhotoPicker;
class ArchivePicker;
class KeyboardArea;
class Notifier;
class ReminderTimer;

// Whether a key is the device's back key (on the desktop, Escape too).
bool isBackKey(int key);

// The app's own parts besides the services, built once by main() or by a test.
struct ShellParts {
    // Off in tests: screen changes and panels then take no time.
    bool animations = true;
    // The window's first size: phone proportions on the desktop, or the previewed screen.
    QSize windowSize{405, 720};
    // Where the screens' QML lives: <root>/views/OrvantaHomeView.qml, <root>/Windows/<kind>.qml.
    QString screensRoot = QStringLiteral(":/Orvanta");
    // The device's notification service; a tap on one of the app's notices opens its project.
    Notifier* notifier = nullptr;
    // The device's on-screen keyboard; none: nothing ever covers the window.
    KeyboardArea* keyboard = nullptr;
};

// The application: the one screen stack (kinds and data objects; the view builds the top
// entry), the global font size, the action bar height, the back key, the prompts and the
// periodic advert. Screens and pop-ups reach it from their QML engine; the store and the
// platform parts they reach apart from it, as services (AppServices).
class Orvanta : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // How much of the window's foot the on-screen keyboard covers, in pixels (0 while none
    // shows): the screens are laid out above it.
    Q_PROPERTY(double keyboardCover READ keyboardCover NOTIFY keyboardChanged)
    Q_PROPERTY(QString activeScreenName READ activeScreenName NOTIFY activeScreenChanged)
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
    Q_PROPERTY(bool animations READ animations CONSTANT)
    Q_PROPERTY(QObject* adswin READ adswin NOTIFY adswinChanged)
    Q_PROPERTY(int openPopupCount READ openPopupCount NOTIFY openPopupsChanged)
    Q_PROPERTY(int initialWindowWidth READ initialWindowWidth CONSTANT)
    Q_PROPERTY(int initialWindowHeight READ initialWindowHeight CONSTANT)

public:
    // The kinds of screen, as the navigation names them.
    static inline const QString& HomeKind = Navigation::HomeKind;
    static inline const QString& HomeName = Navigation::HomeName;
    static inline const QStringList& ScreenKinds = Navigation::ScreenKinds;

    // The services are the start's (or the test's), and outlive the app.
    Orvanta(AppServices& services, ShellParts parts, QObject* parent = nullptr);
    ~Orvanta() override;

    // The QML singleton is the instance attached to the engine.
    static Orvanta* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);
    static Orvanta* of(const QObject* engine);
    // Attaches the app and its services to the engine that builds the window.
    void attachTo(QQmlEngine* engine);
    // Where the stack builds a screen of this kind from.
    QUrl screenUrl(const QString& kind) const;

    double keyboardCover() const;
    QString activeScreenName() const;
    int depth() const;
    bool animations() const;
    QObject* adswin() const;
    int openPopupCount() const;
    int initialWindowWidth() const { return m_parts.windowSize.width(); }
    int initialWindowHeight() const { return m_parts.windowSize.height(); }
    bool advertTimerRunning() const;
    RepeatTimer* advertTimer() const;

    // Start-up: the first screen is built by start(); creationCompleteHandler runs once after.
    Q_INVOKABLE void start();
    Q_INVOKABLE void creationCompleteHandler();
    Q_INVOKABLE void ads_strtup();
    Q_INVOKABLE void timerHandlerads();
    // The back key: true when the key was the back key and its default action is cancelled.
    Q_INVOKABLE bool myExiting(int key);

    // The screen stack. A kind that is not one of ScreenKinds, or has no screen file, is
    // refused.
    Q_INVOKABLE bool pushScreen(const QString& kind, const QVariantMap& data = {});
    Q_INVOKABLE void popScreen();
    Q_INVOKABLE void popToFirst();
    Q_INVOKABLE void popAll();
    Q_INVOKABLE bool hasScreen(const QString& kind) const;
    // Opens the project's screen above the home screen with its list item object, as a tap on
    // its card does (a reminder tapped); with askComplete, the screen opens its completion
    // question at once. False, with nothing changed, when no project has that id or the
    // projects file cannot be read.
    Q_INVOKABLE bool openProject(const QString& projectId, bool askComplete = false);
    // Whether the project screen just built for projectId is to ask for completion at once;
    // the request is used up.
    bool takeCompleteRequest(const QString& projectId);
    QStringList stackKinds() const;
    // The data object of the top entry, which the screen being built reads.
    QVariantMap activeData() const;
    // What the top screen keeps for its next build (its data object from now on).
    void setActiveData(const QVariantMap& data);

    // A note's text typed in a task's composer that was closed by the back key, kept for the
    // composer's next opening on that task while the app runs; empty when there is none.
    QString noteDraft(const QString& taskId) const;
    void setNoteDraft(const QString& taskId, const QString& text);

    // The prompts, for every screen.
    Q_INVOKABLE void MsgBox_Open(const QString& text);
    Q_INVOKABLE void AskToExit_Open();
    Q_INVOKABLE void AskToExit_Close(bool committed, const QVariantList& result);
    Q_INVOKABLE void RateWin_Open();
    Q_INVOKABLE void ADSHTML_Open(int isExit);
    Q_INVOKABLE void ADSHTML_Close();

    // Screens and pop-ups report their building and their end here.
    void screenBuilt(ScreenLogic* screen);
    void screenGone(ScreenLogic* screen);
    void popupBuilt(PopupLogic* popup);
    void popupFinished(PopupLogic* popup, bool committed, const QVariantList& result);

signals:
    void activeScreenChanged();
    void depthChanged();
    void adswinChanged();
    void openPopupsChanged();
    void keyboardChanged();

    // For the view: build this screen as the only built one; forward says whether it comes
    // from a push (true) or a pop.
    void screenRequested(const QUrl& source, const QVariantMap& data, bool forward);
    void stackCleared();
    void msgBoxRequested(const QString& text);
    void askToExitRequested();
    void rateWinRequested();
    void adsWinRequested(int isExit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ScreenEntry {
        QString kind;
        QVariantMap data;
    };

    RecordStore& store() const { return *m_services.store; }
    const Clock& clock() const { return *m_services.clock; }
    Stage& stage() const { return m_services.stage; }
    QString screenFile(const QString& kind) const;
    void showTop(bool forward);
    void setActiveScreen(ScreenLogic* screen);

    AppServices& m_services;
    ShellParts m_parts;
    QList<ScreenEntry> m_stack;
    QHash<QString, QString> m_noteDrafts;
    QString m_completeRequest;
    QPointer<ScreenLogic> m_activeScreen;
    QList<QPointer<PopupLogic>> m_openPopups;
    QPointer<PopupLogic> m_adswin;
    RepeatTimer* m_advertTimer = nullptr;
    bool m_started = false;
    bool m_completed = false;
    bool m_listening = false;
};

} // namespace orvanta
