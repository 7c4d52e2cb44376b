// Generates 1,000 projects, 20,000 tasks and 50,000 notes in a temporary folder and times the
// row scan, the one-pass project totals and a task change against plain file work; then reads
// broken preference files of 1 MB and 2 MB (many lines "<row>", one "</row>" at the end) to
// show that their scan grows with the size, not with its square; then appends one note to a
// notes file of 100 MB and to one of 1 KB, which must cost about the same.

#include "BenchTiming.h"
#include "data/Clock.h"
#include "data/RecordStore.h"
#include "data/RowText.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace orvanta;
using namespace orvanta::bench;

namespace {

constexpr int Projects = 1000;
constexpr int Tasks = 20000;
constexpr int Notes = 50000;
constexpr qint64 Base = 1700000000000;

// Median times in milliseconds of a and b, run by turns so that a change of machine load
// falls on both.
std::pair<double, double> medianPairMs(int runs, const std::function<void()>& a,
                                       const std::function<void()>& b)
{
    std::vector<double> ta;
    std::vector<double> tb;
    for (int i = 0; i < runs; ++i) {
        ta.push_back(elapsedMs(a));
        tb.push_back(elapsedMs(b));
    }
    return {median(ta), median(tb)};
}

QByteArray readPlain(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QString separated(const QStringList& rows)
{
    QString text;
    for (const QString& row : rows) {
        text += row;
        text += rowtext::Separator;
    }
    return text;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    Clock clock(Base);
    RecordStore store(dir.path(), &clock);

    QStringList projectRows;
    QStringList projectIds;
    for (int p = 0; p < Projects; ++p) {
        const QString id = QString::number(Base + qint64(p) * 1000);
        projectIds.append(id);
        projectRows.append(ProjectRecord{id, QStringLiteral("Project %1").arg(p), "1", "3", "4",
                                         "2024", "28", "2", "2026", "0", "false", "50000"}
                               .toRow());
    }
    QStringList taskRows;
    QStringList taskIds;
    for (int t = 0; t < Tasks; ++t) {
        const QString id = QString::number(Base + 5000000 + qint64(t) * 10);
        taskIds.append(id);
        // Tasks are created in batches of up to four per project, at different times.
        const QString project = projectIds[(t / 4) % Projects];
        taskRows.append(TaskRecord{project, id, QStringLiteral("Task number %1").arg(t),
                                   QString::number(t % 2), id, t % 7 == 0 ? id : "0",
                                   QString::number(t % 101), QString::number(t % 997)}
                            .toRow());
    }
    QStringList noteRows;
    for (int n = 0; n < Notes; ++n) {
        const QString id = QString::number(Base + 9000000 + qint64(n));
        noteRows.append(NoteRecord{id, taskIds[n % Tasks], "txt",
                                   QStringLiteral("Note %1 on the task\nsecond line").arg(n), id,
                                   "0", n % 5 == 0 ? id : "0"}
                            .toRow());
    }
    if (!store.rewriteFile(RecordStore::ProjectsFile, separated(projectRows)) ||
        !store.rewriteFile(RecordStore::TasksFile, separated(taskRows)) ||
        !store.rewriteFile(RecordStore::NotesFile, separated(noteRows)))
        qFatal("cannot generate: %s", qPrintable(store.lastError()));

    const QString tasksPath = store.pathOf(RecordStore::TasksFile);
    const int runs = 41;

    const auto plainReadOnce = [&] {
        const QString text = QString::fromUtf8(readPlain(tasksPath));
        sink = sink + text.size();
    };
    const auto readAndScanOnce = [&] {
        const QString text = store.ReadDataFile(RecordStore::TasksFile);
        sink = sink + rowtext::scanRows(text).size();
    };
    const auto onePassOnce = [&] { sink = sink + store.allProjectTotals().size(); };
    const auto [plainRead, readAndScan] = medianPairMs(runs, plainReadOnce, readAndScanOnce);
    const auto [scanForTotals, onePass] = medianPairMs(runs, readAndScanOnce, onePassOnce);

    // The per-project way, which must give exactly the one-pass results.
    const QHash<QString, ProjectTotals> all = store.allProjectTotals();
    bool same = true;
    const double perProject = elapsedMs([&] {
        for (const QString& id : std::as_const(projectIds)) {
            const auto [count, progress] = store.GetAllProgressVal(id);
            const qint64 expenses = store.GetAllExpensesVal(id);
            same = same && all.value(id) == ProjectTotals{count, progress, expenses};
        }
    });
    if (!same)
        qFatal("one-pass totals differ from the per-project operations");

    // A change rewrites the file; the first one drops the separators, so time from then on.
    const QString changed = taskIds[Tasks / 2];
    if (!store.ChangeSubTaskVal(changed, "Expenses", "1"))
        qFatal("%s", qPrintable(store.lastError()));
    int value = 0;
    const QString copyPath = tasksPath + ".copy";
    const auto changeOnce = [&] {
        clock.advance(1);
        if (!store.ChangeSubTaskVal(changed, "Expenses", QString::number(++value)))
            qFatal("%s", qPrintable(store.lastError()));
    };
    const auto plainReadWriteOnce = [&] { writePlain(copyPath, readPlain(tasksPath)); };
    const auto plainReadWriteSyncOnce = [&] {
        QFile f(copyPath);
        const QByteArray bytes = readPlain(tasksPath);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("cannot write");
        f.flush();
        ::fsync(f.handle());
    };
    // Not by turns here: the unsynced plain writes would leave dirty pages that the change's
    // own sync then has to flush as well. Each phase starts with everything on disk.
    const auto medianMs = [&](const std::function<void()>& f) {
        ::sync();
        std::vector<double> times;
        for (int i = 0; i < runs; ++i)
            times.push_back(elapsedMs(f));
        return median(times);
    };
    const double change = medianMs(changeOnce);
    const double plainReadWrite = medianMs(plainReadWriteOnce);
    const double plainReadWriteSync = medianMs(plainReadWriteSyncOnce);
    QFile::remove(copyPath);

    const double r1 = readAndScan / plainRead;
    const double r2 = onePass / scanForTotals;
    const double r3 = change / plainReadWrite;
    std::printf("files: %d projects, %d tasks (%lld bytes), %d notes (%lld bytes)\n", Projects,
                Tasks, qint64(QFile(tasksPath).size()), Notes,
                qint64(QFile(store.pathOf(RecordStore::NotesFile)).size()));
    std::printf("plain read + UTF-8 decode of the tasks file:   %8.3f ms\n", plainRead);
    std::printf("ReadDataFile + row scan of the tasks file:     %8.3f ms\n", readAndScan);
    std::printf("one-pass totals of all projects:               %8.3f ms (scan %.3f ms)\n", onePass,
                scanForTotals);
    std::printf("per project (GetAllProgressVal + GetAllExpensesVal, %d projects): %.1f ms"
                " (%.0f x the one-pass way)\n",
                Projects, perProject, perProject / onePass);
    std::printf("ChangeSubTaskVal of one task (synced, renamed): %8.3f ms\n", change);
    std::printf("plain read + write of the same file:           %8.3f ms\n", plainReadWrite);
    std::printf("plain read + write + fsync (for context):      %8.3f ms; change / this %.2f\n",
                plainReadWriteSync, change / plainReadWriteSync);

    // Broken preference files: the scan must stay linear in their size.
    auto brokenSettingsMs = [&](int megabytes) {
        const QByteArray line("<row>\n");
        QByteArray content = line.repeated(megabytes * 1024 * 1024 / line.size());
        content += "</row>";
        QFile f(store.pathOf(RecordStore::SettingsFile));
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            std::abort();
        f.close();
        std::vector<double> times;
        for (int i = 0; i < 7; ++i)
            times.push_back(
                elapsedMs([&] { sink = sink + store.AppGetSettings("HideJobs").size(); }));
        return median(times);
    };
    const double settings1 = brokenSettingsMs(1);
    const double settings2 = brokenSettingsMs(2);
    const double r4 = settings2 / settings1;
    std::printf("broken Settings.dat of 1 MB: %8.3f ms, of 2 MB: %8.3f ms (ratio %.2f; 2 is "
                "linear, 4 quadratic)\n",
                settings1, settings2, r4);
    // One note appended to a notes file of 100 MB and to one of 1 KB, by turns.
    QTemporaryDir bigDir;
    QTemporaryDir smallDir;
    if (!bigDir.isValid() || !smallDir.isValid())
        qFatal("no temporary folder");
    RecordStore big(bigDir.path(), &clock);
    RecordStore small(smallDir.path(), &clock);
    {
        const QByteArray block = separated(noteRows).toUtf8();
        QFile f(big.pathOf(RecordStore::NotesFile));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the big notes file");
        while (f.size() < 100LL * 1024 * 1024) {
            if (f.write(block) != block.size())
                qFatal("cannot write the big notes file");
        }
        writePlain(small.pathOf(RecordStore::NotesFile), separated(noteRows.mid(0, 4)).toUtf8());
    }
    const qint64 bigSize = QFile(big.pathOf(RecordStore::NotesFile)).size();
    const qint64 smallSize = QFile(small.pathOf(RecordStore::NotesFile)).size();
    ::sync();
    int appended = 0;
    const auto appendTo = [&](RecordStore& target) {
        const QString id = QString::number(Base + 20000000 + ++appended);
        if (!target.appendNote(NoteRecord{id, taskIds[0], "txt",
                                          QStringLiteral("One more note\nwith two lines"), id, "0",
                                          "0"}))
            qFatal("%s", qPrintable(target.lastError()));
    };
    const auto [appendBig, appendSmall] = medianPairMs(
        runs, [&] { appendTo(big); }, [&] { appendTo(small); });
    const double r5 = appendBig / appendSmall;
    std::printf("appendNote to a notes file of %lld bytes: %8.3f ms, of %lld bytes: %8.3f ms "
                "(ratio %.2f)\n",
                bigSize, appendBig, smallSize, appendSmall, r5);

    std::printf("result: scan_vs_read=%.2f totals_vs_scan=%.2f change_vs_rewrite=%.2f "
                "broken_prefs_ms=%.2f broken_prefs_2x_ratio=%.2f append_big_vs_small=%.2f\n",
                r1, r2, r3, settings1, r4, r5);
    return 0;
}
