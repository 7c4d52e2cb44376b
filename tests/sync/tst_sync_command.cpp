// The sync from the command line, run as a process of its own (this program, started with the
// app's sync options, runs the command with a keychain in memory): a password file is taken
// only when nobody but its owner can read it; any other is refused with the reason, and
// nothing is stored.

#include "CommandLine.h"
#include "platform/testing/FakeKeychain.h"
#include "sync/SyncCommand.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace orvanta;

class SyncCommandTest : public QObject {
    Q_OBJECT

    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };
    static Run command(const QStringList& arguments)
    {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), arguments);
        Run run;
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
            return run;
        run.exitCode = process.exitCode();
        run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        run.err = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }

private slots:
    void passwordFileOnlyItsOwnerCanRead_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("refusal"); // empty: taken
        const QString others = QStringLiteral("can be read by others than its owner");
        QTest::newRow("0600") << 0600 << false << QString();
        QTest::newRow("0400") << 0400 << false << QString();
        QTest::newRow("0640: its group reads it") << 0640 << false << others;
        QTest::newRow("0604: everyone reads it") << 0604 << false << others;
        QTest::newRow("0644") << 0644 << false << others;
        QTest::newRow("0660: its group writes it too") << 0660 << false << others;
        QTest::newRow("0620: its group writes it") << 0620 << false << others;
        QTest::newRow("a link to a file of 0600")
            << 0600 << true << QStringLiteral("cannot read the password file");
    }
    void passwordFileOnlyItsOwnerCanRead()
    {
        QFETCH(int, mode);
        QFETCH(bool, link);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString secret = dir.filePath(QStringLiteral("secret"));
        QFile file(secret);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("s3cret pass\n") > 0);
        file.close();
        QCOMPARE(::chmod(QFile::encodeName(secret).constData(), mode_t(mode)), 0);
        QString given = secret;
        if (link) {
            given = dir.filePath(QStringLiteral("link"));
            QVERIFY(QFile::link(secret, given));
        }
        const QString dataDir = dir.filePath(QStringLiteral("data"));

        const Run run =
            command({QStringLiteral("--data-dir"), dataDir, QStringLiteral("--sync-setup"),
                     QStringLiteral("https://dav.example/remote.php/dav/"), QStringLiteral("anna"),
                     QStringLiteral("--password-file"), given});
        if (refusal.isEmpty()) {
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            QVERIFY2(run.out.contains(QStringLiteral("sync account stored: anna")),
                     qPrintable(run.out));
            QVERIFY2(run.out.contains(QStringLiteral("password stored in the keychain")),
                     qPrintable(run.out));
        } else {
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(refusal), qPrintable(run.err));
            QVERIFY2(run.err.contains(given), qPrintable(run.err));
            QVERIFY(!run.out.contains(QStringLiteral("stored")));
            // Nothing was set up: no account file.
            QVERIFY(!QFile::exists(dataDir + QStringLiteral("/Sync.dat")));
        }
        // The password itself is never printed.
        QVERIFY(!run.out.contains(QStringLiteral("s3cret")));
        QVERIFY(!run.err.contains(QStringLiteral("s3cret")));
    }
};

int main(int argc, char** argv)
{
    // Started by the test with the app's sync options: the command itself.
    if (sync::isSyncCommand(argc, argv)) {
        QCoreApplication app(argc, argv);
        testing::FakeKeychain keychain;
        return commandline::runSync(keychain);
    }
    QCoreApplication app(argc, argv);
    SyncCommandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sync_command.moc"
