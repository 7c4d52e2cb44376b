#pragma once

// Stored data for the task screens' UI tests and screenshots: a project with a budget, one
// without, their tasks and notes, one note with a thumbnail.

#include "RecordItems.h"
#include "UiHarness.h"
#include "data/RecordStore.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QVariantMap>

namespace orvanta::test::tasks {

// 2024-03-05 10:00 in Berlin.
inline constexpr qint64 FixtureNow = 1709629200000;
inline const QString BudgetProject = QStringLiteral("1700000000000");
inline const QString PlainProject = QStringLiteral("1700000000001");
inline const QString GardenTask = QStringLiteral("1700000100000");
inline const QString PlainTask = QStringLiteral("1700000200000");

inline ProjectRecord project(const QString& id, const QString& name, const QString& budget)
{
    return springProject(id, name, budget);
}

inline TaskRecord task(const QString& project, const QString& id, const QString& name,
                       const QString& progress, const QString& expenses)
{
    return {project,
            id,
            name,
            QStringLiteral("0"),
            QStringLiteral("1709000000000"),
            QStringLiteral("0"),
            progress,
            expenses};
}

inline NoteRecord note(const QString& id, const QString& task, const QString& text,
                       const QString& attachment = QStringLiteral("0"))
{
    return textNote(id, task, text, attachment);
}

// Fills the data directory; with photo, the second garden note has a thumbnail.
inline void lay(RecordStore& store, bool photo = true)
{
    store.appendProject(project(BudgetProject, QStringLiteral("Garden"), QStringLiteral("500")));
    store.appendProject(project(PlainProject, QStringLiteral("Reading"), QStringLiteral("0")));
    store.appendTasks({task(BudgetProject, GardenTask, QStringLiteral("Build the raised beds"),
                            QStringLiteral("40"), QStringLiteral("120")),
                       task(PlainProject, PlainTask, QStringLiteral("Read two chapters"),
                            QStringLiteral("10"), QStringLiteral("0"))});
    const QString photoNote = QStringLiteral("1709500000000");
    store.appendNote(note(QStringLiteral("1709400000000"), GardenTask,
                          QStringLiteral("Bought the timber and the screws.")));
    store.appendNote(
        note(QStringLiteral("1709450000000"), PlainTask, QStringLiteral("A note of another task")));
    store.appendNote(note(photoNote, GardenTask,
                          QStringLiteral("First bed stands.\nSoil comes on Friday."),
                          photo ? photoNote : QStringLiteral("0")));
    store.appendNote(note(QStringLiteral("1709600000000"), GardenTask,
                          QStringLiteral("Ask the neighbour for the trailer <Saturday>")));
    if (photo) {
        QImage thumbnail(160, 120, QImage::Format_RGB32);
        thumbnail.fill(QColor("#6a9c4f"));
        for (int y = 60; y < 120; ++y)
            for (int x = 0; x < 160; ++x)
                thumbnail.setPixelColor(x, y, QColor("#7a5230"));
        thumbnail.save(store.pathOf(photoNote + QStringLiteral("_Small.jpg")), "JPEG", 80);
        thumbnail.scaled(640, 480).save(store.pathOf(photoNote + QStringLiteral(".jpg")), "JPEG",
                                        80);
    }
}

// The task list item object that the project screen pushes the task screen with.
inline QVariantMap taskItem(const TaskRecord& t, int appHeight)
{
    QVariantMap map = fieldsOf(t);
    map.insert(QStringLiteral("AppHeight"), appHeight);
    return map;
}

inline QVariantMap storedTaskItem(const RecordStore& store, const QString& id, int appHeight)
{
    for (const TaskRecord& t : store.tasks()) {
        if (t.Task_ID == id)
            return taskItem(t, appHeight);
    }
    return {};
}

// The project list item object, as the project screen hands it to the new-tasks form.
inline QVariantMap projectItem(const ProjectRecord& p)
{
    return fieldsOf(p);
}

// The stored data at the small phone size, on the fixture's clock; with photo, the thumbnail.
inline UiOptions phoneWithData(bool photo = true)
{
    UiOptions options;
    options.screen = {480, 800};
    options.dpi = 240;
    options.nowMs = FixtureNow;
    options.prepare = [photo](RecordStore& store) { lay(store, photo); };
    return options;
}

// Pushes the task screen of the stored task, as the project screen does.
inline bool openTask(UiHarness& ui, const QString& id = GardenTask)
{
    const bool pushed =
        ui.app().pushScreen(QStringLiteral("Tasks"),
                            storedTaskItem(ui.store(), id, int(ui.services().stage.stageHeight())));
    ui.settle();
    return pushed && ui.isShown(QStringLiteral("Tasks"));
}

// Waits until no note row shows its busy indicator: every thumbnail has been decoded.
inline bool thumbnailsDecoded(UiHarness& ui)
{
    return ui.waitFor([&ui] {
        for (QObject* busy : ui.findAll(QStringLiteral("busyIndicator"))) {
            if (busy->property("running").toBool())
                return false;
        }
        return true;
    });
}

} // namespace orvanta::test::tasks
