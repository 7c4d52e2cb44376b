#include "Navigation.h"

#include "AppServices.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace orvanta {

Navigation::Navigation(QObject* parent) : QObject(parent) {}

Navigation* Navigation::create(QQmlEngine* qmlEngine, QJSEngine*)
{
    AppServices* services = AppServices::of(qmlEngine);
    if (!services) {
        qWarning("No navigation attached to this QML engine");
        return nullptr;
    }
    QJSEngine::setObjectOwnership(&services->navigation, QJSEngine::CppOwnership);
    return &services->navigation;
}

bool Navigation::push(const QString& kind, const QVariantMap& data)
{
    bool taken = false;
    emit pushRequested(kind, data, &taken);
    return taken;
}

void Navigation::pop()
{
    emit popRequested();
}

void Navigation::popToFirst()
{
    emit popToFirstRequested();
}

} // namespace orvanta
