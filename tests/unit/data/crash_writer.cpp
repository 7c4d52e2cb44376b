// The writer process of the crash test: runs the write sequence from a given step on, for
// ever, telling its parent on stdout before and after each step, until it is killed.

#include "CrashScript.h"
#include "StepWriter.h"

int main(int argc, char** argv)
{
    orvanta::Clock clock;
    return orvanta::test::runStepsUntilKilled(
        argc, argv, &clock, [&clock](orvanta::RecordStore& store, qint64 step, QString*) {
            return crashscript::runStep(store, clock, step);
        });
}
