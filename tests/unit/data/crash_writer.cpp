// The writer process of the crash test: runs the write sequence from a given step on, for
// ever, telling its parent on stdout before and after each step, until it is killed.

#include "CrashScript.h"
#include "StepWriter.h"

#include "data/SafeFile.h"

#include <algorithm>

#include <unistd.h>

namespace {

// Plain writes of at most 1 KB each, taking a while, so that kills land inside an append's
// write as they would on a slow disk and leave a part of its rows.
ssize_t writeInPieces(int fd, const void* data, size_t size)
{
    ::usleep(20);
    return ::write(fd, data, std::min<size_t>(size, 1024));
}

} // namespace

int main(int argc, char** argv)
{
    orvanta::safefile::SystemCalls calls = orvanta::safefile::defaultSystemCalls();
    calls.write = &writeInPieces;
    orvanta::safefile::setSystemCalls(calls);
    orvanta::Clock clock;
    return orvanta::test::runStepsUntilKilled(
        argc, argv, &clock, [&clock](orvanta::RecordStore& store, qint64 step, QString*) {
            return crashscript::runStep(store, clock, step);
        });
}
