/*
 * Counts the timeouts of a repeating QTimer and stops it once the limit is reached.
 */
#include "platform/RepeatTimer.h"

namespace orvanta {

RepeatTimer::RepeatTimer(int periodMs, int repeatCount, QObject* parent)
    : QObject(parent), m_repeatCount(repeatCount)
{
    m_timer.setInterval(periodMs);
    connect(&m_timer, &QTimer::timeout, this, &RepeatTimer::onTimeout);
}

void RepeatTimer::start()
{
    // Starting a running timer begins both the count and the period afresh.
    m_ticks = 0;
    m_timer.start();
}

void RepeatTimer::stop()
{
    m_timer.stop();
}

bool RepeatTimer::isActive() const
{
    return m_timer.isActive();
}

int RepeatTimer::periodMs() const
{
    return m_timer.interval();
}

int RepeatTimer::repeatCount() const
{
    return m_repeatCount;
}

void RepeatTimer::fire()
{
    if (!m_timer.isActive())
        return;
    m_timer.start(); // the next period starts now, as after a real tick
    onTimeout();
}

void RepeatTimer::onTimeout()
{
    ++m_ticks;
    // Stopping comes before the signal, so a slot that calls start() on the last tick is not
    // stopped again afterwards.
    if (m_repeatCount > 0 && m_ticks >= m_repeatCount)
        m_timer.stop();
    emit tick();
}

} // namespace orvanta
