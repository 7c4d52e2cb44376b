// The writer process of the project-deletion crash test: runs the script from a given step
// on, for ever, telling its parent on stdout before and after each step, until it is killed.

#include "DeleteScript.h"

#include <QByteArray>

#include <cstdlib>
#include <unistd.h>

namespace {

void say(const QByteArray& line)
{
    // Unbuffered, so that every line written before a kill reaches the parent.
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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    orvanta::Clock clock(crashscript::ClockBase);
    orvanta::RecordStore store(QString::fromLocal8Bit(argv[1]), &clock);
    for (qint64 step = std::atoll(argv[2]);; ++step) {
        say("S " + QByteArray::number(step) + '\n');
        QString error;
        if (!deletescript::runStep(store, step, &error)) {
            if (error.isEmpty())
                error = store.lastError();
            say("F " + QByteArray::number(step) + ' ' + error.toUtf8() + '\n');
            return 1;
        }
        say("D " + QByteArray::number(step) + '\n');
    }
}
