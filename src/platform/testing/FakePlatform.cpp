/*
 * Records advert calls and plays the advert's arrival: showMediumRectangle() marks it shown, and
 * deliver() emits adReceived() only while that mark stands.
 */
#include "platform/testing/FakePlatform.h"

#include <QTimer>

namespace orvanta {

FakeAdClient::FakeAdClient(bool supported, Delivery delivery, QObject* parent)
    : AdClient(parent), m_supported(supported), m_delivery(delivery)
{
}

void FakeAdClient::deliver()
{
    if (shown)
        emit adReceived();
}

bool FakeAdClient::initialize(const QString& adUnitIdentifier)
{
    initializedWith << adUnitIdentifier;
    return m_supported;
}

bool FakeAdClient::showMediumRectangle()
{
    ++showCount;
    if (!m_supported || m_delivery == Delivery::Refuse)
        return false;
    shown = true;
    // A removeAd() before the timer fires clears shown, so the queued delivery then emits nothing.
    if (m_delivery == Delivery::AtOnce)
        QTimer::singleShot(0, this, &FakeAdClient::deliver);
    return true;
}

void FakeAdClient::removeAd()
{
    ++removeCount;
    shown = false;
}

} // namespace orvanta
