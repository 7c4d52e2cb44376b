/*
 * Converts stamps to and from text, makes device identifiers and moves the hybrid clock. The
 * clock's two methods share one pair of milliseconds and counter: tick() steps past it, witness()
 * raises it to a later stamp. fromText() refuses malformed text outright, so its callers get a
 * stamp with a well-formed device or the null stamp.
 */
#include "sync/Hlc.h"

#include <QRandomGenerator>

namespace orvanta::sync {

QString Stamp::toText() const
{
    return QStringLiteral("%1:%2:%3").arg(ms).arg(counter).arg(device);
}

std::optional<Stamp> Stamp::fromText(QStringView text)
{
    const qsizetype first = text.indexOf(u':');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u':', first + 1);
    if (second < 0)
        return std::nullopt;
    const QStringView msText = text.first(first);
    const QStringView counterText = text.sliced(first + 1, second - first - 1);
    // Takes all the rest, so a third colon lands in the device part and fails isDeviceId().
    const QStringView device = text.sliced(second + 1);
    // The number conversions would also accept a sign. Nineteen digits can still exceed qint64,
    // which ok reports.
    auto digitsOnly = [](QStringView t) {
        if (t.isEmpty() || t.size() > 19)
            return false;
        for (QChar c : t) {
            if (c < u'0' || c > u'9')
                return false;
        }
        return true;
    };
    if (!digitsOnly(msText) || !digitsOnly(counterText) || counterText.size() > 9)
        return std::nullopt;
    Stamp stamp;
    bool ok = false;
    stamp.ms = msText.toLongLong(&ok);
    if (!ok || stamp.ms < 0)
        return std::nullopt;
    stamp.counter = counterText.toUInt(&ok);
    if (!ok)
        return std::nullopt;
    if (device.isEmpty()) {
        if (stamp.ms != 0 || stamp.counter != 0)
            return std::nullopt;
    } else if (!isDeviceId(device)) {
        return std::nullopt;
    }
    stamp.device = device.toString();
    return stamp;
}

bool isDeviceId(QStringView text)
{
    if (text.size() != 16)
        return false;
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

QString newDeviceId()
{
    const quint64 value = QRandomGenerator::system()->generate64();
    // Padded with zeros to the length isDeviceId() demands: 255 gives "00000000000000ff".
    return QStringLiteral("%1").arg(value, 16, 16, QLatin1Char('0'));
}

Stamp HybridClock::tick(qint64 nowMs, const QString& device)
{
    // A wall clock that stands still or runs back only raises the counter: from 1000:0, tick(900)
    // gives 1000:1 and tick(1001) then 1001:0.
    if (nowMs > m_ms) {
        m_ms = nowMs;
        m_counter = 0;
    } else {
        ++m_counter;
    }
    return Stamp{m_ms, m_counter, device};
}

void HybridClock::witness(const Stamp& seen)
{
    // Takes the pair unchanged, since the next tick goes past it: after witnessing 2000:5,
    // tick(1500) gives 2000:6.
    if (seen.ms > m_ms || (seen.ms == m_ms && seen.counter > m_counter)) {
        m_ms = seen.ms;
        m_counter = seen.counter;
    }
}

} // namespace orvanta::sync
