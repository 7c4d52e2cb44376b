// The JPEG decoder that writes straight into the upright picture, its block reducer and the
// encoder, checked against Qt's own decoder on the same bytes.

#include "PhotoFixtures.h"

#include "Windows/JpegCodec.h"

#include <QImageReader>
#include <QTest>
#include <QTransform>

#include <algorithm>

using namespace orvanta;
using namespace photofixture;

namespace {

// Blocks of many colours with sharp edges: a picture shifted or mirrored by a single pixel
// differs from the original along every edge.
QImage detailedPicture(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(
                x, y, qRgb((x * 7 + y * 3) % 256, (x / 5 * 40) % 256, (y / 3 * 50 + x) % 256));
    return picture;
}

QImage qtDecoded(const QByteArray& bytes)
{
    QImage picture = QImage::fromData(bytes, "JPEG");
    return picture.convertToFormat(QImage::Format_RGB888);
}

QImage qtTurned(const QImage& picture, int orientation)
{
    switch (orientation) {
    case 3:
        return picture.mirrored(true, true);
    case 6:
        return picture.transformed(QTransform().rotate(90));
    case 8:
        return picture.transformed(QTransform().rotate(-90));
    default:
        return picture;
    }
}

int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                qAbs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

} // namespace

class JpegCodecTest : public QObject {
    Q_OBJECT
private slots:
    void uprightMatchesTurnedPicture_data();
    void uprightMatchesTurnedPicture();
    void outcomes_data();
    void outcomes();
    void reducerAveragesWholeBlocks();
    void reducedCopyIsUprightToo();
    void encodesEveryPictureFormat_data();
    void encodesEveryPictureFormat();
};

void JpegCodecTest::uprightMatchesTurnedPicture_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    // Odd sizes, so the last band of rows and the last block are partial.
    for (const int orientation : {1, 2, 3, 5, 6, 7, 8, 0, 9})
        QTest::addRow("orientation %d", orientation) << orientation << QSize(243, 161);
    QTest::newRow("6, taller than wide") << 6 << QSize(97, 301);
    QTest::newRow("8, one band") << 8 << QSize(301, 9);
    QTest::newRow("3, a single row") << 3 << QSize(50, 1);
}

void JpegCodecTest::uprightMatchesTurnedPicture()
{
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    const QByteArray bytes = encode(detailedPicture(size.width(), size.height()), 95);
    const jpegcodec::UprightPicture decoded = jpegcodec::decodeUpright(bytes, orientation, 40, 0);
    QCOMPARE(decoded.outcome, jpegcodec::Outcome::Decoded);
    const QImage expected = qtTurned(qtDecoded(bytes), orientation);
    QCOMPARE(decoded.picture.size(), expected.size());
    // Both decoders run the same library; at most rounding may differ.
    QVERIFY2(largestDifference(decoded.picture, expected) <= 2,
             qPrintable(QString::number(largestDifference(decoded.picture, expected))));
}

void JpegCodecTest::outcomes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<jpegcodec::Outcome>("outcome");
    QTest::addColumn<QSize>("size");
    using O = jpegcodec::Outcome;
    const QByteArray good = encode(markedPicture(240, 160));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        markedPicture(24, 16).save(&buffer, "PNG");
    }
    QTest::newRow("empty") << QByteArray() << qint64(0) << O::Refused << QSize(0, 0);
    QTest::newRow("a PNG") << png << qint64(0) << O::Refused << QSize(0, 0);
    QTest::newRow("not a picture")
        << QByteArray(5000, 'x') << qint64(0) << O::Refused << QSize(0, 0);
    QTest::newRow("cut in its header") << good.left(100) << qint64(0) << O::Refused << QSize(0, 0);
    QTest::newRow("CMYK, left to the general decoder")
        << cmykJpeg(markedPicture(24, 16)) << qint64(0) << O::Refused << QSize(0, 0);
    QTest::newRow("one byte over the limit at four bytes a pixel")
        << good << qint64(240 * 160 * 4 - 1) << O::TooLarge << QSize(0, 0);
    QTest::newRow("exactly at the limit")
        << good << qint64(240 * 160 * 4) << O::Decoded << QSize(240, 160);
    // The rows that arrived and grey after them, as a viewer shows such a file.
    QTest::newRow("cut in its picture data")
        << good.left(good.size() / 2) << qint64(0) << O::Decoded << QSize(240, 160);
}

void JpegCodecTest::outcomes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, limit);
    QFETCH(jpegcodec::Outcome, outcome);
    QFETCH(QSize, size);
    const jpegcodec::UprightPicture decoded = jpegcodec::decodeUpright(bytes, 1, 40, limit);
    QCOMPARE(decoded.outcome, outcome);
    QCOMPARE(decoded.picture.size(), size);
    if (outcome == jpegcodec::Outcome::Decoded)
        QVERIFY(isMarker(decoded.picture.pixel(10, 10)));
    else
        QVERIFY(decoded.reduced.isNull());
}

void JpegCodecTest::reducerAveragesWholeBlocks()
{
    // 5 x 3 pixels by blocks of 2: the last column and the last row are blocks of their own.
    const uchar rows[3][15] = {
        {0, 0, 0, 10, 20, 30, 100, 100, 100, 200, 200, 200, 7, 8, 9},
        {2, 0, 0, 10, 20, 30, 100, 100, 100, 201, 200, 200, 9, 8, 7},
        {50, 60, 70, 50, 60, 70, 0, 0, 0, 0, 0, 0, 255, 255, 255},
    };
    jpegcodec::BoxReducer reducer(5, 3, 2);
    for (const auto& row : rows)
        reducer.addRow(row);
    const QImage reduced = reducer.result();
    QCOMPARE(reduced.size(), QSize(3, 2));
    QCOMPARE(QColor(reduced.pixel(0, 0)), QColor(6, 10, 15));     // (0+10+2+10)/4 rounds
    QCOMPARE(QColor(reduced.pixel(1, 0)), QColor(150, 150, 150)); // 601 / 4 rounds down
    QCOMPARE(QColor(reduced.pixel(2, 0)), QColor(8, 8, 8));       // a block of 1 x 2
    QCOMPARE(QColor(reduced.pixel(0, 1)), QColor(50, 60, 70));    // a block of 2 x 1
    QCOMPARE(QColor(reduced.pixel(2, 1)), QColor(255, 255, 255)); // a block of 1 x 1
    QCOMPARE(jpegcodec::BoxReducer::factorFor(4000, 3000, 540), 7);
    QCOMPARE(jpegcodec::BoxReducer::factorFor(100, 50, 400), 1);
}

void JpegCodecTest::reducedCopyIsUprightToo()
{
    const QByteArray bytes = encode(markedPicture(400, 200));
    const jpegcodec::UprightPicture decoded = jpegcodec::decodeUpright(bytes, 6, 50, 0);
    // Blocks of 8: 400 x 200 becomes 50 x 25, turned to 25 x 50 with the marker top right.
    QCOMPARE(decoded.reduced.size(), QSize(25, 50));
    QVERIFY(isMarker(decoded.reduced.pixel(22, 2)));
    QVERIFY(isGround(decoded.reduced.pixel(2, 2)));
    QVERIFY(isGround(decoded.reduced.pixel(22, 47)));
}

void JpegCodecTest::encodesEveryPictureFormat_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("RGB888") << QImage::Format_RGB888;
    QTest::newRow("RGB32") << QImage::Format_RGB32;
    QTest::newRow("ARGB32") << QImage::Format_ARGB32;
    QTest::newRow("premultiplied, converted") << QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("16 bits, converted") << QImage::Format_RGB16;
}

void JpegCodecTest::encodesEveryPictureFormat()
{
    QFETCH(QImage::Format, format);
    QImage picture(33, 17, format);
    picture.fill(QColor(200, 40, 90));
    const QByteArray bytes = jpegcodec::encode(picture, 80);
    QVERIFY(bytes.startsWith("\xff\xd8"));
    const QImage back = QImage::fromData(bytes, "JPEG");
    QCOMPARE(back.size(), QSize(33, 17));
    const QColor centre = back.pixelColor(16, 8);
    // RGB16 keeps 5 and 6 bits a channel; JPEG a little less than all of them.
    QVERIFY2(qAbs(centre.red() - 200) <= 6 && qAbs(centre.green() - 40) <= 6 &&
                 qAbs(centre.blue() - 90) <= 6,
             qPrintable(centre.name()));
    QVERIFY(jpegcodec::encode(QImage(), 80).isEmpty());
}

QTEST_GUILESS_MAIN(JpegCodecTest)
#include "tst_jpeg_codec.moc"
