// Kills a writer process at random moments and checks after each kill and the start's
// recovery that every file scans cleanly and holds exactly its content before or after the
// interrupted step; after a kill inside the append of a single row, its content before and
// what is left of the row's bytes without its start.

#include "CrashScript.h"
#include "KilledWriter.h"

#include "data/Recovery.h"
#include "data/RowText.h"
#include "data/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

using namespace orvanta;
using Snapshot = QMap<QString, QByteArray>;

namespace {

// CI's short run; scripts/crash-soak N asks for N kills through ORVANTA_CRASH_KILLS.
int minimumKills()
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("ORVANTA_CRASH_KILLS", &ok);
    return ok && asked > 0 ? asked : 200;
}

// The folder's files but the temporary ones and the notes of appends under way, which are
// counted.
Snapshot snapshot(const QString& dir, int* temporaries = nullptr, int* appendNotes = nullptr)
{
    Snapshot files;
    int temps = 0;
    int notes = 0;
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (safefile::isTemporaryName(name)) {
            ++temps;
            continue;
        }
        if (name.endsWith(QLatin1String(".append-pending"))) {
            ++notes;
            continue;
        }
        QFile f(QDir(dir).filePath(name));
        if (f.open(QIODevice::ReadOnly))
            files.insert(name, f.readAll());
    }
    if (temporaries)
        *temporaries = temps;
    if (appendNotes)
        *appendNotes = notes;
    return files;
}

void restore(const QString& dir, const Snapshot& files)
{
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(QDir(dir).filePath(name));
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile f(QDir(dir).filePath(it.key()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(it.value()), it.value().size());
    }
}

// Every row start begins a whole row and every row reads back all its fields.
QString scanProblem(const QString& name, const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const qsizetype starts = text.count(rowtext::RowStart);
    const qsizetype ends = text.count(rowtext::RowEnd);
    const qsizetype rows = rowtext::scanRows(text).size();
    if (starts != rows || ends != rows)
        return QStringLiteral("%1: %2 starts, %3 ends, %4 rows")
            .arg(name)
            .arg(starts)
            .arg(ends)
            .arg(rows);
    return {};
}

QString describeDifference(const Snapshot& actual, const Snapshot& before, const Snapshot& after)
{
    QStringList parts;
    QStringList names = actual.keys() + before.keys() + after.keys();
    names.removeDuplicates();
    for (const QString& name : std::as_const(names)) {
        const bool sameBefore = actual.value(name) == before.value(name) &&
                                actual.contains(name) == before.contains(name);
        const bool sameAfter = actual.value(name) == after.value(name) &&
                               actual.contains(name) == after.contains(name);
        if (!sameBefore && !sameAfter)
            parts.append(QStringLiteral("%1 (%2 bytes; before %3, after %4)")
                             .arg(name)
                             .arg(actual.value(name).size())
                             .arg(before.value(name).size())
                             .arg(after.value(name).size()));
    }
    return parts.join(u", ");
}

// The file that a kill inside an append left with a part of its new rows, every other file
// being as before the step; empty when the folder is not in that state.
QString tornAppend(const Snapshot& actual, const Snapshot& before, const Snapshot& after)
{
    QString torn;
    QStringList names = actual.keys() + before.keys();
    names.removeDuplicates();
    for (const QString& name : std::as_const(names)) {
        const QByteArray now = actual.value(name);
        if (now == before.value(name) && actual.contains(name) == before.contains(name))
            continue;
        const QByteArray whole = after.value(name);
        if (!torn.isEmpty() || !actual.contains(name) || !now.startsWith(before.value(name)) ||
            !whole.startsWith(now) || now.size() >= whole.size())
            return {};
        torn = name;
    }
    return torn;
}

} // namespace

class CrashTest : public QObject {
    Q_OBJECT

private slots:
    void killedWriterLeavesOldOrNewContent();
};

void CrashTest::killedWriterLeavesOldOrNewContent()
{
    QTemporaryDir real;
    QTemporaryDir shadow;
    QVERIFY(real.isValid() && shadow.isValid());
    Clock shadowClock;
    RecordStore shadowStore(shadow.path(), &shadowClock);
    RecordStore realStore(real.path());

    test::KillDelays delays(20240611, 20000);
    qint64 current = 0; // both folders hold the state after this step
    int kills = 0;
    int midStep = 0;
    int leftovers = 0;
    int tornAppends = 0;
    int pendingNotes = 0;
    const int wanted = minimumKills();

    // Past the minimum the loop goes on until kills have landed where the test needs them:
    // inside writes (a quarter of the minimum), inside rewrites, which leave their temporary
    // files, and inside appends, or the repair is never tried. On a loaded machine that may
    // take more kills; they are counted, never timed.
    const auto shortOf = [&] {
        return std::max(0, wanted / 4 - midStep) + (leftovers > 0 ? 0 : 1) +
               (tornAppends + pendingNotes > 0 ? 0 : 1);
    };
    while (kills < wanted || shortOf() > 0) {
        const int shortBefore = shortOf();
        test::KilledRun run;
        test::runAndKill(QStringLiteral(CRASH_WRITER), real.path(), current + 1, delays.next(),
                         &run);
        if (QTest::currentTestFailed())
            return;
        const qint64 started = run.started;
        const qint64 done = run.done;
        QVERIFY(started > current);

        // Replay in the shadow folder up to the last finished step, then the cut one.
        for (qint64 step = current + 1; step <= done; ++step)
            QVERIFY2(crashscript::runStep(shadowStore, shadowClock, step),
                     qPrintable(shadowStore.lastError()));
        const Snapshot before = snapshot(shadow.path());
        Snapshot after = before;
        const bool cut = started > done;
        if (cut) {
            QVERIFY(crashscript::runStep(shadowStore, shadowClock, started));
            after = snapshot(shadow.path());
        }

        // What the start's recovery is for: a kill inside a rewrite leaves its temporary
        // file, one inside an append a part of its rows and, for several rows, the note of
        // the length before them.
        int temporaries = 0;
        int notes = 0;
        snapshot(real.path(), &temporaries, &notes);
        leftovers += temporaries;
        pendingNotes += notes;
        recoverAtStart(realStore);
        QThreadPool::globalInstance()->waitForDone();
        const Snapshot recovered = snapshot(real.path(), &temporaries, &notes);
        QCOMPARE(temporaries, 0);
        QCOMPARE(notes, 0);
        for (auto it = recovered.begin(); it != recovered.end(); ++it) {
            const QString problem = scanProblem(it.key(), it.value());
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        QString torn;
        if (recovered == after) {
            current = cut ? started : done;
        } else if (recovered == before) {
            current = done;
            restore(shadow.path(), before);
        } else if (cut && !(torn = tornAppend(recovered, before, after)).isEmpty()) {
            // A single row cut inside its write: what is left of its bytes holds no row
            // start, so the file's rows are those before the step.
            const QByteArray rest = recovered.value(torn).mid(before.value(torn).size());
            QVERIFY2(!rest.contains("<row>"), rest.constData());
            current = done;
            ++tornAppends;
            restore(shadow.path(), recovered);
        } else {
            QFAIL(qPrintable(QStringLiteral("after a kill in step %1 and the start: %2")
                                 .arg(started)
                                 .arg(describeDifference(recovered, before, after))));
        }

        ++kills;
        if (cut)
            ++midStep;
        delays.landed(shortOf() < shortBefore || shortBefore == 0);
    }

    qInfo("%d kills, %d inside a step, %d temporary files left behind, %d torn appends, %d "
          "appends of several rows undone, %lld steps",
          kills, midStep, leftovers, tornAppends, pendingNotes, current);
}

QTEST_GUILESS_MAIN(CrashTest)
#include "tst_crash.moc"
