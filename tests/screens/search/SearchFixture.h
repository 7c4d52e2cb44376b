#pragma once

// Stored projects, tasks and notes for the search screen's tests and screenshot scenes: names
// with accents and cases, other scripts, completed items hidden by the settings, and notes
// holding markup characters.

#include "data/RecordStore.h"

#include <QString>

namespace searchdata {

using orvanta::NoteRecord;
using orvanta::ProjectRecord;
using orvanta::RecordStore;
using orvanta::TaskRecord;

// 14 March 2024, 10:30 in Berlin.
constexpr qint64 Now = 1710408600000;
inline const QString Completed = QStringLiteral("1710000000000");

inline ProjectRecord project(const QString& id, const QString& name, const QString& done = "0")
{
    return {id, name, "1", "1", "3", "2024", "30", "6", "2024", done, "false", "500"};
}

inline TaskRecord task(const QString& projectId, const QString& id, const QString& name,
                       const QString& done = "0")
{
    return {projectId, id, name, "0", "1710300000000", done, done == "0" ? "40" : "100", "12"};
}

inline NoteRecord note(const QString& id, const QString& taskId, const QString& text)
{
    return {id, taskId, "txt", text, id, "0", "0"};
}

// Completed projects and tasks are hidden from the lists by the settings.
inline bool writeSample(RecordStore& store)
{
    return store.appendRows(RecordStore::ProjectsFile, {project("P1", "Café Central").toRow(),
                                                        project("P2", "Garden", Completed).toRow(),
                                                        project("P3", "Москва поездка").toRow(),
                                                        project("P4", "東京 trip").toRow()}) &&
           store.appendRows(RecordStore::TasksFile,
                            {task("P1", "T1", "Order coffee beans").toRow(),
                             task("P2", "T2", "Dig the beds", Completed).toRow(),
                             task("P1", "T3", "Réserver la salle").toRow(),
                             task("P3", "T4", "Купить билеты").toRow()}) &&
           store.appendRows(
               RecordStore::NotesFile,
               {note("N1", "T1", "Ask for <b>decaf</b> & oat milk\nSecond line: CAFÉ prices")
                    .toRow(),
                note("N2", "T3", "Straße and Ärger").toRow(),
                note("N3", "T1", "ελληνικά Σοφία").toRow(),
                note("N4", "T2", "compost heap by the beds").toRow()}) &&
           store.AppSetSettings("1", "1", "0");
}

} // namespace searchdata
