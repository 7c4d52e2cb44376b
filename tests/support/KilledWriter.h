#pragma once

// The crash tests' kill: a writer process (see StepWriter.h) runs from a step on, is killed
// after a delay, and its report says which step it began last and which it finished last.

#include <QByteArray>
#include <QProcess>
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
    QVERIFY2(writer.waitForStarted(5000), qPrintable(writer.errorString()));
    QVERIFY(writer.waitForReadyRead(10000));
    QThread::usleep(delayUs);
    writer.kill();
    QVERIFY(writer.waitForFinished(10000));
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

} // namespace orvanta::test
