#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace orvanta {

class Orvanta;
class RecordStore;
class Clock;
class Navigation;
class Prompts;
class Stage;
class PlatformServices;
class Theme;
class UndoBar;
struct AppServices;

// Base of every screen's, row's and pop-up's logic: finds the application (the screen stack
// and the prompts) and the services (the store, the clock, the platform parts) from the QML
// engine that built it. A plain C++ test hands both in with setApp() instead.
class AppPart : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
public:
    explicit AppPart(QObject* parent = nullptr);

    Orvanta* app() const;
    AppServices* services() const { return m_services; }
    void setApp(Orvanta* app, AppServices* services);
    RecordStore& store() const;
    const Clock& clock() const;
    PlatformServices& platform() const;
    // Where the screen asks the stack to move.
    Navigation& navigation() const;
    // Where the screen shows a message.
    Prompts& prompts() const;
    // The font size and the stage the screen lays out by.
    Stage& stage() const;
    // Where the screen's deletions run, which offers to undo them.
    UndoBar& undoBar() const;
    // The theme the views draw in.
    Theme& theme() const;

    void classBegin() override {}
    void componentComplete() override;

protected:
    // Runs once the application is known: after the QML build, or on setApp().
    virtual void attached() {}

private:
    Orvanta* m_app = nullptr;
    AppServices* m_services = nullptr;
};

} // namespace orvanta
