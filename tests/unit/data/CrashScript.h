#pragma once

// The fixed sequence of writes that the crash test's writer process runs and the test replays
// in a shadow folder: step n always does the same thing, so the content of every file after
// any step is known.

#include "data/Clock.h"
#include "data/RecordStore.h"

#include <QString>

namespace crashscript {

constexpr qint64 ClockBase = 1700000000000;

// A long text with every kind of character that the format must keep, so that writes take
// long enough to be cut.
inline QString noteText(qint64 step, int repeat)
{
    QString text = QStringLiteral("Step %1 </row><Task_ID==9> &lt; \r\n🚀 עברית ").arg(step);
    return text.repeated(repeat);
}

inline orvanta::TaskRecord taskOf(qint64 step, int slot)
{
    const QString id = QString::number(step * 100 + slot * 10);
    return {
        QStringLiteral("P%1").arg(step % 5), id,  noteText(step, 20),         QString::number(slot),
        QString::number(ClockBase + step),   "0", QString::number(slot * 25), "0"};
}

// Runs step n (n >= 1); false when the store reported a failure.
inline bool runStep(orvanta::RecordStore& store, orvanta::Clock& clock, qint64 step)
{
    using orvanta::RecordStore;
    clock.fix(ClockBase + step);
    const qint64 cycle = step / 8;
    switch (step % 8) {
    case 0:
        return store.appendTasks({taskOf(step, 0), taskOf(step, 1), taskOf(step, 2)});
    case 1:
        return store.ChangeSubTaskVal(QString::number((step - 1) * 100 + 10), "Expenses",
                                      QString::number(step));
    case 2:
        return store.appendNote({QString::number(step), QStringLiteral("T%1").arg(cycle % 3), "txt",
                                 noteText(step, 600), QString::number(step), "0", "0"});
    case 3:
        return store.appendProject({QString::number(step), noteText(step, 3), "1", "1", "1", "2024",
                                    "1", "1", "2025", "0", "false", "100"});
    case 4:
        return store.AppSetSettings(QString::number(cycle % 2), QString::number(step % 3 == 0),
                                    "0");
    case 5:
        // Keeps the tasks file from growing without bound.
        return store.DeleteRowByField(RecordStore::TasksFile, "Main_Task_ID",
                                      QStringLiteral("P%1").arg(cycle % 5));
    case 6:
        if (cycle % 2 == 0)
            return store.deleteNote(QString::number(step - 4)) != orvanta::RewriteOutcome::Failed;
        return store.DeleteRowByField(RecordStore::NotesFile, "Task_ID",
                                      QStringLiteral("T%1").arg((cycle + 1) % 3));
    default:
        if (cycle % 3 == 0)
            return store.AppSetFontSize(int(10 + step % 20));
        if (cycle % 3 == 1)
            return store.DeleteRowByField(RecordStore::ProjectsFile, "Task_ID",
                                          QString::number(step - 12));
        return store.ChangeMainTaskVal(QString::number(step - 4), "Done", QString::number(step));
    }
}

} // namespace crashscript
