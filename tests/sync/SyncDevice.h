/*
 * Simulates one device that edits its own records and syncs them with a test server. The
 * constructor points a sync engine at the device's temporary directory and at a folder on the
 * server; the add methods write records and photos through the store, sync() runs the engine, and
 * contents() gives a snapshot to compare between devices. Store, engine and ids share one manual
 * clock, which newId() and sync() move forward.
 */
#pragma once

#include "DavServer.h"

#include "data/Clock.h"
#include "data/Deletions.h"
#include "data/RecordStore.h"
#include "sync/SyncEngine.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <memory>

// One device of the sync tests: a data directory, its store and its sync engine, pointed at
// a test server.
struct SyncDevice {
    // The order of these members matters: store is built from dir.path() and the address of clock,
    // so both must stand above it. Destruction runs the other way, engine first and the directory
    // last.
    QTemporaryDir dir;
    orvanta::Clock clock{1767000000000};
    orvanta::RecordStore store{dir.path(), &clock};
    std::unique_ptr<orvanta::sync::SyncEngine> engine;

    SyncDevice(const DavServer& server, const QUrl& folder)
    {
        orvanta::sync::SyncEngine::Options options;
        options.dataDir = dir.path();
        options.account.server = folder;
        options.account.user = DavServer::User;
        // Empty until DavServer::start() has made the certificate, so the server must be started
        // before a device is built.
        options.account.fingerprint = server.fingerprint();
        options.password = DavServer::Password;
        options.clock = &clock;
        // With these low limits, a test against a server that is paused or stalls fails over
        // quickly.
        options.timeoutMs = 3000;
        options.attempts = 2;
        options.backoffMs = 100;
        engine = std::make_unique<orvanta::sync::SyncEngine>(options);
    }

    orvanta::sync::SyncOutcome sync()
    {
        // Moves the time on first, so a run happens later than the edits made before it.
        clock.advance(1000);
        return engine->run();
    }

    QByteArray file(const QString& name) const
    {
        QFile f(store.pathOf(name));
        // A file that cannot be opened reads as empty, so contents() shows a missing data file and
        // an empty one alike.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The three data files and every photo, by name: what must be the same on every device.
    QMap<QString, QByteArray> contents() const
    {
        QMap<QString, QByteArray> all;
        for (const QString& name :
             {orvanta::RecordStore::ProjectsFile, orvanta::RecordStore::TasksFile,
              orvanta::RecordStore::NotesFile})
            all.insert(name, file(name));
        // The pattern also matches the "_Small.jpg" files. Only photos on disk get an entry, so a
        // photo missing on one device makes the maps differ.
        for (const QString& name :
             QDir(dir.path()).entryList({QStringLiteral("*.jpg")}, QDir::Files))
            all.insert(name, file(name));
        return all;
    }

    QString newId()
    {
        // An id is the clock's time in milliseconds; without this step, two records added in a row
        // could get the same one.
        clock.advance(7);
        return QString::number(clock.nowMs());
    }

    // An open project from March 2026 to June 2027.
    static orvanta::ProjectRecord project(const QString& id, const QString& name)
    {
        // The values are matched to fields by position, as text, so a change in the order of
        // ProjectRecord's fields must be followed here. The dates stand as day, month, year: 1, 3,
        // 2026 and 30, 6, 2027.
        return orvanta::ProjectRecord{id,
                                      name,
                                      QStringLiteral("1"),
                                      QStringLiteral("1"),
                                      QStringLiteral("3"),
                                      QStringLiteral("2026"),
                                      QStringLiteral("30"),
                                      QStringLiteral("6"),
                                      QStringLiteral("2027"),
                                      QStringLiteral("0"),
                                      QStringLiteral("false"),
                                      QStringLiteral("1000")};
    }

    QString addProject(const QString& name)
    {
        const QString id = newId();
        store.appendProject(project(id, name));
        return id;
    }

    QString addTask(const QString& project, const QString& name)
    {
        const QString id = newId();
        const QString now = QString::number(clock.nowMs());
        store.appendTasks(
            {orvanta::TaskRecord{project, id, name, QStringLiteral("0"), now, QStringLiteral("0"),
                                 QStringLiteral("0"), QStringLiteral("0")}});
        return id;
    }

    // The bytes of the photo file name that addNote writes: only this file has them.
    static QByteArray photoBytes(const QString& name)
    {
        // The file name in the middle makes the content differ from file to file: "5.jpg" gives 4
        // + 5 + 2 = 11 bytes.
        return QByteArray("\xFF\xD8\xFF\xE0", 4) + name.toUtf8() + QByteArray("\xFF\xD9", 2);
    }

    // A note; with a photo, its two files hold bytes only this note has.
    QString addNote(const QString& task, const QString& text, bool photo)
    {
        const QString id = newId();
        if (photo) {
            // Both files are written before the note is appended, so the record does not refer to
            // a photo that is not there yet. Id 42 gives 42.jpg and 42_Small.jpg; without a photo
            // the note's last field is "0".
            for (const QString& suffix : {QStringLiteral(".jpg"), QStringLiteral("_Small.jpg")}) {
                QFile f(store.pathOf(id + suffix));
                f.open(QIODevice::WriteOnly);
                f.write(photoBytes(id + suffix));
            }
        }
        store.appendNote(orvanta::NoteRecord{id, task, QStringLiteral("txt"), text, id,
                                             QStringLiteral("0"),
                                             photo ? id : QStringLiteral("0")});
        return id;
    }
};
