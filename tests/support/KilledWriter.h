#pragma once

// The crash tests' kill: a writer process (see StepWriter.h) runs from a step on, is killed
// after a delay, and its report says which step it began last and which it finished last.
// A crash loop counts the kills that landed where it needs them and stops when it has enough
// of each kind: it never looks at the clock, so it holds on a slow or busy machine too, and
// only the test's own time limit catches a writer that hangs.

#include <QByteArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QTest>
#include <QThread>

namespace orvanta::test {

struct KilledRun {
    QByteArray out;
    qint64 started = 0; // the last step begun; 0: none
    qint64 done = 0;    // the last step finished; the step before the first when none
};

// Fails the current test when the writer does not start, says nothing, or reports a failed
// step; the caller checks QTest::currentTestFailed().
inline void runAndKill(const QString& program, const QString& dataDir, qint64 first,
                       unsigned long delayUs, KilledRun* run)
{
    QProcess writer;
    writer.setProcessChannelMode(QProcess::SeparateChannels);
    writer.start(program, {dataDir, QString::number(first)});
    // Generous: on a busy machine a process may take long to start; a hang is caught by the
    // test's time limit long before these run out.
    QVERIFY2(writer.waitForStarted(300000), qPrintable(writer.errorString()));
    QVERIFY(writer.waitForReadyRead(300000));
    QThread::usleep(delayUs);
    writer.kill();
    QVERIFY(writer.waitForFinished(300000));
    run->out = writer.readAllStandardOutput();
    QVERIFY2(!run->out.contains("\nF ") && !run->out.startsWith("F "),
             run->out.right(300).constData());

    run->started = 0;
    run->done = first - 1;
    for (const QByteArray& line : run->out.split('\n')) {
        if (line.startsWith("S "))
            run->started = line.mid(2).toLongLong();
        else if (line.startsWith("D "))
            run->done = line.mid(2).toLongLong();
    }
}

// The delays of a crash loop's kills: random below a bound. Where the machine is slower than
// the loop's first bound assumes, every kill lands early in its step and the later parts of
// the step are never cut: each time `patience` kills in a row brought the loop nothing it
// still needs, the bound doubles (up to maxUs), so the kills reach further in. What the
// kills found, not the time they took, decides when the loop has seen enough.
class KillDelays {
public:
    KillDelays(quint32 seed, quint32 firstBoundUs, quint32 maxUs = 4000000, int patience = 8)
        : m_random(seed), m_boundUs(firstBoundUs), m_maxUs(maxUs), m_patience(patience)
    {
    }
    quint32 next() { return m_random.bounded(m_boundUs); }
    // After each kill: whether it landed somewhere the loop still needed (true too when the
    // loop needs no more of any kind, only more kills).
    void landed(bool needed)
    {
        if (needed) {
            m_misses = 0;
        } else if (++m_misses >= m_patience) {
            m_misses = 0;
            m_boundUs = qMin(m_boundUs * 2, m_maxUs);
        }
    }
    quint32 bound() const { return m_boundUs; }
    QRandomGenerator& random() { return m_random; }

private:
    QRandomGenerator m_random;
    quint32 m_boundUs;
    quint32 m_maxUs;
    int m_patience;
    int m_misses = 0;
};

// Counts kills of one kind towards what the loop needs of them.
struct KillCount {
    int needed = 0;
    int count = 0;
    bool enough() const { return count >= needed; }
    // Counts one; true when it was still needed.
    bool add() { return ++count <= needed; }
};

} // namespace orvanta::test
