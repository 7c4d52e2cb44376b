#pragma once

// An application over a temporary data directory, without a window, for the home screen's
// logic: the screens "Projects", "NewProject", "Settings" and "OurApps" exist, the clock is
// fixed, the screen is a phone's.

#include "Orvanta.h"
#include "data/Clock.h"
#include "data/RecordStore.h"
#include "platform/testing/FakePlatform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace orvanta::test {

// Local time (the tests run under TZ=Europe/Berlin).
inline qint64 localMs(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second)).toMSecsSinceEpoch();
}

// "Now" in these tests: Tuesday 10 March 2026, 14:30:15, before the change to summer time.
inline const qint64 FixedNow = localMs(2026, 3, 10, 14, 30, 15);

inline ProjectRecord project(const QString& id, const QString& name, const QString& start,
                             const QString& end, const QString& done = QStringLiteral("0"),
                             const QString& unlimited = QStringLiteral("false"),
                             const QString& budget = QStringLiteral("0"),
                             const QString& category = QStringLiteral("1"))
{
    const QStringList s = start.split(QLatin1Char('/'));
    const QStringList e = end.split(QLatin1Char('/'));
    return {id,         name,       category,   s.value(0), s.value(1), s.value(2),
            e.value(0), e.value(1), e.value(2), done,       unlimited,  budget};
}

inline TaskRecord task(const QString& projectId, const QString& id, const QString& progress,
                       const QString& expenses, const QString& done = QStringLiteral("0"))
{
    return {projectId,
            id,
            QStringLiteral("Task ") + id,
            QStringLiteral("0"),
            QStringLiteral("0"),
            done,
            progress,
            expenses};
}

struct HomeFixture {
    QTemporaryDir dir;
    Clock clock{FixedNow};
    std::unique_ptr<RecordStore> store;
    FakeAdClient ads{false};
    FakeSystemLinks links;
    FakeScreenMetrics metrics{320, {720, 1280}};
    std::unique_ptr<Orvanta> app;

    HomeFixture()
    {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        QDir(dir.path()).mkpath(QStringLiteral("screens/views"));
        QDir(dir.path()).mkpath(QStringLiteral("screens/Windows"));
        for (const char* file :
             {"views/OrvantaHomeView.qml", "Windows/Projects.qml", "Windows/NewProject.qml",
              "Windows/Settings.qml", "Windows/OurApps.qml"}) {
            QFile f(dir.filePath(QStringLiteral("screens/") + QLatin1String(file)));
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
        parts.animations = false;
        parts.screensRoot = dir.filePath(QStringLiteral("screens"));
        app = std::make_unique<Orvanta>(parts);
        app->setStageWidth(720);
        app->setStageHeight(1280);
        app->start();
    }

    QString dataPath(const QString& fileName) const { return store->pathOf(fileName); }
};

} // namespace orvanta::test
