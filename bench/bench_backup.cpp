// Backup benchmark: a data directory of 1,000 projects, 20,000 tasks, 50,000 notes and 200
// photos of about 3.7 MB (763 MiB in all). Side by side in each round, with the tools a person
// would otherwise use on the same files: one backup (JPEGs stored, text deflated, every file
// hashed for the manifest, the archive synced) against `zip -r -0 -q` of the folder; one
// restore into an empty data directory (check, unpacking, sync, switch) against `unzip -q`
// of the same archive into an empty folder; the restore's check alone against `sha256sum` of
// the data files; and one restore over the data the archive was made of (its safety backup
// included) against the restore into an empty folder. Each figure's minimum and median over the
// rounds, the ratios from the medians. The data is made by a child process, so that making it does
// not count in this process's peak memory. Then, seen from outside as a save of the app would
// see it, how long the data directory's lock is held during one backup, and how long a save
// made while a backup writes the photos takes (and that it is kept, and the archive sound).
// Usage: bench_backup [--rounds N] [WORKDIR] (default: 3 rounds in a temporary folder, removed
// afterwards; a WORKDIR keeps its data for the next run).

#include "BenchTiming.h"

#include "backup/ArchiveCheck.h"
#include "backup/ArchiveWriter.h"
#include "backup/BackupFormat.h"
#include "backup/Folders.h"
#include "backup/Restore.h"
#include "data/RecordStore.h"
#include "data/Records.h"
#include "data/RowText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace orvanta;

namespace {

constexpr int Projects = 1000;
constexpr int Tasks = 20000;
constexpr int Notes = 50000;
constexpr int Photos = 200;
constexpr qsizetype PhotoBytes = 3848704;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// The data directory, written file by file: a photo is made, written and dropped.
int makeData(const QString& dir)
{
    QDir().mkpath(dir);
    const qint64 base = 1700000000000LL;
    QString projects, tasks, notes;
    for (int p = 0; p < Projects; ++p) {
        const ProjectRecord project{QString::number(base + p * 100000),
                                    QStringLiteral("Project %1 with a longer name").arg(p),
                                    "1",
                                    "1",
                                    "3",
                                    "2024",
                                    "30",
                                    "6",
                                    "2025",
                                    "0",
                                    "false",
                                    "25000"};
        projects += project.toRow();
        projects += rowtext::Separator;
    }
    for (int t = 0; t < Tasks; ++t) {
        const qint64 project = base + (t % Projects) * 100000;
        const TaskRecord task{QString::number(project),
                              QString::number(project + 10 + t),
                              QStringLiteral("Task %1: call the supplier about the order").arg(t),
                              "1",
                              QString::number(base + t),
                              "0",
                              QString::number(t % 101),
                              QString::number(t % 977)};
        tasks += task.toRow();
        tasks += rowtext::Separator;
    }
    for (int n = 0; n < Notes; ++n) {
        const qint64 id = base + 50000000 + n;
        const bool photo = n < Photos;
        const NoteRecord note{QString::number(id),
                              QString::number(base + 10 + n % Tasks),
                              "txt",
                              QStringLiteral("Note %1: spoke with the team, next steps agreed;\n"
                                             "prices checked and the plan updated.")
                                  .arg(n),
                              QString::number(id),
                              "0",
                              photo ? QString::number(id) : "0"};
        notes += note.toRow();
        notes += rowtext::Separator;
        if (photo) {
            QByteArray bytes(PhotoBytes + (n % 7) * 4096, Qt::Uninitialized);
            QRandomGenerator random{quint32(n)};
            random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
            bytes[0] = char(0xff);
            bytes[1] = char(0xd8);
            if (!writeFile(QDir(dir).filePath(QString::number(id) + ".jpg"), bytes) ||
                !writeFile(QDir(dir).filePath(QString::number(id) + "_Small.jpg"),
                           bytes.left(40000)))
                return 1;
        }
    }
    const bool ok =
        writeFile(QDir(dir).filePath(RecordStore::ProjectsFile), projects.toUtf8()) &&
        writeFile(QDir(dir).filePath(RecordStore::TasksFile), tasks.toUtf8()) &&
        writeFile(QDir(dir).filePath(RecordStore::NotesFile), notes.toUtf8()) &&
        writeFile(QDir(dir).filePath(RecordStore::SettingsFile),
                  "<row><HideProjects==0><HideJobs==0><BackUp==0></row>") &&
        writeFile(QDir(dir).filePath(RecordStore::FontFile), "<row><fontsize==22></row>");
    return ok ? 0 : 1;
}

qint64 folderBytes(const QString& dir)
{
    qint64 total = 0;
    for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::Files))
        total += info.size();
    return total;
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Reads every file once, so that both archivers start from a warm cache.
void warm(const QString& dir)
{
    for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::Files)) {
        QFile file(info.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly))
            while (!file.read(1 << 20).isEmpty()) {
            }
    }
}

// The time the store's lock of dir was held while work ran, polled every half millisecond
// from an open file of its own, as another writer would take it.
double lockHeldMs(const QString& dir, const std::function<void()>& work)
{
    const int fd = ::open(QFile::encodeName(QDir(dir).filePath(RecordStore::LockFile)).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 held = 0;
    while (!done) {
        const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (!busy)
            ::flock(fd, LOCK_UN);
        const qint64 now = clock.nsecsElapsed();
        if (busy)
            held += now - last;
        last = now;
        ::usleep(500);
    }
    worker.join();
    ::close(fd);
    return held / 1e6;
}

} // namespace

// Runs a tool to its end with its output dropped; false when it fails.
bool runTool(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     process.readAllStandardError().constData());
        return false;
    }
    return true;
}

struct Figure {
    const char* name;
    std::vector<double> ms;
    double min() const { return *std::min_element(ms.begin(), ms.end()); }
    double median() const { return bench::median(ms); }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "--make")
        return makeData(args[2]);
    int rounds = 3;
    if (args.size() > 2 && args[1] == "--rounds") {
        rounds = std::max(1, args[2].toInt());
        args.remove(1, 2);
    }

    QTemporaryDir temporary;
    const QString work = args.size() > 1 ? args[1] : temporary.path();
    const QString data = QDir(work).filePath("data");
    if (!QFile::exists(QDir(data).filePath(RecordStore::NotesFile))) {
        std::printf("making the data in %s ...\n", qPrintable(data));
        if (QProcess::execute(args[0], {"--make", data}) != 0) {
            std::fprintf(stderr, "could not make the data\n");
            return 1;
        }
    }
    std::printf("data: %d projects, %d tasks, %d notes, %d photos of about 3.7 MB; %.1f MiB\n",
                Projects, Tasks, Notes, Photos, folderBytes(data) / 1048576.0);
    QStringList dataFiles = QDir(data).entryList(QDir::Files);
    dataFiles.removeAll(RecordStore::LockFile);

    const QString zipOut = QDir(work).filePath("zip-out.zip");
    const QString unzipped = QDir(work).filePath("unzipped");
    const QString out = QDir(work).filePath("backups");
    const QString restored = QDir(work).filePath("restored");
    backup::BackupRequest request;
    request.dataDir = data;
    request.folderBase = out;
    request.appVersion = "1.0";
    const auto restoreInto = [](const QString& dir, const QString& archive) {
        backup::RestoreRequest restore;
        restore.dataDir = dir;
        restore.archivePath = archive;
        restore.appVersion = "1.0";
        return backup::restoreArchive(restore);
    };

    Figure zip0{"zip -r -0", {}}, backupFig{"backup", {}}, unzip{"unzip -q", {}},
        restoreEmpty{"restore into an empty folder", {}}, sha{"sha256sum", {}}, check{"check", {}},
        restoreOver{"restore over the data", {}};
    backup::RestoreOutcome outcome;
    for (int round = 0; round < rounds; ++round) {
        QFile::remove(zipOut);
        QDir(out).removeRecursively();
        QDir(unzipped).removeRecursively();
        QDir(restored).removeRecursively();
        warm(data);
        bool ok = true;
        zip0.ms.push_back(bench::elapsedMs([&] {
            ok = runTool("zip", {"-r", "-0", "-q", zipOut, "."}, data);
        }));
        backup::BackupOutcome written;
        backupFig.ms.push_back(bench::elapsedMs([&] { written = backup::writeBackup(request); }));
        if (!ok || !written.ok) {
            std::fprintf(stderr, "backup failed: %s\n", qPrintable(written.error));
            return 1;
        }
        QFile::remove(zipOut);

        warm(out);
        QDir().mkpath(unzipped);
        unzip.ms.push_back(bench::elapsedMs([&] {
            ok = runTool("unzip", {"-q", written.path, "-d", unzipped}, work);
        }));
        restoreEmpty.ms.push_back(
            bench::elapsedMs([&] { outcome = restoreInto(restored, written.path); }));
        if (!ok || !outcome.ok) {
            std::fprintf(stderr, "restore failed: %s\n", qPrintable(outcome.message));
            return 1;
        }
        QDir(unzipped).removeRecursively();

        sha.ms.push_back(bench::elapsedMs(
            [&] { ok = runTool("sha256sum", QStringList{"--"} + dataFiles, data); }));
        backup::CheckOutcome checked;
        check.ms.push_back(bench::elapsedMs([&] { checked = backup::checkArchive(written.path); }));
        if (!ok || !checked.ok) {
            std::fprintf(stderr, "check failed: %s\n", qPrintable(checked.message));
            return 1;
        }

        // Over the data the archive was made of, as a person restores this phone's own
        // backup: its safety backup of 763 MiB comes first.
        QDir(restored).removeRecursively();
        restoreOver.ms.push_back(
            bench::elapsedMs([&] { outcome = restoreInto(data, written.path); }));
        if (!outcome.ok) {
            std::fprintf(stderr, "restore over the data failed: %s\n", qPrintable(outcome.message));
            return 1;
        }
        QDir(QDir(data).filePath(backup::AutomaticFolder)).removeRecursively();
        std::printf("round %d: zip -0 %.0f, backup %.0f, unzip %.0f, restore %.0f, sha256sum %.0f, "
                    "check %.0f, restore over %.0f ms\n",
                    round + 1, zip0.ms.back(), backupFig.ms.back(), unzip.ms.back(),
                    restoreEmpty.ms.back(), sha.ms.back(), check.ms.back(), restoreOver.ms.back());
        std::fflush(stdout);
    }
    const double peak = peakMiB();
    for (const Figure* figure :
         {&zip0, &backupFig, &unzip, &restoreEmpty, &sha, &check, &restoreOver})
        std::printf("%-30s min %6.0f ms, median %6.0f ms\n", figure->name, figure->min(),
                    figure->median());
    std::printf("restored: %d projects, %d tasks, %d notes, %d photos\n", outcome.summary.projects,
                outcome.summary.tasks, outcome.summary.notes, outcome.summary.photos);
    const double backupVsZip0 = backupFig.median() / zip0.median();
    const double restoreVsUnzip = restoreEmpty.median() / unzip.median();
    const double checkVsSha = check.median() / sha.median();
    const double overVsEmpty = restoreOver.median() / restoreEmpty.median();
    std::printf("backup ÷ zip -r -0: %.2f (min ÷ min %.2f); restore ÷ unzip -q: %.2f (%.2f); "
                "check ÷ sha256sum: %.2f (%.2f); restore over ÷ into empty: %.2f (%.2f)\n",
                backupVsZip0, backupFig.min() / zip0.min(), restoreVsUnzip,
                restoreEmpty.min() / unzip.min(), checkVsSha, check.min() / sha.min(), overVsEmpty,
                restoreOver.min() / restoreEmpty.min());
    const backup::BackupRequest& probeBase = request;
    const double restoreMs = restoreEmpty.median();

    // The lock as a save sees it during one backup.
    const QString probeOut = QDir(work).filePath("backups-probe");
    QDir(probeOut).removeRecursively();
    backup::BackupRequest probe = probeBase;
    probe.folderBase = probeOut;
    backup::BackupOutcome probed;
    const double heldMs = lockHeldMs(data, [&] { probed = backup::writeBackup(probe); });
    if (!probed.ok) {
        std::fprintf(stderr, "backup failed: %s\n", qPrintable(probed.error));
        return 1;
    }

    // A save made once the backup is a third through (among the photos): its time, whether it
    // was kept, and whether the archive is still sound.
    QDir(probeOut).removeRecursively();
    std::atomic<bool> third{false};
    backup::BackupRequest during = probe;
    during.progress = [&](double done) {
        if (done >= 0.33)
            third = true;
    };
    // The same kind of save with no backup running, to compare.
    const QString taskId = QString::number(1700000000000LL + 10);
    RecordStore store(data);
    const double aloneMs =
        bench::elapsedMs([&] { store.ChangeSubTaskVal(taskId, "Progress", "33"); });
    backup::BackupOutcome beside;
    std::thread worker([&] { beside = backup::writeBackup(during); });
    while (!third && !beside.ok && beside.error.isEmpty())
        ::usleep(200);
    bool saved = false;
    const double saveMs =
        bench::elapsedMs([&] { saved = store.ChangeSubTaskVal(taskId, "Progress", "55"); });
    worker.join();
    bool kept = false;
    for (const TaskRecord& task : RecordStore(data).tasks())
        kept = kept || (task.Task_ID == taskId && task.Progress == "55");
    const backup::CheckOutcome sound =
        beside.ok ? backup::checkArchive(beside.path) : backup::CheckOutcome{};
    if (!beside.ok || !sound.ok || !saved || !kept) {
        std::fprintf(stderr, "backup with a save beside it: %s %s; save %s, kept %s\n",
                     qPrintable(beside.error), qPrintable(sound.message), saved ? "ok" : "failed",
                     kept ? "yes" : "no");
        return 1;
    }
    store.ChangeSubTaskVal(taskId, "Progress", "0");
    QDir(probeOut).removeRecursively();

    std::printf("peak memory of this process: %.1f MiB\n", peak);
    std::printf("lock held during a backup: %.0f ms; a save made during one: %.0f ms, kept, "
                "archive sound (the same save alone: %.0f ms)\n",
                heldMs, saveMs, aloneMs);
    QDir(out).removeRecursively();
    QDir(restored).removeRecursively();
    std::printf("result: backup_vs_zip0=%.2f restore_vs_unzip=%.2f check_vs_sha256sum=%.2f "
                "restore_over_vs_empty=%.2f peak_mib=%.1f restore_ms=%.0f lock_held_ms=%.0f "
                "save_during_backup_ms=%.0f\n",
                backupVsZip0, restoreVsUnzip, checkVsSha, overVsEmpty, peak, restoreMs, heldMs,
                saveMs);
    return 0;
}
