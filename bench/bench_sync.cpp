// Sync at the size of a heavy user's plans: 1,000 projects, 20,000 tasks, 50,000 notes and 40
// photos of 12 MP, against a local Apache WebDAV server, side by side with rclone copying the
// same files to the same server (where rclone is installed).
//
// first sync: device A sends everything to an empty folder, device B then receives it; each
// runs in a process of its own, whose time and peak memory are taken (rclone: "rclone copy"
// up into a folder of its own and down into an empty directory).
// one change: one task edited on A, then a sync of A (the engine kept, as the app keeps it),
// beside "rclone sync" of the same files after the same edit; the peak of such a sync in a
// fresh process (the command line's --sync-now) is taken too.
// no change: a sync of A with nothing changed.
// big batches: a fresh device receives three batches of about 60 MB each (its peak memory).
//
// --scale N multiplies the records (N = 10: 10,000 projects, 200,000 tasks, 500,000 notes; the
// photos stay 40). BENCH_SYNC_WRAP, when set, is put before each sync in a process of its own
// (for instance "heaptrack" or "valgrind --tool=massif"), to see what holds its memory.

#include "BenchTiming.h"
#include "DavServer.h"

#include "data/Clock.h"
#include "data/RecordStore.h"
#include "data/Records.h"
#include "data/RowText.h"
#include "sync/SyncEngine.h"
#include "sync/WebDavClient.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

extern char** environ;

using namespace orvanta;
using namespace orvanta::sync;

namespace {

constexpr qint64 Base = 1767000000000;
constexpr int Photos = 40;

SyncEngine::Options optionsFor(const QString& dir, const QUrl& folder, const QString& fingerprint)
{
    SyncEngine::Options options;
    options.dataDir = dir;
    options.account.server = folder;
    options.account.user = DavServer::User;
    options.account.fingerprint = fingerprint;
    options.password = DavServer::Password;
    return options;
}

// A JPEG with a comment that makes its bytes its own.
QByteArray distinct(const QByteArray& jpeg, int n)
{
    const QByteArray text = QByteArrayLiteral("photo ") + QByteArray::number(n);
    QByteArray comment("\xFF\xFE", 2);
    comment.append(char((text.size() + 2) >> 8));
    comment.append(char((text.size() + 2) & 0xFF));
    comment.append(text);
    return jpeg.first(2) + comment + jpeg.sliced(2);
}

QByteArray encode(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// A 12 MP photo (4000 x 3000) with grain, as a phone's camera writes them, and its small copy.
std::pair<QByteArray, QByteArray> makePhoto()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(random.bounded(24u));
            line[x] = qRgb((x / 16 + grain) & 0xFF, (y / 12 + grain) & 0xFF,
                           ((x + y) / 28 + grain) & 0xFF);
        }
    }
    return {encode(image, 88), encode(image.scaled(400, 300), 85)};
}

int scale = 1;

void fill(RecordStore& store, const QString& dir, qint64* photoBytes)
{
    QStringList projects;
    QStringList tasks;
    QStringList notes;
    const int projectCount = 1000 * scale;
    const int taskCount = 20000 * scale;
    const int noteCount = 50000 * scale;
    for (int p = 0; p < projectCount; ++p) {
        projects.append(ProjectRecord{QString::number(Base + p),
                                      QStringLiteral("Project %1").arg(p), "1", "1", "3", "2026",
                                      "30", "6", "2027", "0", "false", "5000"}
                            .toRow());
    }
    for (int t = 0; t < taskCount; ++t) {
        const QString id = QString::number(Base + 10000000 + qint64(t) * 10);
        tasks.append(TaskRecord{QString::number(Base + t % projectCount), id,
                                QStringLiteral("Task number %1").arg(t), "0", id, "0",
                                QString::number(t % 100), QString::number(t % 700)}
                         .toRow());
    }
    const auto [large, small] = makePhoto();
    *photoBytes = 0;
    for (int n = 0; n < noteCount; ++n) {
        const QString id = QString::number(Base + 100000000 + qint64(n) * 10);
        const bool photo = n % (noteCount / Photos) == 0;
        notes.append(NoteRecord{
            id, QString::number(Base + 10000000 + qint64(n % taskCount) * 10), "txt",
            QStringLiteral("A note of some length, number %1\nwith a second line").arg(n), id, "0",
            photo ? id : QStringLiteral("0")}
                         .toRow());
        if (photo) {
            for (const auto& [suffix, bytes] : {std::pair(QStringLiteral(".jpg"), large),
                                                std::pair(QStringLiteral("_Small.jpg"), small)}) {
                QFile f(dir + u'/' + id + suffix);
                f.open(QIODevice::WriteOnly);
                const QByteArray own = distinct(bytes, n);
                f.write(own);
                *photoBytes += own.size();
            }
        }
    }
    store.appendRows(RecordStore::ProjectsFile, projects);
    store.appendRows(RecordStore::TasksFile, tasks);
    store.appendRows(RecordStore::NotesFile, notes);
}

QString taskId(int t)
{
    return QString::number(Base + 10000000 + qint64(t) * 10);
}

struct Spawned {
    bool ok = false;
    double ms = 0;
    double peakMib = 0;
};

// The high-water mark of a process's resident memory (VmHWM, MiB); 0 once it is gone.
double residentPeakOf(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Runs a program to its end: its time and its peak resident memory. The peak is read from the
// process's own VmHWM while it runs: its rusage would not do, as Linux carries the high-water
// mark of the process that spawned it over the exec (this one holds the data set).
Spawned spawn(const QStringList& arguments, bool quiet = true)
{
    std::vector<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    Spawned result;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return result;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    double peak = 0;
    for (;;) {
        // Read before the check, so that the last reading is of the process's last moments.
        peak = std::max(peak, residentPeakOf(pid));
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || done < 0)
            break;
        usleep(2000);
    }
    result.ms = double(timer.nsecsElapsed()) / 1e6;
    result.peakMib = peak;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

// One sync in this process, for the parent to measure.
int syncOnce(const QStringList& arguments)
{
    SyncEngine engine(optionsFor(arguments.at(2), QUrl(arguments.at(3)), arguments.at(4)));
    const SyncOutcome outcome = engine.run();
    std::printf("%s\n", qPrintable(outcome.summary()));
    std::fflush(stdout);
    return outcome.ok ? 0 : 1;
}

// rclone's WebDAV remote "bench:" for the folder, through its environment.
bool setUpRclone(const QUrl& folder, const QString& configDir)
{
    QProcess obscure;
    obscure.start(QStringLiteral("rclone"), {QStringLiteral("obscure"), DavServer::Password});
    if (!obscure.waitForFinished(30000) || obscure.exitCode() != 0)
        return false;
    qputenv("RCLONE_CONFIG", (configDir + QStringLiteral("/rclone.conf")).toLocal8Bit());
    qputenv("RCLONE_CONFIG_BENCH_TYPE", "webdav");
    qputenv("RCLONE_CONFIG_BENCH_URL", folder.toString().toUtf8());
    qputenv("RCLONE_CONFIG_BENCH_VENDOR", "other");
    qputenv("RCLONE_CONFIG_BENCH_USER", DavServer::User.toUtf8());
    qputenv("RCLONE_CONFIG_BENCH_PASS", obscure.readAllStandardOutput().trimmed());
    return true;
}

QStringList rclone(const QString& verb, const QString& from, const QString& to)
{
    // The files the app syncs: the three data files and the photos. The server's certificate
    // is made by the test server, so it is not checked (the app checks its fingerprint).
    return {QStringLiteral("rclone"),
            verb,
            from,
            to,
            QStringLiteral("--no-check-certificate"),
            QStringLiteral("--retries"),
            QStringLiteral("1"),
            QStringLiteral("--include"),
            RecordStore::ProjectsFile,
            QStringLiteral("--include"),
            RecordStore::TasksFile,
            QStringLiteral("--include"),
            RecordStore::NotesFile,
            QStringLiteral("--include"),
            QStringLiteral("*.jpg")};
}

// Three big batches from the server (a hostile or simply busy one): three other devices,
// each with one batch of about 60 MB of task edits, received by a fresh device in a process
// of its own; its peak memory beside rclone copying the same three files down.
struct BigBatches {
    bool ok = false;
    Spawned sync;
    Spawned rcloneDown;
    double mib = 0;
};

Change changeOf(RecordKind kind, const QString& id, const QString& row, const Stamp& stamp)
{
    Change change;
    change.kind = kind;
    change.id = id;
    change.stamp = stamp;
    QList<std::pair<QStringView, QStringView>> fields;
    splitRow(row, &fields);
    for (const auto& [name, value] : fields)
        change.fields.append({int(fieldsOf(kind).indexOf(name)), rowtext::decodeValue(value)});
    return change;
}

BigBatches bigBatches(DavServer& server, const QString& self, bool haveRclone)
{
    BigBatches result;
    const QUrl folder = server.freshFolder();
    // Written here, then put on the server as a device puts its batches.
    QTemporaryDir local;
    WebDavClient::Options davOptions;
    davOptions.base = folder;
    davOptions.user = DavServer::User;
    davOptions.password = DavServer::Password;
    davOptions.acceptedFingerprint = server.fingerprint();
    davOptions.timeoutMs = 120000;
    WebDavClient dav(davOptions);
    const QString project = QString::number(Base + 1);
    const QString padding(150, u'x');
    qint64 written = 0;
    for (int b = 0; b < 3; ++b) {
        const QString device = QString(16, QChar(u'a' + b));
        QFile file(local.filePath(device));
        if (!file.open(QIODevice::ReadWrite))
            return result;
        file.write("<row><Format==2><Device==" + device.toLatin1() +
                   "><Batch==1><Snapshot==0><Covers==></row>\n");
        qint64 count = 0;
        QString rows;
        rows += [&] {
            QString row;
            appendChangeRow(row,
                            changeOf(RecordKind::Project, project,
                                     ProjectRecord{project, QStringLiteral("Busy"),
                                                   QStringLiteral("1"), QStringLiteral("1"),
                                                   QStringLiteral("3"), QStringLiteral("2026"),
                                                   QStringLiteral("30"), QStringLiteral("6"),
                                                   QStringLiteral("2027"), QStringLiteral("0"),
                                                   QStringLiteral("false"), QStringLiteral("1000")}
                                         .toRow(),
                                     Stamp{Base, 0, device}));
            return row;
        }();
        ++count;
        while (file.size() + rows.size() < 60LL * 1024 * 1024) {
            // The same hundred tasks edited again and again: what is held is the batch, not
            // the records.
            const QString task = QString::number(Base + 100 + count % 100);
            appendChangeRow(
                rows,
                changeOf(RecordKind::Task, task,
                         TaskRecord{project, task, QStringLiteral("Task %1 ").arg(count) + padding,
                                    QStringLiteral("0"), task, QStringLiteral("0"),
                                    QStringLiteral("0"), QStringLiteral("0")}
                             .toRow(),
                         Stamp{Base + count, 0, device}));
            ++count;
            if (rows.size() > (1 << 20)) {
                file.write(rows.toUtf8());
                rows.clear();
            }
        }
        rows += QStringLiteral("<row><End==%1></row>\n").arg(count);
        file.write(rows.toUtf8());
        written += file.size();
        file.seek(0);
        const QString path = QStringLiteral("Orvanta/devices/") + device + u'/';
        if (!dav.makeFolder(path).ok() ||
            !dav.putFrom(path + QStringLiteral("00000001.txt"), &file).ok())
            return result;
    }
    result.mib = double(written) / (1024.0 * 1024.0);
    QTemporaryDir receiver;
    result.sync = spawn({self, QStringLiteral("--sync-once"), receiver.path(), folder.toString(),
                         server.fingerprint()},
                        false);
    if (haveRclone) {
        QTemporaryDir down;
        qputenv("RCLONE_CONFIG_BIG_TYPE", "webdav");
        qputenv("RCLONE_CONFIG_BIG_URL", folder.toString().toUtf8());
        qputenv("RCLONE_CONFIG_BIG_VENDOR", "other");
        qputenv("RCLONE_CONFIG_BIG_USER", DavServer::User.toUtf8());
        qputenv("RCLONE_CONFIG_BIG_PASS", qgetenv("RCLONE_CONFIG_BENCH_PASS"));
        result.rcloneDown = spawn({QStringLiteral("rclone"), QStringLiteral("copy"),
                                   QStringLiteral("big:Orvanta/devices"), down.path(),
                                   QStringLiteral("--no-check-certificate"),
                                   QStringLiteral("--retries"), QStringLiteral("1")});
    }
    result.ok = result.sync.ok;
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 5 && arguments.at(1) == u"--sync-once")
        return syncOnce(arguments);

    if (const qsizetype at = arguments.indexOf(QStringLiteral("--scale"));
        at > 0 && at + 1 < arguments.size())
        scale = std::max(1, arguments.at(at + 1).toInt());
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    DavServer server(DavServer::Kind::Apache);
    if (const QString problem = server.start(); !problem.isEmpty()) {
        std::fprintf(stderr, "bench_sync: %s\n", qPrintable(problem));
        return 1;
    }
    const QString self = QCoreApplication::applicationFilePath();
    if (arguments.contains(QStringLiteral("--big-batches"))) {
        // Only the three big batches (and rclone beside them, when installed).
        QTemporaryDir config;
        const QUrl reference = server.freshFolder();
        const bool withRclone =
            !QStandardPaths::findExecutable(QStringLiteral("rclone")).isEmpty() &&
            setUpRclone(reference, config.path());
        const BigBatches big = bigBatches(server, self, withRclone);
        std::printf("three big batches received: %.0f MiB on the server, %.0f ms, peak %.1f MiB%s; "
                    "rclone copy of them down: %.0f ms, peak %.1f MiB\n",
                    big.mib, big.sync.ms, big.sync.peakMib, big.ok ? "" : " (FAILED)",
                    big.rcloneDown.ms, big.rcloneDown.peakMib);
        std::printf("result: big_batches_peak_mib=%.0f big_batches_vs_rclone_peak=%.2f\n",
                    big.sync.peakMib,
                    big.rcloneDown.peakMib > 0 ? big.sync.peakMib / big.rcloneDown.peakMib : 0.0);
        return big.ok ? 0 : 1;
    }
    const QUrl folder = server.freshFolder();
    QTemporaryDir first;
    QTemporaryDir second;
    QTemporaryDir rcloneDown;
    QTemporaryDir rcloneConfig;
    RecordStore store(first.path());
    qint64 photoBytes = 0;
    fill(store, first.path(), &photoBytes);
    std::printf("data: %d projects, %d tasks, %d notes, %d photos (%.0f MiB)\n", 1000 * scale,
                20000 * scale, 50000 * scale, Photos, double(photoBytes) / (1024.0 * 1024.0));

    QStringList wrap;
    if (const QString tool = qEnvironmentVariable("BENCH_SYNC_WRAP"); !tool.isEmpty())
        wrap = tool.split(u' ', Qt::SkipEmptyParts);
    auto syncIn = [&](const QString& dir) {
        return spawn(wrap + QStringList{self, QStringLiteral("--sync-once"), dir, folder.toString(),
                                        server.fingerprint()},
                     wrap.isEmpty());
    };
    const Spawned up = syncIn(first.path());
    const Spawned down = syncIn(second.path());
    if (!up.ok || !down.ok) {
        std::fprintf(stderr, "bench_sync: the first sync failed\n");
        return 1;
    }
    std::printf("first sync up:   %8.0f ms, peak %6.1f MiB\n", up.ms, up.peakMib);
    std::printf("first sync down: %8.0f ms, peak %6.1f MiB\n", down.ms, down.peakMib);
    const bool haveRclone = !QStandardPaths::findExecutable(QStringLiteral("rclone")).isEmpty() &&
                            setUpRclone(folder, rcloneConfig.path());
    Spawned rcloneUp;
    Spawned rcloneDownRun;
    if (haveRclone) {
        rcloneUp =
            spawn(rclone(QStringLiteral("copy"), first.path(), QStringLiteral("bench:rclone")));
        rcloneDownRun = spawn(
            rclone(QStringLiteral("copy"), QStringLiteral("bench:rclone"), rcloneDown.path()));
        std::printf("rclone copy up:   %7.0f ms, peak %6.1f MiB%s\n", rcloneUp.ms, rcloneUp.peakMib,
                    rcloneUp.ok ? "" : " (FAILED)");
        std::printf("rclone copy down: %7.0f ms, peak %6.1f MiB%s\n", rcloneDownRun.ms,
                    rcloneDownRun.peakMib, rcloneDownRun.ok ? "" : " (FAILED)");
    }

    SyncEngine a(optionsFor(first.path(), folder, server.fingerprint()));
    SyncEngine b(optionsFor(second.path(), folder, server.fingerprint()));
    if (const SyncOutcome warm = a.run(); !warm.ok) {
        std::fprintf(stderr, "bench_sync: %s\n", qPrintable(warm.summary()));
        return 1;
    }
    std::vector<double> changeMs;
    std::vector<double> rcloneSyncMs;
    std::vector<double> noChangeMs;
    qint64 changeBytes = 0;
    for (int i = 0; i < 5; ++i) {
        const QString task = taskId(12340 + i);
        store.ChangeSubTaskVal(task, QStringLiteral("Progress"), QString::number(50 + i));
        SyncOutcome change;
        changeMs.push_back(bench::elapsedMs([&] { change = a.run(); }));
        if (!change.ok || change.changesSent != 1) {
            std::fprintf(stderr, "bench_sync: %s\n", qPrintable(change.summary()));
            return 1;
        }
        changeBytes = change.bytesSent;
        if (haveRclone)
            rcloneSyncMs.push_back(
                spawn(rclone(QStringLiteral("sync"), first.path(), QStringLiteral("bench:rclone")))
                    .ms);
        SyncOutcome none;
        noChangeMs.push_back(bench::elapsedMs([&] { none = a.run(); }));
        if (!none.ok || none.changesSent != 0) {
            std::fprintf(stderr, "bench_sync: %s\n", qPrintable(none.summary()));
            return 1;
        }
    }
    // One change in a fresh process: what --sync-now holds.
    store.ChangeSubTaskVal(taskId(777), QStringLiteral("Progress"), QStringLiteral("77"));
    const Spawned freshChange = syncIn(first.path());
    const SyncOutcome received = b.run();
    const bool same =
        received.ok && RecordStore(second.path()).ReadDataFile(RecordStore::TasksFile) ==
                           store.ReadDataFile(RecordStore::TasksFile);

    const double oneChange = bench::median(changeMs);
    const double noChange = bench::median(noChangeMs);
    std::printf("one changed task: %.0f ms (median of 5), %lld bytes sent; in a fresh process "
                "%.0f ms, peak %.1f MiB; devices %s\n",
                oneChange, qlonglong(changeBytes), freshChange.ms, freshChange.peakMib,
                same ? "agree" : "DIFFER");
    std::printf("nothing changed:  %.0f ms (median of 5)\n", noChange);
    const BigBatches big = bigBatches(server, self, haveRclone);
    std::printf("three big batches received: %.0f MiB on the server, %.0f ms, peak %.1f MiB%s",
                big.mib, big.sync.ms, big.sync.peakMib, big.ok ? "" : " (FAILED)");
    if (haveRclone)
        std::printf("; rclone copy of them down: %.0f ms, peak %.1f MiB", big.rcloneDown.ms,
                    big.rcloneDown.peakMib);
    std::printf("\n");
    QString result = QStringLiteral("result: one_change_ms=%1 no_change_ms=%2 first_sync_s=%3 "
                                    "first_peak_mib=%4 one_change_peak_mib=%5")
                         .arg(oneChange, 0, 'f', 0)
                         .arg(noChange, 0, 'f', 0)
                         .arg((up.ms + down.ms) / 1000.0, 0, 'f', 1)
                         .arg(std::max(up.peakMib, down.peakMib), 0, 'f', 0)
                         .arg(freshChange.peakMib, 0, 'f', 0);
    result += QStringLiteral(" big_batches_peak_mib=%1").arg(big.sync.peakMib, 0, 'f', 0);
    if (haveRclone) {
        const double rcloneSync = bench::median(rcloneSyncMs);
        std::printf("rclone sync after one change: %.0f ms (median of 5)\n", rcloneSync);
        result += QStringLiteral(" one_change_vs_rclone=%1 first_vs_rclone=%2")
                      .arg(oneChange / rcloneSync, 0, 'f', 2)
                      .arg((up.ms + down.ms) / (rcloneUp.ms + rcloneDownRun.ms), 0, 'f', 2);
    }
    std::printf("%s\n", qPrintable(result));
    return same && big.ok ? 0 : 1;
}
