#pragma once

#include "platform/ReminderTimer.h"

#include <QList>

namespace orvanta {

// Records each apply(); fails with failure when that is set.
class FakeReminderTimer final : public ReminderTimer {
public:
    struct Call {
        bool on;
        QTime time;
        friend bool operator==(const Call&, const Call&) = default;
    };
    bool apply(bool on, QTime time, QString* error) override
    {
        calls.append({on, time});
        if (!failure.isEmpty()) {
            *error = failure;
            return false;
        }
        return true;
    }
    QList<Call> calls;
    QString failure;
};

} // namespace orvanta
