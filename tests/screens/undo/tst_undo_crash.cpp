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
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

using namespace orvanta;

namespace {

constexpr int MinimumKills = 120;
// Kills that must land between a deletion and its undo, and ones that must leave the sample.
constexpr int NeededEach = MinimumKills / 20;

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

    test::KillDelays delays(20261224, 40000);
    qint64 next = 0;
    int kills = 0;
    test::KillCount leftDeleted{NeededEach};
    test::KillCount leftRestored{NeededEach};
    // The kills must land between the deletions and their undos, and outside them, or the
    // test shows nothing: the loop goes on until enough of each did.
    while (kills < MinimumKills || !leftDeleted.enough() || !leftRestored.enough()) {
        test::KilledRun run;
        test::runAndKill(QStringLiteral(UNDO_WRITER), dir, next, delays.next(), &run);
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
        bool needed = false;
        if (now == sample) {
            needed = leftRestored.add();
        } else {
            QVERIFY2(now == deleted[step % 3],
                     qPrintable(QStringLiteral("after a kill in step %1 the files are neither "
                                               "the sample nor the sample without its item: %2")
                                    .arg(step)
                                    .arg(QStringList(now.keys()).join(u' '))));
            needed = leftDeleted.add();
            QVERIFY(resetTo(dir, sample));
        }
        delays.landed(needed || (leftDeleted.enough() && leftRestored.enough()));
        next = step + 1;
    }
    qInfo("%d kills: %d left the item deleted, %d restored or never deleted, %lld steps, "
          "delays below %u us",
          kills, leftDeleted.count, leftRestored.count, next, delays.bound());
}

QTEST_GUILESS_MAIN(UndoCrashTest)
#include "tst_undo_crash.moc"
