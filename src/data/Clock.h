#pragma once

#include <QtGlobal>

#include <optional>

namespace orvanta {

// "Now" for the whole app, in milliseconds since 1970-01-01 UTC. Tests fix it so that
// identifiers, completion marks and day counts are predictable.
class Clock {
public:
    Clock() = default;
    explicit Clock(qint64 fixedMs) : m_fixed(fixedMs) {}

    qint64 nowMs() const;

    void fix(qint64 ms) { m_fixed = ms; }
    void advance(qint64 ms);

    // The clock used when none is handed in: the system clock.
    static const Clock& system();
    // The clock handed in, or the system clock when none is.
    static const Clock& orSystem(const Clock* clock) { return clock ? *clock : system(); }

private:
    std::optional<qint64> m_fixed;
};

} // namespace orvanta
