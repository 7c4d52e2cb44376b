#pragma once

#include <QObject>
#include <QTimer>

namespace orvanta {

// A timer with a period and a repeat count (0: no limit). Tests drive it by hand with
// fire(), which counts as one elapsed period, so that nobody waits minutes for a tick.
class RepeatTimer final : public QObject {
    Q_OBJECT
public:
    RepeatTimer(int periodMs, int repeatCount, QObject* parent = nullptr);

    void start();
    void stop();
    bool isActive() const;
    int periodMs() const;
    int repeatCount() const;

    // One period elapses now.
    Q_INVOKABLE void fire();

signals:
    void tick();

private:
    void onTimeout();

    QTimer m_timer;
    int m_repeatCount;
    int m_ticks = 0;
};

} // namespace orvanta
