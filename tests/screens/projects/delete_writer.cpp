// The writer process of the project-deletion crash test: runs the script from a given step
// on, for ever, telling its parent on stdout before and after each step, until it is killed.

#include "DeleteScript.h"
#include "StepWriter.h"

int main(int argc, char** argv)
{
    const orvanta::Clock clock(crashscript::ClockBase);
    return orvanta::test::runStepsUntilKilled(
        argc, argv, &clock, [](orvanta::RecordStore& store, qint64 step, QString* error) {
            return deletescript::runStep(store, step, error);
        });
}
