// Backup benchmark: a data directory of 1,000 projects, 20,000 tasks, 50,000 notes and 200
// photos of about 2 MB each. Times one backup (the app's archive: JPEGs stored, text
// deflated, every file hashed for the manifest) against Debian's `zip -r -q` of the same
// files in the same run, and one restore of the archive into an empty data directory (its
// check, the unpacking with the check again, the switch). The data is made by a child
// process, so that making it does not count in this process's peak memory. Then, seen from
// outside as a save of the app would see it, how long the data directory's lock is held during
// one backup, and how long a save made while a backup writes the photos takes (and that it is
// kept, and the archive sound).
// Usage: bench_backup [WORKDIR] (default: a temporary folder, removed afterwards).

#include "BenchTiming.h"

#include "backup/ArchiveCheck.h"
#include "backup/ArchiveWriter.h"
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

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>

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
constexpr qsizetype PhotoBytes = 2 * 1024 * 1024;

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

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "--make")
        return makeData(args[2]);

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
    std::printf("data: %d projects, %d tasks, %d notes, %d photos of about 2 MB; %.1f MiB\n",
                Projects, Tasks, Notes, Photos, folderBytes(data) / 1048576.0);
    warm(data);

    const QString zipOut = QDir(work).filePath("zip-out.zip");
    QFile::remove(zipOut);
    QProcess zip;
    zip.setWorkingDirectory(data);
    const double zipMs = bench::elapsedMs([&] {
        zip.start("zip", {"-r", "-q", zipOut, "."});
        zip.waitForFinished(-1);
    });
    if (zip.exitCode() != 0) {
        std::fprintf(stderr, "zip failed: %s\n", zip.readAllStandardError().constData());
        return 1;
    }

    const QString out = QDir(work).filePath("backups");
    QDir(out).removeRecursively();
    backup::BackupRequest request;
    request.dataDir = data;
    request.folderBase = out;
    request.appVersion = "1.0";
    backup::BackupOutcome written;
    const double backupMs = bench::elapsedMs([&] { written = backup::writeBackup(request); });
    if (!written.ok) {
        std::fprintf(stderr, "backup failed: %s\n", qPrintable(written.error));
        return 1;
    }

    const QString restored = QDir(work).filePath("restored");
    QDir(restored).removeRecursively();
    backup::RestoreOutcome outcome;
    const double restoreMs = bench::elapsedMs([&] {
        backup::RestoreRequest restore;
        restore.dataDir = restored;
        restore.archivePath = written.path;
        restore.appVersion = "1.0";
        outcome = backup::restoreArchive(restore);
    });
    if (!outcome.ok) {
        std::fprintf(stderr, "restore failed: %s\n", qPrintable(outcome.message));
        return 1;
    }
    const double peak = peakMiB();

    // The lock as a save sees it during one backup.
    const QString probeOut = QDir(work).filePath("backups-probe");
    QDir(probeOut).removeRecursively();
    backup::BackupRequest probe = request;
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

    std::printf("zip -r -q: %.0f ms, %.1f MiB\n", zipMs, QFileInfo(zipOut).size() / 1048576.0);
    std::printf("backup:    %.0f ms, %.1f MiB (%s)\n", backupMs,
                QFileInfo(written.path).size() / 1048576.0, qPrintable(written.fileName));
    std::printf("restore:   %.0f ms (%d projects, %d tasks, %d notes, %d photos)\n", restoreMs,
                outcome.summary.projects, outcome.summary.tasks, outcome.summary.notes,
                outcome.summary.photos);
    std::printf("peak memory of this process: %.1f MiB\n", peak);
    std::printf("lock held during a backup: %.0f ms; a save made during one: %.0f ms, kept, "
                "archive sound (the same save alone: %.0f ms)\n",
                heldMs, saveMs, aloneMs);
    QFile::remove(zipOut);
    QDir(out).removeRecursively();
    QDir(restored).removeRecursively();
    std::printf("result: backup_vs_zip=%.2f peak_mib=%.1f restore_ms=%.0f lock_held_ms=%.0f "
                "save_during_backup_ms=%.0f\n",
                backupMs / zipMs, peak, restoreMs, heldMs, saveMs);
    return 0;
}
