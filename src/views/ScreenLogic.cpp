#include "views/ScreenLogic.h"

#include "AppServices.h"

namespace orvanta {

ScreenLogic::ScreenLogic(QString name, QObject* parent) : AppPart(parent), m_name(std::move(name))
{
}

ScreenLogic::~ScreenLogic()
{
    if (services())
        navigation().screenGone(this);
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
        setDataObject(navigation().activeData());
    navigation().screenBuilt(this);
}

} // namespace orvanta
