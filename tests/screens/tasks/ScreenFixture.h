#pragma once

// An application over a temporary data directory whose stack knows the task area's screens,
// with a fixed clock; a screen's logic is attached to it as the stack would build it.

#include "Orvanta.h"
#include "data/Clock.h"
#include "data/RecordStore.h"
#include "data/Records.h"
#include "platform/testing/FakePhotoPicker.h"
#include "platform/testing/FakePlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace orvanta::test {

// 2024-03-05 10:00 in Berlin.
inline constexpr qint64 Now = 1709629200000;

struct ScreenFixture {
    QTemporaryDir dir;
    Clock clock{Now};
    std::unique_ptr<RecordStore> store;
    FakeAdClient ads{false};
    FakeSystemLinks links;
    FakeScreenMetrics metrics{320, {720, 1280}};
    FakePhotoPicker picker;
    std::unique_ptr<Orvanta> app;
    std::unique_ptr<QSignalSpy> messages;

    explicit ScreenFixture(bool withNoteScreen = false)
    {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        QDir(dir.path()).mkpath(QStringLiteral("screens/views"));
        QDir(dir.path()).mkpath(QStringLiteral("screens/Windows"));
        QStringList files{"views/OrvantaHomeView.qml", "Windows/Projects.qml", "Windows/Tasks.qml",
                          "Windows/NewTask.qml"};
        if (withNoteScreen)
            files << QStringLiteral("Windows/NoteView.qml");
        for (const QString& file : files) {
            QFile f(dir.filePath(QStringLiteral("screens/") + file));
            if (!f.open(QIODevice::WriteOnly))
                qFatal("cannot lay out the screens");
        }
        store = std::make_unique<RecordStore>(dir.filePath(QStringLiteral("data")), &clock);
        ShellParts parts;
        parts.store = store.get();
        parts.clock = &clock;
        parts.ads = &ads;
        parts.links = &links;
        parts.metrics = &metrics;
        parts.photoPicker = &picker;
        parts.screensRoot = dir.filePath(QStringLiteral("screens"));
        parts.animations = false;
        app = std::make_unique<Orvanta>(parts);
        app->setStageWidth(720);
        app->setStageHeight(1280);
        app->start();
        messages = std::make_unique<QSignalSpy>(app.get(), &Orvanta::msgBoxRequested);
    }

    QString path(const QString& file) const { return store->pathOf(file); }
    QByteArray bytes(const QString& file) const
    {
        QFile f(path(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString& file) const { return QFileInfo::exists(path(file)); }
    void write(const QString& file, const QByteArray& content) const
    {
        QFile f(path(file));
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(file));
    }
    // A data file that exists but cannot be read: a folder in its place.
    void makeUnreadable(const QString& file) const { QDir(store->dataDir()).mkpath(file); }
    QString lastMessage() const
    {
        return messages->isEmpty() ? QString() : messages->last().at(0).toString();
    }

    // Pushes the screen as the stack does and attaches its logic.
    template <typename Logic>
    std::unique_ptr<Logic> open(const QString& kind, const QVariantMap& data)
    {
        if (!app->pushScreen(kind, data))
            qFatal("cannot push %s", qPrintable(kind));
        auto logic = std::make_unique<Logic>();
        logic->setApp(app.get());
        return logic;
    }
};

inline ProjectRecord projectRecord(const QString& id, const QString& budget)
{
    return {id,
            QStringLiteral("Garden"),
            QStringLiteral("1"),
            QStringLiteral("1"),
            QStringLiteral("3"),
            QStringLiteral("2024"),
            QStringLiteral("30"),
            QStringLiteral("6"),
            QStringLiteral("2024"),
            QStringLiteral("0"),
            QStringLiteral("false"),
            budget};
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
    return {id, task, QStringLiteral("txt"), text, id, QStringLiteral("0"), attachment};
}

inline QVariantMap itemOf(const TaskRecord& t)
{
    QVariantMap map;
    for (QStringView name : TaskRecord::fieldNames())
        map.insert(name.toString(), t.field(name));
    map.insert(QStringLiteral("AppHeight"), 1280);
    return map;
}

inline QVariantMap itemOf(const ProjectRecord& p)
{
    QVariantMap map;
    for (QStringView name : ProjectRecord::fieldNames())
        map.insert(name.toString(), p.field(name));
    return map;
}

} // namespace orvanta::test
