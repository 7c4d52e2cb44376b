#pragma once

// The fixed sequence of the project-deletion crash test: step n either creates project n
// (its tasks first, then their notes, each note's photo files before its row, then the
// project row, so that a listed project always has all of them and no note is ever without
// its task) or deletes three earlier projects through the cascade. Everything a project holds
// follows from its identifier, so the test can check any listed project against what it must
// hold.

#include "CrashScript.h"

#include "data/Deletions.h"

#include <QFile>

namespace deletescript {

using orvanta::NoteRecord;
using orvanta::ProjectRecord;
using orvanta::RecordStore;
using orvanta::TaskRecord;

inline bool createsProject(qint64 step)
{
    return step % 4 != 0;
}

// The projects that a deleting step removes: two created just before it and one older.
inline QList<qint64> deletedBy(qint64 step)
{
    return {step - 3, step - 2, step - 5};
}

inline ProjectRecord projectOf(qint64 id)
{
    return {QString::number(id),
            QStringLiteral("Project %1").arg(id),
            "1",
            "1",
            "1",
            "2024",
            "1",
            "1",
            "2025",
            "0",
            "false",
            "100"};
}

inline QList<TaskRecord> tasksOf(qint64 project)
{
    QList<TaskRecord> tasks;
    for (int slot = 0; slot < 1 + int(project % 3); ++slot) {
        const QString id = QString::number(project * 100 + slot * 10);
        tasks.append({QString::number(project), id, crashscript::noteText(project, 3),
                      QString::number(slot % 2), QString::number(crashscript::ClockBase + project),
                      "0", QString::number(slot * 30), QString::number(slot)});
    }
    return tasks;
}

// Two notes per task; the first has a photo.
inline QList<NoteRecord> notesOf(const TaskRecord& task)
{
    QList<NoteRecord> notes;
    for (int k = 0; k < 2; ++k) {
        const QString id = QString::number(task.Task_ID.toLongLong() * 10 + k);
        notes.append({id, task.Task_ID, "txt", crashscript::noteText(task.Task_ID.toLongLong(), 40),
                      id, "0", k == 0 ? id : QStringLiteral("0")});
    }
    return notes;
}

inline bool writePhotos(const RecordStore& store, const NoteRecord& note)
{
    for (const QString& suffix : {QStringLiteral(".jpg"), QStringLiteral("_Small.jpg")}) {
        QFile file(store.pathOf(note.Attachment + suffix));
        if (!file.open(QIODevice::WriteOnly) || file.write(note.Note_Text.toUtf8()) < 0)
            return false;
    }
    return true;
}

// Runs step n (n >= 1); false with the reason in lastError(), or in *error for a cascade.
inline bool runStep(RecordStore& store, qint64 step, QString* error)
{
    if (!createsProject(step)) {
        for (qint64 id : deletedBy(step)) {
            if (id <= 0)
                continue;
            const orvanta::DeletionOutcome outcome =
                orvanta::deleteProjectCascade(store, QString::number(id));
            if (!outcome.ok) {
                *error = outcome.message;
                return false;
            }
        }
        return true;
    }
    const QList<TaskRecord> tasks = tasksOf(step);
    if (!store.appendTasks(tasks))
        return false;
    for (const TaskRecord& task : tasks) {
        for (const NoteRecord& note : notesOf(task)) {
            if (note.Attachment != u"0" && !writePhotos(store, note))
                return false;
            if (!store.appendNote(note))
                return false;
        }
    }
    return store.appendProject(projectOf(step));
}

} // namespace deletescript
