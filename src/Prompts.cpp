/*
 * Relays requests and pop-up reports as signals and keeps no state between calls; create() hands
 * QML the instance that lives inside AppServices.
 */
#include "Prompts.h"

#include "AppServices.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace orvanta {

Prompts::Prompts(QObject* parent) : QObject(parent) {}

Prompts* Prompts::create(QQmlEngine* qmlEngine, QJSEngine*)
{
    AppServices* services = AppServices::of(qmlEngine);
    if (!services) {
        qWarning("No prompts attached to this QML engine");
        return nullptr;
    }
    // The instance is a member of the services: without this the QML engine would own it and try
    // to delete it.
    QJSEngine::setObjectOwnership(&services->prompts, QJSEngine::CppOwnership);
    return &services->prompts;
}

void Prompts::message(const QString& text)
{
    emit messageRequested(text);
}

void Prompts::popupBuilt(QObject* popup)
{
    emit popupBuiltReported(popup);
}

void Prompts::popupFinished(QObject* popup, bool committed, const QVariantList& result)
{
    emit popupFinishedReported(popup, committed, result);
}

} // namespace orvanta
