#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

// What every benchmark here times with: one run of a piece of work in milliseconds, the median
// of several, and a sink that keeps the compiler from dropping work whose result is unused.
namespace orvanta::bench {

inline volatile qint64 sink = 0;

inline double elapsedMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

inline double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace orvanta::bench
