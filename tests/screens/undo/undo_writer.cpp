// The writer process of the undo crash test: from a given step on, for ever, deletes an item
// of the sample with its undo kept and undoes it, telling its parent before and after each
// step, until it is killed.

#include "StepWriter.h"
#include "UndoScript.h"

int main(int argc, char** argv)
{
    const orvanta::Clock clock(projectdata::Now);
    return orvanta::test::runStepsUntilKilled(
        argc, argv, &clock, [](orvanta::RecordStore& store, qint64 step, QString* error) {
            return undoscript::runStep(store, step, error);
        });
}
