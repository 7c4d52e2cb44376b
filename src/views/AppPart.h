#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace orvanta {

class Orvanta;
class RecordStore;
class Clock;

// Base of every screen's, row's and pop-up's logic: finds the application (and through it the
// store, the clock and the platform parts) from the QML engine that built it. A plain C++ test
// hands the application in with setApp() instead.
class AppPart : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
public:
    explicit AppPart(QObject* parent = nullptr);

    Orvanta* app() const;
    void setApp(Orvanta* app);
    RecordStore& store() const;
    const Clock& clock() const;

    void classBegin() override {}
    void componentComplete() override;

protected:
    // Runs once the application is known: after the QML build, or on setApp().
    virtual void attached() {}

private:
    Orvanta* m_app = nullptr;
};

} // namespace orvanta
