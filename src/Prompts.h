#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace orvanta {

// The way screens show a message: they ask here, and the app alone answers, opening its
// message box over the screen. It holds nothing; a request nobody answers shows nothing. In
// QML it is the singleton Core.Prompts.
class Prompts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // No default constructor: the QML engine then takes the one instance from create().
    explicit Prompts(QObject* parent);

    // The QML singleton is the one of the services attached to the engine.
    static Prompts* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // Shows the text in the message box, in plain text.
    Q_INVOKABLE void message(const QString& text);

    // A pop-up's logic reports to the app: built (open), and finished with its outcome.
    void popupBuilt(QObject* popup);
    void popupFinished(QObject* popup, bool committed, const QVariantList& result);

signals:
    void messageRequested(const QString& text);
    void popupBuiltReported(QObject* popup);
    void popupFinishedReported(QObject* popup, bool committed, const QVariantList& result);
};

} // namespace orvanta
