#pragma once

#include "views/AppPart.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace orvanta {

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
    // The back key: closes what is open over the screen (a menu, a panel, the composer) and
    // gives true; false when nothing was open, and the key then acts for the screen.
    virtual bool closeTopmost() { return false; }

signals:
    void dataObjectChanged();

protected:
    void attached() override;
    // For a logic that serves several kinds of screen: its name, before it is attached.
    void setName(const QString& name) { m_name = name; }

private:
    QString m_name;
    QVariantMap m_data;
    bool m_dataSet = false;
};

} // namespace orvanta
