/*
 * Turns each call from a screen into a signal that a directly connected receiver handles before
 * the call returns. Questions pass the address of a local that already holds the default answer;
 * the receiver overwrites it and the method returns it, so with nobody connected the default
 * stands. Reports carry values only and expect no reply.
 */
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
    // The object belongs to the services, so the engine must not delete it at its own end.
    QJSEngine::setObjectOwnership(&services->navigation, QJSEngine::CppOwnership);
    return &services->navigation;
}

bool Navigation::push(const QString& kind, const QVariantMap& data)
{
    bool taken = false;
    // A queued receiver would write to this address after the local is gone.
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

void Navigation::screenBuilt(QObject* screen)
{
    emit screenBuiltReported(screen);
}

void Navigation::screenGone(QObject* screen)
{
    emit screenGoneReported(screen);
}

QVariantMap Navigation::activeData()
{
    QVariantMap data;
    emit activeDataRequested(&data);
    return data;
}

void Navigation::setActiveData(const QVariantMap& data)
{
    emit activeDataKept(data);
}

bool Navigation::takeCompleteRequest(const QString& projectId)
{
    bool asked = false;
    emit completeRequestTaken(projectId, &asked);
    return asked;
}

QString Navigation::noteDraft(const QString& taskId)
{
    QString text;
    emit noteDraftRequested(taskId, &text);
    return text;
}

void Navigation::setNoteDraft(const QString& taskId, const QString& text)
{
    emit noteDraftKept(taskId, text);
}

} // namespace orvanta
