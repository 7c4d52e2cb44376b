/*
 * Checks Sha256 in two ways: the one-call hashHex against digests written out in a table, and the
 * incremental add and result against Qt's own SHA-256 over a generated input of about 3 MB. The
 * table pins the algorithm itself. The comparison with Qt covers buffering between calls, where
 * the place at which the input is cut must not matter.
 */
#include "data/Sha256.h"

#include <QCryptographicHash>
#include <QTest>

using orvanta::Sha256;

class TestSha256 : public QObject {
    Q_OBJECT

private slots:
    void knownDigests_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("empty") << QByteArray()
                               << QByteArray(
                                      "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b"
                                      "7852b855");
        QTest::newRow("abc") << QByteArray("abc")
                             << QByteArray(
                                    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61"
                                    "f20015ad");
        // 56 bytes of text, one padding byte and the eight-byte length make 65, one more than a
        // 64-byte block holds, so the padding spills into a second block.
        QTest::newRow("two blocks")
            << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
            << QByteArray("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    }
    void knownDigests()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, hex);
        QCOMPARE(Sha256::hashHex(input), hex);
    }

    // Fed in pieces of every awkward size, the digest is that of the whole; after a result the
    // hasher starts over.
    void piecesGiveTheDigestOfTheWhole()
    {
        QByteArray whole(3 * 1024 * 1024 + 17, Qt::Uninitialized);
        // Without the i / 7 term the bytes would repeat every 256, that is every four blocks.
        for (qsizetype i = 0; i < whole.size(); ++i)
            whole[i] = char((i * 131 + i / 7) & 0xFF);
        const QByteArray expected = QCryptographicHash::hash(whole, QCryptographicHash::Sha256);
        // 7 and 63 straddle block borders, 64 and 65536 end on them, and 1000003 leaves three
        // bytes over after its whole blocks.
        for (const qsizetype piece :
             {qsizetype(7), qsizetype(63), qsizetype(64), qsizetype(65536), qsizetype(1000003)}) {
            Sha256 hasher;
            for (qsizetype at = 0; at < whole.size(); at += piece)
                hasher.add(whole.constData() + at, qMin(piece, whole.size() - at));
            QCOMPARE(hasher.result(), expected);
            hasher.add(QByteArrayView("abc"));
            QCOMPARE(hasher.result().toHex(), Sha256::hashHex("abc"));
        }
    }
};

QTEST_GUILESS_MAIN(TestSha256)
#include "tst_sha256.moc"
