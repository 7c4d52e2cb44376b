#pragma once

// The loop of a crash test's writer process: from the step its command line names on, for
// ever, it tells its parent on stdout "S n" before and "D n" after each step, or "F n reason"
// when one fails, until the parent kills it. Usage: writer <data dir> <first step>.

#include "data/RecordStore.h"

#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <unistd.h>

namespace orvanta::test {

// Unbuffered, so that every line written before a kill reaches the parent.
inline void sayToParent(const QByteArray& line)
{
    const char* p = line.constData();
    qsizetype left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, size_t(left));
        if (n <= 0)
            std::_Exit(3);
        p += n;
        left -= n;
    }
}

// step(store, n, &error) runs step n; on failure an empty error stands for the store's last.
template <typename Step>
int runStepsUntilKilled(int argc, char** argv, const Clock* clock, Step step)
{
    if (argc != 3)
        return 2;
    RecordStore store(QString::fromLocal8Bit(argv[1]), clock);
    for (qint64 n = std::atoll(argv[2]);; ++n) {
        sayToParent("S " + QByteArray::number(n) + '\n');
        QString error;
        if (!step(store, n, &error)) {
            if (error.isEmpty())
                error = store.lastError();
            sayToParent("F " + QByteArray::number(n) + ' ' + error.toUtf8() + '\n');
            return 1;
        }
        sayToParent("D " + QByteArray::number(n) + '\n');
    }
}

} // namespace orvanta::test
