/*
 * Reads the system time until a value is fixed; advancing a running clock also freezes it.
 */
#include "data/Clock.h"

#include <QDateTime>

namespace orvanta {

qint64 Clock::nowMs() const
{
    return m_fixed ? *m_fixed : QDateTime::currentMSecsSinceEpoch();
}

void Clock::advance(qint64 ms)
{
    m_fixed = nowMs() + ms;
}

const Clock& Clock::system()
{
    static const Clock clock;
    return clock;
}

} // namespace orvanta
