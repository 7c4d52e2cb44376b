#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <optional>

// Hybrid logical clocks: wall-clock milliseconds with a counter, so that every change gets a
// stamp later than everything its device has seen, even when clocks disagree.
namespace orvanta::sync {

// The moment of one change: the clock's milliseconds and counter, then the device that made
// it. Stamps order every change the same way on every device; the device breaks ties.
struct Stamp {
    qint64 ms = 0;
    quint32 counter = 0;
    QString device;

    bool isNull() const { return ms == 0 && counter == 0 && device.isEmpty(); }
    auto operator<=>(const Stamp& other) const
    {
        if (auto c = ms <=> other.ms; c != 0)
            return c;
        if (auto c = counter <=> other.counter; c != 0)
            return c;
        return QString::compare(device, other.device) <=> 0;
    }
    bool operator==(const Stamp& other) const = default;

    // "ms:counter:device"; the null stamp is "0:0:".
    QString toText() const;
    // nullopt for anything but three well-formed parts.
    static std::optional<Stamp> fromText(QStringView text);
};

// A device identifier: sixteen lowercase hexadecimal digits.
bool isDeviceId(QStringView text);
QString newDeviceId();

// The device's clock. tick() stamps a local change; witness() takes in a stamp seen from
// another device, so that later local changes come after it.
class HybridClock {
public:
    HybridClock() = default;
    HybridClock(qint64 ms, quint32 counter) : m_ms(ms), m_counter(counter) {}

    Stamp tick(qint64 nowMs, const QString& device);
    void witness(const Stamp& seen);

    qint64 ms() const { return m_ms; }
    quint32 counter() const { return m_counter; }

private:
    qint64 m_ms = 0;
    quint32 m_counter = 0;
};

} // namespace orvanta::sync
