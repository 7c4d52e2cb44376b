#pragma once

// What the export crash test's writer exports each time: bytes large enough that a kill
// often lands inside the write, each one telling its place, so a file cut short or mixed
// shows.

#include <QByteArray>

namespace exportbytes {

inline constexpr qint64 StartMs = 1700000000000;

inline QByteArray photo()
{
    // 16 MB of blocks that each carry their number.
    QByteArray out;
    out.reserve(16 * 1024 * 1024);
    QByteArray block(4096, ' ');
    for (int i = 0; i < 4096; ++i) {
        const QByteArray number = QByteArray::number(i).rightJustified(8, '0');
        block.replace(0, number.size(), number);
        out += block;
    }
    return out;
}

} // namespace exportbytes
