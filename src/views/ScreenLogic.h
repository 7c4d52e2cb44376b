#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace orvanta {

class Orvanta;
class RecordStore;
class Clock;

// Base of every screen's and pop-up's logic: finds the application (and through it the store,
// the clock and the platform parts) from the QML engine that built it. A plain C++ test hands
// the application in with setApp() instead.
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

// Base of a screen's logic. Its build reads the data object it was pushed with; it tells the
// application that it is the active screen, and gives its name.
class ScreenLogic : public orvanta::AppPart {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QVariantMap dataObject READ dataObject WRITE setDataObject NOTIFY dataObjectChanged)
public:
    explicit ScreenLogic(QString name, QObject* parent = nullptr);
    ~ScreenLogic() override;

    QString name() const;
    QVariantMap dataObject() const;
    void setDataObject(const QVariantMap& data);

signals:
    void dataObjectChanged();

protected:
    void attached() override;

private:
    QString m_name;
    QVariantMap m_data;
    bool m_dataSet = false;
};

} // namespace orvanta
