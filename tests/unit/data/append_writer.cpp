// A second writer process for the two-writer test: appends COUNT tasks of project PROJECT to
// the tasks file in DIR, one append each, and exits 1 at the first failure it is told of.

#include "data/Clock.h"
#include "data/RecordStore.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    orvanta::Clock clock;
    orvanta::RecordStore store(QString::fromLocal8Bit(argv[1]), &clock);
    const QString project = QString::fromLocal8Bit(argv[2]);
    const int count = std::atoi(argv[3]);
    for (int k = 0; k < count; ++k) {
        const QString id = project + QStringLiteral("-") + QString::number(k);
        const orvanta::TaskRecord task{project,
                                       id,
                                       QStringLiteral("Task ") + id,
                                       QStringLiteral("1"),
                                       QStringLiteral("1700000000000"),
                                       QStringLiteral("0"),
                                       QStringLiteral("0"),
                                       QStringLiteral("1")};
        if (!store.appendTasks({task})) {
            std::fprintf(stderr, "%s\n", qPrintable(store.lastError()));
            return 1;
        }
    }
    return 0;
}
