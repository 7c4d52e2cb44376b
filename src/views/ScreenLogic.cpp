#include "views/ScreenLogic.h"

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

ScreenLogic::ScreenLogic(QString name, QObject* parent) : AppPart(parent), m_name(std::move(name))
{
}

ScreenLogic::~ScreenLogic()
{
    if (app())
        app()->screenGone(this);
}

QString ScreenLogic::name() const
{
    return m_name;
}

QVariantMap ScreenLogic::dataObject() const
{
    return m_data;
}

void ScreenLogic::setDataObject(const QVariantMap& data)
{
    m_dataSet = true;
    if (m_data == data)
        return;
    m_data = data;
    emit dataObjectChanged();
}

void ScreenLogic::attached()
{
    // A screen built by the stack reads the data object of the entry it was built for.
    if (!m_dataSet)
        setDataObject(app()->activeData());
    app()->screenBuilt(this);
}

} // namespace orvanta
