#pragma once

#include "sync/SyncService.h"

#include <QtQml/qqml.h>

class QQmlEngine;
class QJSEngine;

namespace orvanta {

// The sync service as the QML singleton Core.SyncService: the instance attached to the engine.
struct SyncServiceForeign {
    Q_GADGET
    QML_FOREIGN(orvanta::sync::SyncService)
    QML_NAMED_ELEMENT(SyncService)
    QML_SINGLETON
public:
    static sync::SyncService* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);
};

} // namespace orvanta
