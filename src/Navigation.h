#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace orvanta {

// The way screens move between each other: they ask here, and the screen stack alone (the
// app) answers. It holds nothing; a request nobody answers changes nothing. In QML it is the
// singleton Core.Navigation.
class Navigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit Navigation(QObject* parent = nullptr);

    // The QML singleton is the one of the services attached to the engine.
    static Navigation* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // Opens a screen of this kind with its data object over the top one; false when the
    // stack refused it (no screen of that kind).
    Q_INVOKABLE bool push(const QString& kind, const QVariantMap& data = {});
    // Closes the top screen.
    Q_INVOKABLE void pop();
    // Closes every screen over the first.
    Q_INVOKABLE void popToFirst();

signals:
    // Answered at once (direct connections) by the stack, which sets *taken.
    void pushRequested(const QString& kind, const QVariantMap& data, bool* taken);
    void popRequested();
    void popToFirstRequested();
};

} // namespace orvanta
