// Two processes on one storage folder, as when the app is started twice on a desktop: their
// writes wait for each other, so every row that either one appended is kept.

#include "data/RecordStore.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace orvanta;

class TwoWritersTest : public QObject {
    Q_OBJECT

private slots:
    void concurrentAppendsKeepEveryRow();
};

void TwoWritersTest::concurrentAppendsKeepEveryRow()
{
    constexpr int PerWriter = 300;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordStore store(dir.path());

    QProcess first;
    QProcess second;
    first.start(QStringLiteral(APPEND_WRITER), {dir.path(), "A", QString::number(PerWriter)});
    second.start(QStringLiteral(APPEND_WRITER), {dir.path(), "B", QString::number(PerWriter)});
    // This process writes too, in between, and clears leftover temporaries as a second start
    // of the app does: never the one of a write still under way.
    for (int k = 0; k < 50; ++k) {
        store.removeLeftoverTemporaries();
        const QString id = QStringLiteral("C-%1").arg(k);
        QVERIFY2(
            store.appendTasks({TaskRecord{"C", id, "Task", "1", "1700000000000", "0", "0", "1"}}),
            qPrintable(store.lastError()));
    }
    for (QProcess* writer : {&first, &second}) {
        QVERIFY(writer->waitForFinished(120000));
        QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
        QVERIFY2(writer->exitCode() == 0, writer->readAllStandardError().constData());
    }

    const QList<TaskRecord> tasks = store.tasks();
    QVERIFY(!store.lastReadFailed());
    QSet<QString> ids;
    for (const TaskRecord& task : tasks)
        ids.insert(task.Task_ID);
    QCOMPARE(ids.size(), tasks.size());
    QCOMPARE(tasks.size(), 2 * PerWriter + 50);
    QCOMPARE(store.GetAllExpensesVal("A"), qint64(PerWriter));
    QCOMPARE(store.GetAllExpensesVal("B"), qint64(PerWriter));
    // Each writer's rows keep their order.
    qsizetype lastA = -1;
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        if (tasks[i].Main_Task_ID != "A")
            continue;
        QCOMPARE(tasks[i].Task_ID, QStringLiteral("A-%1").arg(++lastA));
    }
}

QTEST_GUILESS_MAIN(TwoWritersTest)
#include "tst_two_writers.moc"
