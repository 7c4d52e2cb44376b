#pragma once

// An application without a window over a temporary data directory, with a fixed clock and
// the screens that the project screen pushes, so that a test drives the screen's logic alone.

#include "ProjectData.h"

#include "Orvanta.h"
#include "platform/testing/FakePlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace projectdata {

struct ScreenFixture {
    QTemporaryDir dir;
    orvanta::Clock clock{Now};
    orvanta::RecordStore store{dir.filePath(QStringLiteral("data")), &clock};
    orvanta::FakeAdClient ads{false};
    orvanta::FakeSystemLinks links;
    orvanta::FakeScreenMetrics metrics{160, {405, 720}};
    std::unique_ptr<orvanta::Orvanta> app;
    // Every message box asked for, and the stack's kinds at that moment.
    QStringList messages;
    QList<QStringList> stackAtMessage;

    ScreenFixture()
    {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        QDir(dir.path()).mkpath(QStringLiteral("screens/views"));
        QDir(dir.path()).mkpath(QStringLiteral("screens/Windows"));
        for (const char* file :
             {"views/OrvantaHomeView.qml", "Windows/Projects.qml", "Windows/Tasks.qml",
              "Windows/NewTask.qml", "Windows/EditProject.qml"}) {
            QFile f(dir.filePath(QStringLiteral("screens/") + QLatin1String(file)));
            if (!f.open(QIODevice::WriteOnly))
                qFatal("cannot lay out the screens");
        }
        orvanta::ShellParts parts;
        parts.store = &store;
        parts.clock = &clock;
        parts.ads = &ads;
        parts.links = &links;
        parts.metrics = &metrics;
        parts.animations = false;
        parts.screensRoot = dir.filePath(QStringLiteral("screens"));
        app = std::make_unique<orvanta::Orvanta>(parts);
        app->setStageWidth(405);
        app->setStageHeight(720);
        QObject::connect(app.get(), &orvanta::Orvanta::msgBoxRequested, app.get(),
                         [this](const QString& text) {
                             messages << text;
                             stackAtMessage << app->stackKinds();
                         });
        app->start();
    }

    QString path(const QString& name) const { return store.pathOf(name); }
    QByteArray bytes(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A directory where the file should be: it can be neither read nor replaced.
    bool blockFile(const QString& name)
    {
        QFile::remove(path(name));
        return QDir().mkpath(path(name) + QStringLiteral("/inside"));
    }
};

} // namespace projectdata
