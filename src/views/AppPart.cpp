/*
 * Ties a QML-built part to the application, through setApp() or, failing that, from its engine in
 * componentComplete(); store() and clock() dereference the pointer unchecked, so they may be
 * called only once it is set.
 */
#include "views/AppPart.h"

#include "Orvanta.h"

#include <QQmlEngine>

namespace orvanta {

AppPart::AppPart(QObject* parent) : QObject(parent) {}

Orvanta* AppPart::app() const
{
    return m_app;
}

void AppPart::setApp(Orvanta* app)
{
    m_app = app;
    if (m_app)
        attached();
}

RecordStore& AppPart::store() const
{
    return m_app->store();
}

const Clock& AppPart::clock() const
{
    return m_app->clock();
}

void AppPart::componentComplete()
{
    if (m_app)
        return;
    if (auto* app = Orvanta::of(qmlEngine(this)))
        setApp(app);
    else
        qWarning("%s built outside the application", metaObject()->className());
}

} // namespace orvanta
