// The password in a real Secret Service (gnome-keyring on a private D-Bus session that the
// test's wrapper starts) through the app's keychain.

#include "platform/Keychain.h"

#include <QTest>

using namespace orvanta;

class SyncKeychainTest : public QObject {
    Q_OBJECT

private slots:
    void passwordKeptReadAndForgotten()
    {
        SystemKeychain keychain;
        const QString key = QStringLiteral("planner@https://dav.example/files/");
        QString error;
        QVERIFY2(keychain.writePassword(key, QStringLiteral("s3cret pass"), &error),
                 qPrintable(error));
        Keychain::Read read = keychain.readPassword(key);
        QVERIFY2(read.found, qPrintable(read.error));
        QCOMPARE(read.password, QStringLiteral("s3cret pass"));
        QVERIFY2(keychain.deletePassword(key, &error), qPrintable(error));
        read = keychain.readPassword(key);
        QVERIFY(!read.found);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    }
};

QTEST_GUILESS_MAIN(SyncKeychainTest)
#include "tst_sync_keychain.moc"
