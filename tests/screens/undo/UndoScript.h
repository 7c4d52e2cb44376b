#pragma once

// The fixed sequence of the undo crash test: step n deletes one item of the sample (a
// project, a task or a note with photos, by turns) with its undo kept, then undoes it, so
// that every finished step leaves the data exactly as the sample was.

#include "../projects/ProjectData.h"

#include "data/Deletions.h"
#include "data/Trash.h"

namespace undoscript {

using orvanta::RecordStore;
using orvanta::Trash;

struct Item {
    Trash::Kind kind;
    const char* id;
};

inline Item itemOf(qint64 step)
{
    static const Item items[] = {
        {Trash::Kind::Project, "P1"}, {Trash::Kind::Task, "T1"}, {Trash::Kind::Note, "103"}};
    return items[step % 3];
}

// The deletion as the screens run it.
inline bool deletes(RecordStore& store, const Item& item)
{
    const QString id = QString::fromLatin1(item.id);
    switch (item.kind) {
    case Trash::Kind::Project:
        return orvanta::deleteProjectCascade(store, id).ok;
    case Trash::Kind::Task:
        return orvanta::deleteTaskCascade(store, id).ok;
    case Trash::Kind::Note:
        break;
    }
    return store.deleteNote(id) == orvanta::RewriteOutcome::Rewritten;
}

// The sample every step starts from and ends with.
inline bool writeSample(RecordStore& store)
{
    return projectdata::writeSample(store) &&
           store.ChangeSubTaskVal(QStringLiteral("T3"), QStringLiteral("Progress"),
                                  QStringLiteral("30"));
}

inline bool deleteKept(RecordStore& store, qint64 step, QString* error)
{
    const Item item = itemOf(step);
    Trash trash(store);
    bool deleted = false;
    if (!trash.deleteKept(item.kind, QString::fromLatin1(item.id),
                          [&] { return deleted = deletes(store, item); })) {
        *error = deleted ? QStringLiteral("nothing kept") : QStringLiteral("not deleted");
        return false;
    }
    return true;
}

inline bool runStep(RecordStore& store, qint64 step, QString* error)
{
    return deleteKept(store, step, error) && Trash(store).restore(error);
}

} // namespace undoscript
