#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace orvanta {

class RecordStore;
class Clock;
class Navigation;
class Prompts;
class Stage;
class PlatformServices;
class Theme;
class UndoBar;
struct AppServices;

// Base of every screen's, row's and pop-up's logic: finds the services (the store, the clock,
// the platform parts, the navigation and the prompts the app answers) from the QML engine
// that built it. A plain C++ test hands them in with setApp() instead.
class AppPart : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
public:
    explicit AppPart(QObject* parent = nullptr);

    // Whether the services are known yet (after the QML build, or after setApp()).
    bool isAttached() const { return m_services != nullptr; }
    AppServices* services() const { return m_services; }
    void setApp(AppServices* services);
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
    // Runs once the services are known: after the QML build, or on setApp().
    virtual void attached() {}

private:
    AppServices* m_services = nullptr;
};

} // namespace orvanta
