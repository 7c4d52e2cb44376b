// Kills a process that restores two backups in turn at random moments, then starts as the app
// does (finishing or dropping a cut switch) and checks the data directory: it holds exactly
// the set before the cut step or exactly the set of the archive it restored, byte for byte,
// and nothing else is left behind (no staging folder, journal or temporary file).

#include "BackupFixture.h"
#include "KilledWriter.h"

#include "backup/ArchiveWriter.h"
#include "backup/Restore.h"
#include "data/Clock.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test::backupfixture;

namespace {

// How a set differs from another: the names missing, extra or changed.
QString differences(const QMap<QString, QByteArray>& now, const QMap<QString, QByteArray>& want)
{
    QStringList out;
    for (auto it = want.begin(); it != want.end(); ++it) {
        if (!now.contains(it.key()))
            out << "-" + it.key();
        else if (now.value(it.key()) != it.value())
            out << "~" + it.key();
    }
    for (auto it = now.begin(); it != now.end(); ++it) {
        if (!want.contains(it.key()))
            out << "+" + it.key();
    }
    return out.join(' ');
}

constexpr int MinimumKills = 100;

// Fills a fresh directory with tag's set and writes its archive to archive.
bool makeArchive(const QString& root, const QString& tag, int projects, int photos,
                 const QString& archive, QMap<QString, QByteArray>* set)
{
    const QString dir = QDir(root).filePath(tag);
    QDir().mkpath(dir);
    RecordStore store(dir);
    if (!fill(store, tag, projects, photos, 30000))
        return false;
    *set = setOf(dir);
    const Clock clock(1714564800000LL);
    backup::BackupRequest request;
    request.dataDir = dir;
    request.folderBase = QDir(root).filePath(tag + "-out");
    request.clock = &clock;
    const backup::BackupOutcome outcome = backup::writeBackup(request);
    return outcome.ok && QFile::rename(outcome.path, archive);
}

} // namespace

class RestoreCrashTest : public QObject {
    Q_OBJECT
private slots:
    void killedRestoreLeavesTheOldSetOrTheNew();
};

void RestoreCrashTest::killedRestoreLeavesTheOldSetOrTheNew()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QMap<QString, QByteArray> setA;
    QMap<QString, QByteArray> setB;
    // Sets that differ in size and in names, so that a mixture shows.
    QVERIFY(makeArchive(root.path(), "a", 4, 5, root.filePath("A.zip"), &setA));
    QVERIFY(makeArchive(root.path(), "b", 2, 3, root.filePath("B.zip"), &setB));
    const QString data = root.filePath("data");
    QVERIFY(QDir().mkpath(data));
    for (auto it = setA.begin(); it != setA.end(); ++it)
        QVERIFY(writeFile(QDir(data).filePath(it.key()), it.value()));

    test::KillDelays delays(20241224, 400000, 16000000);
    qint64 next = 1;
    QMap<QString, QByteArray> current = setA;
    int kills = 0;
    // The kills must cut restores, some of them in the switch, and restores must finish
    // too, or the test shows nothing: the loop goes on until enough of each happened.
    test::KillCount cutSteps{MinimumKills / 2};
    test::KillCount cutInSwitch{1};
    test::KillCount finishedSteps{3};
    int cutEndedNew = 0;
    const auto enough = [&] {
        return cutSteps.enough() && cutInSwitch.enough() && finishedSteps.enough();
    };
    while (kills < MinimumKills || !enough()) {
        test::KilledRun run;
        test::runAndKill(QStringLiteral(RESTORE_WRITER), data, next, delays.next(), &run);
        if (QTest::currentTestFailed())
            return;
        ++kills;
        const qint64 started = run.started;
        QVERIFY(started >= next);
        const bool cut = started > run.done;
        const auto setOfStep = [&](qint64 step) { return step % 2 == 1 ? setB : setA; };
        const QMap<QString, QByteArray> target = setOfStep(started);
        bool needed = false;
        // Steps finished within this run restored their archives.
        if (started > next)
            current = setOfStep(started - 1);
        for (qint64 step = next; step < started; ++step)
            needed = finishedSteps.add() || needed;
        if (cut && QFile::exists(QDir(data).filePath(backup::JournalFile)))
            needed = cutInSwitch.add() || needed;

        // The next start.
        QString error;
        QVERIFY2(backup::finishInterruptedRestore(data, &error), qPrintable(error));
        RecordStore(data).removeLeftoverTemporaries();

        const QMap<QString, QByteArray> now = setOf(data);
        if (cut) {
            needed = cutSteps.add() || needed;
            QVERIFY2(now == current || now == target,
                     qPrintable(QStringLiteral("after a kill in step %1 the set is a mixture: "
                                               "against the old %2; against the new %3")
                                    .arg(started)
                                    .arg(differences(now, current), differences(now, target))));
            if (now == target && target != current)
                ++cutEndedNew;
        } else {
            QVERIFY(now == target);
            needed = finishedSteps.add() || needed;
        }
        const QStringList left = leftovers(data);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
        QVERIFY(QDir(QDir(data).filePath(backup::AutomaticFolder)).entryList(QDir::Files).size() <=
                backup::AutomaticKept);
        current = now;
        next = cut ? started : started + 1;
        delays.landed(needed || enough());
    }
    qInfo("%d kills: %d cut a restore, %d of them in the switch, %d cut ones finished with "
          "the new set; %d restores finished, %lld steps, delays below %u us",
          kills, cutSteps.count, cutInSwitch.count, cutEndedNew, finishedSteps.count, next - 1,
          delays.bound());
    QVERIFY(next > 3);
}

QTEST_GUILESS_MAIN(RestoreCrashTest)
#include "tst_restore_crash.moc"
