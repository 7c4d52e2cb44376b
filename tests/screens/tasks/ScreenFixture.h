#pragma once

// The task area's tests: the application on a fixed clock, a phone's screen, and the stored
// records and list item objects they open the screens with.

#include "RecordItems.h"
#include "ScreenTestApp.h"

namespace orvanta::test {

// 2024-03-05 10:00 in Berlin.
inline constexpr qint64 Now = 1709629200000;
// The project, its task under test and the task beside it.
inline const QString Project = QStringLiteral("1700000000000");
inline const QString Task = QStringLiteral("1700000100000");
inline const QString Other = QStringLiteral("1700000200000");

struct ScreenFixture : ScreenTestApp {
    ScreenFixture() : ScreenTestApp({.now = Now}) {}
};

inline ProjectRecord projectRecord(const QString& id, const QString& budget)
{
    return springProject(id, QStringLiteral("Garden"), budget);
}

inline TaskRecord taskRecord(const QString& project, const QString& id,
                             const QString& name = QStringLiteral("Dig"),
                             const QString& done = QStringLiteral("0"),
                             const QString& progress = QStringLiteral("40"),
                             const QString& expenses = QStringLiteral("120"))
{
    return {project, id,       name,    QStringLiteral("1"), QStringLiteral("1709000000000"),
            done,    progress, expenses};
}

inline NoteRecord noteRecord(const QString& id, const QString& task, const QString& text,
                             const QString& attachment = QStringLiteral("0"))
{
    return textNote(id, task, text, attachment);
}

inline QVariantMap itemOf(const TaskRecord& t)
{
    QVariantMap map = fieldsOf(t);
    map.insert(QStringLiteral("AppHeight"), 1280);
    return map;
}

inline QVariantMap itemOf(const ProjectRecord& p)
{
    return fieldsOf(p);
}

} // namespace orvanta::test
