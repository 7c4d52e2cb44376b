// Kills a process that deletes items of a sample and undoes the deletions at random moments,
// runs the start's recovery after each kill, and checks that the data directory is then
// exactly the sample (deleted and restored, or never deleted) or exactly the sample without
// the item of the step that was cut (deleted): every data and photo file byte for byte, never
// half an item, never a photo without its note, and the trash gone.

#include "DataSnapshot.h"
#include "KilledWriter.h"
#include "UndoScript.h"

#include "data/Recovery.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

using namespace orvanta;

namespace {

constexpr int MinimumKills = 120;
constexpr qint64 TimeBudgetMs = 60000;

// Every visible file of the directory by its name there, with its bytes.
QMap<QString, QByteArray> filesOf(const QString& dir)
{
    QMap<QString, QByteArray> files;
    const QMap<QString, QByteArray> all = test::snapshot(dir);
    for (auto it = all.begin(); it != all.end(); ++it)
        files.insert(QDir(dir).relativeFilePath(it.key()), it.value());
    return files;
}

// Empties the directory and lays the sample into it.
bool resetTo(const QString& dir, const QMap<QString, QByteArray>& files)
{
    QDir(dir).removeRecursively();
    if (!QDir().mkpath(dir))
        return false;
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile file(dir + u'/' + it.key());
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

} // namespace

class UndoCrashTest : public QObject {
    Q_OBJECT
private slots:
    void killedUndoLeavesTheItemDeletedOrRestored();
};

void UndoCrashTest::killedUndoLeavesTheItemDeletedOrRestored()
{
    const Clock clock(projectdata::Now);
    QTemporaryDir sampleDir;
    QVERIFY(sampleDir.isValid());
    RecordStore sampleStore(sampleDir.path(), &clock);
    QVERIFY(undoscript::writeSample(sampleStore));
    const QMap<QString, QByteArray> sample = filesOf(sampleDir.path());

    // What each item's deletion leaves, its trash emptied.
    QMap<QString, QByteArray> deleted[3];
    for (int k = 0; k < 3; ++k) {
        QVERIFY(resetTo(sampleDir.path(), sample));
        QString error;
        QVERIFY2(undoscript::deleteKept(sampleStore, k, &error), qPrintable(error));
        Trash(sampleStore).discard();
        deleted[k] = filesOf(sampleDir.path());
        QVERIFY(deleted[k] != sample);
    }

    QTemporaryDir real;
    QVERIFY(real.isValid());
    const QString dir = real.path() + QStringLiteral("/data");
    QVERIFY(resetTo(dir, sample));
    RecordStore store(dir, &clock);

    QRandomGenerator random(20261224);
    QElapsedTimer timer;
    timer.start();
    qint64 next = 0;
    int kills = 0;
    int leftDeleted = 0;
    int leftRestored = 0;
    while (kills < MinimumKills && timer.elapsed() < TimeBudgetMs) {
        test::KilledRun run;
        test::runAndKill(QStringLiteral(UNDO_WRITER), dir, next, random.bounded(40000), &run);
        if (QTest::currentTestFailed())
            return;
        ++kills;
        const qint64 step = std::max<qint64>(run.started, next);

        recoverAtStart(store);
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY2(!QFileInfo::exists(store.pathOf(Trash::Folder)),
                 qPrintable(QStringLiteral("trash left after a kill in step %1").arg(step)));
        QVERIFY(!QFileInfo::exists(store.pathOf(RecordStore::DeletionJournal)));
        const QMap<QString, QByteArray> now = filesOf(dir);
        if (now == sample) {
            ++leftRestored;
        } else {
            QVERIFY2(now == deleted[step % 3],
                     qPrintable(QStringLiteral("after a kill in step %1 the files are neither "
                                               "the sample nor the sample without its item: %2")
                                    .arg(step)
                                    .arg(QStringList(now.keys()).join(u' '))));
            ++leftDeleted;
            QVERIFY(resetTo(dir, sample));
        }
        next = step + 1;
    }
    qInfo("%d kills in %lld ms: %d left the item deleted, %d restored or never deleted, "
          "%lld steps",
          kills, timer.elapsed(), leftDeleted, leftRestored, next);
    QVERIFY2(kills >= MinimumKills, "time budget ran out before enough kills");
    // The kills must land between the deletions and their undos, or the test shows nothing.
    QVERIFY(leftDeleted > kills / 20);
    QVERIFY(leftRestored > kills / 20);
}

QTEST_GUILESS_MAIN(UndoCrashTest)
#include "tst_undo_crash.moc"
