// The first sync of 1,000 projects, 20,000 tasks, 50,000 notes and 100 photos to an empty
// local Apache WebDAV server and onto a second device, then one changed task: its time and
// the bytes it sends.

#include "BenchTiming.h"
#include "DavServer.h"

#include "data/Clock.h"
#include "data/RecordStore.h"
#include "sync/SyncEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace orvanta;
using namespace orvanta::sync;

namespace {

// Two SyncEngine objects stand for two devices: they share one account and one server folder and
// differ only in the data directory that optionsFor gives them. fill builds the first device's
// records; then a uploads and b downloads, in that order, because the folder is empty until a has
// run. The same pair then repeats for five single edits made through the first store. Only the
// run() calls are timed. A failed run, a wrong change count or unequal task files at the end makes
// the exit code 1.
SyncEngine::Options optionsFor(const QString& dir, const DavServer& server, const QUrl& folder)
{
    SyncEngine::Options options;
    options.dataDir = dir;
    options.account.server = folder;
    options.account.user = DavServer::User;
    options.account.fingerprint = server.fingerprint();
    options.password = DavServer::Password;
    return options;
}

// Rows are gathered in memory and go to the store in one append per file, while photos are written
// straight into dir, which has to be the directory the store was opened on.
void fill(RecordStore& store, const QString& dir)
{
    // The three kinds of id are offsets from this base in ranges that do not meet: projects 0 to
    // 999, tasks 100000 to 299990, notes 1000000 to 1499990. main builds task ids from the same
    // number, so both places must change together.
    const qint64 base = 1767000000000;
    QStringList projects;
    QStringList tasks;
    QStringList notes;
    for (int p = 0; p < 1000; ++p) {
        projects.append(ProjectRecord{QString::number(base + p),
                                      QStringLiteral("Project %1").arg(p), "1", "1", "3", "2026",
                                      "30", "6", "2027", "0", "false", "5000"}
                            .toRow());
    }
    for (int t = 0; t < 20000; ++t) {
        const QString id = QString::number(base + 100000 + t * 10);
        // Parents are dealt out in turn, so each project gets 20 tasks; task 12340, for example,
        // belongs to project 340 and has the id base + 223400.
        tasks.append(TaskRecord{QString::number(base + t % 1000), id,
                                QStringLiteral("Task number %1").arg(t), "0", id, "0",
                                QString::number(t % 100), QString::number(t % 700)}
                         .toRow());
    }
    for (int n = 0; n < 50000; ++n) {
        const QString id = QString::number(base + 1000000 + n * 10);
        const bool photo = n % 500 == 0;
        // The second field repeats the task loop's id formula. Tasks 0 to 9999 get three notes
        // each and the rest two.
        notes.append(NoteRecord{
            id, QString::number(base + 100000 + (n % 20000) * 10), "txt",
            QStringLiteral("A note of some length, number %1\nwith a second line").arg(n), id, "0",
            photo ? id : QStringLiteral("0")}
                         .toRow());
        // Each photo is two files named after the note's id, 400,004 and 20,004 bytes long, which
        // comes to about 42 MB for the 100 photos.
        if (photo) {
            for (const QString& suffix : {QStringLiteral(".jpg"), QStringLiteral("_Small.jpg")}) {
                QFile f(dir + u'/' + id + suffix);
                f.open(QIODevice::WriteOnly);
                f.write(QByteArray("\xFF\xD8\xFF\xE0", 4) +
                        QByteArray(suffix.startsWith(u'_') ? 20000 : 400000, 'p'));
            }
        }
    }
    store.appendRows(RecordStore::ProjectsFile, projects);
    store.appendRows(RecordStore::TasksFile, tasks);
    store.appendRows(RecordStore::NotesFile, notes);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    DavServer server(DavServer::Kind::Apache);
    if (const QString problem = server.start(); !problem.isEmpty()) {
        std::fprintf(stderr, "bench_sync: %s\n", qPrintable(problem));
        return 1;
    }
    const QUrl folder = server.freshFolder();
    QTemporaryDir first;
    QTemporaryDir second;
    RecordStore store(first.path());
    fill(store, first.path());

    SyncEngine a(optionsFor(first.path(), server, folder));
    SyncEngine b(optionsFor(second.path(), server, folder));
    SyncOutcome up;
    const double upMs = bench::elapsedMs([&] { up = a.run(); });
    SyncOutcome down;
    const double downMs = bench::elapsedMs([&] { down = b.run(); });
    if (!up.ok || !down.ok) {
        std::fprintf(stderr, "bench_sync: %s / %s\n", qPrintable(up.summary()),
                     qPrintable(down.summary()));
        return 1;
    }
    std::printf("first sync up:   %8.0f ms, %lld bytes sent (%s)\n", upMs, qlonglong(up.bytesSent),
                qPrintable(up.summary()));
    std::printf("first sync down: %8.0f ms, %lld bytes received (%s)\n", downMs,
                qlonglong(down.bytesReceived), qPrintable(down.summary()));

    RecordStore storeB(second.path());
    std::vector<double> changeMs;
    std::vector<double> receiveMs;
    qint64 changeBytes = 0;
    for (int i = 0; i < 5; ++i) {
        // The edit itself is not timed. Each round takes another task, 12340 to 12344, and sets
        // its progress to 50 to 54.
        store.ChangeSubTaskVal(QString::number(1767000000000 + 100000 + 12340 * 10 + i * 10),
                               QStringLiteral("Progress"), QString::number(50 + i));
        SyncOutcome change;
        changeMs.push_back(bench::elapsedMs([&] { change = a.run(); }));
        SyncOutcome receive;
        receiveMs.push_back(bench::elapsedMs([&] { receive = b.run(); }));
        // Any count but one means that the run carried nothing or something extra, so its time
        // would not be that of a single change.
        if (!change.ok || !receive.ok || change.changesSent != 1 || receive.changesReceived != 1) {
            std::fprintf(stderr, "bench_sync: %s / %s\n", qPrintable(change.summary()),
                         qPrintable(receive.summary()));
            return 1;
        }
        // Overwritten each round: the bytes reported are those of the last edit, while the times
        // are medians.
        changeBytes = change.bytesSent;
    }
    // The whole text is compared, so the order of the rows counts too.
    const bool same =
        storeB.ReadDataFile(RecordStore::TasksFile) == store.ReadDataFile(RecordStore::TasksFile);
    std::printf("one changed task: send %.0f ms (median of 5), %lld bytes sent; receive %.0f ms; "
                "devices %s\n",
                bench::median(changeMs), qlonglong(changeBytes), bench::median(receiveMs),
                same ? "agree" : "DIFFER");
    // first_sync_s adds both directions; one_change_ms covers sending alone.
    std::printf("result: first_sync_s=%.1f one_change_bytes=%lld one_change_ms=%.0f\n",
                (upMs + downMs) / 1000.0, qlonglong(changeBytes), bench::median(changeMs));
    return same ? 0 : 1;
}
