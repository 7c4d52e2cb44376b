// The JPEG decoder that writes straight into the upright picture, its block reducer and the
// encoder, checked against Qt's own decoder on the same bytes.

#include "PhotoFixtures.h"

#include "photos/JpegCodec.h"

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
    // Red moves by 7 a column and 3 a row, green jumps by 40 every 5 columns, and blue jumps by 50
    // every 3 rows, all wrapping at 256.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(
                x, y, qRgb((x * 7 + y * 3) % 256, (x / 5 * 40) % 256, (y / 3 * 50 + x) % 256));
    return picture;
}

// The reference picture. Bytes Qt cannot decode give a null image, which the size comparison in
// the test then catches.
QImage qtDecoded(const QByteArray& bytes)
{
    QImage picture = QImage::fromData(bytes, "JPEG");
    return picture.convertToFormat(QImage::Format_RGB888);
}

// Turns for 3, 6 and 8 only. The mirrored orientations 2, 5 and 7 and values outside 1 to 8 fall
// to the default, so the decoder is held to leaving those pictures as stored.
QImage qtTurned(const QImage& picture, int orientation)
{
    switch (orientation) {
    case 3:
        return picture.mirrored(true, true);
    case 6:
        // A positive angle turns clockwise, so 243 x 161 becomes 161 x 243.
        return picture.transformed(QTransform().rotate(90));
    case 8:
        return picture.transformed(QTransform().rotate(-90));
    default:
        return picture;
    }
}

// Gives the largest difference in any one colour channel. It walks the first picture's area and
// reads the second at the same places, so callers must compare the sizes first.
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

// The tests make their JPEG bytes in memory with the photo fixtures and share no state. Most go
// through decodeUpright(), whose result carries the outcome, the upright picture, a reduced copy
// and a damaged flag; the budget tests attach a Reservation through DecodeLimits, and the reducer,
// the scale arithmetic and the encoder are also called directly.
class JpegCodecTest : public QObject {
    Q_OBJECT
private slots:
    void uprightMatchesTurnedPicture_data();
    void uprightMatchesTurnedPicture();
    void outcomes_data();
    void outcomes();
    void cancelStopsTheDecode_data();
    void cancelStopsTheDecode();
    void budgetIsShared();
    void bigPicturesAtReducedScale_data();
    void bigPicturesAtReducedScale();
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
    // The orientation is handed in as an argument. The bytes from encode() hold no EXIF block, so
    // Qt's decoder leaves them unturned and qtTurned() makes the expected picture.
    const jpegcodec::UprightPicture decoded = jpegcodec::decodeUpright(bytes, orientation, 40);
    QCOMPARE(decoded.outcome, jpegcodec::Outcome::Decoded);
    QVERIFY(!decoded.damaged);
    const QImage expected = qtTurned(qtDecoded(bytes), orientation);
    QCOMPARE(decoded.picture.size(), expected.size());
    // Both decoders run the same library; at most rounding may differ.
    QVERIFY2(largestDifference(decoded.picture, expected) <= 2,
             qPrintable(QString::number(largestDifference(decoded.picture, expected))));
}

void JpegCodecTest::outcomes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The budget's capacity, 0: none.
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<jpegcodec::Outcome>("outcome");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("damaged");
    using O = jpegcodec::Outcome;
    const QByteArray good = encode(markedPicture(240, 160));
    // Worked out with the same orientation and reduced size that outcomes() decodes with; with
    // others, the two rows at the budget's edge would no longer test the edge.
    const qint64 cost = jpegcodec::decodeCost(good, 1, 40);
    // The pixels alone take 240 x 160 x 3 = 115200 bytes, and the cost has to count working memory
    // on top.
    QVERIFY(cost > 240 * 160 * 3);
    // A complete picture in another format: it is refused for what it is, not for being damaged.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        markedPicture(24, 16).save(&buffer, "PNG");
    }
    // A null QImage has the size 0 x 0, whereas a default QSize is -1 x -1 and would not compare
    // equal.
    const QSize none(0, 0);
    QTest::newRow("empty") << QByteArray() << qint64(0) << O::Refused << none << false;
    QTest::newRow("a PNG") << png << qint64(0) << O::Refused << none << false;
    QTest::newRow("not a picture")
        << QByteArray(5000, 'x') << qint64(0) << O::Refused << none << false;
    QTest::newRow("cut in its header")
        << good.left(100) << qint64(0) << O::Refused << none << false;
    QTest::newRow("CMYK, left to the general decoder")
        << cmykJpeg(markedPicture(24, 16)) << qint64(0) << O::Refused << none << false;
    // This row and the next pin the limit from both sides: cost - 1 is too little, and cost itself
    // is enough.
    QTest::newRow("one byte over the budget") << good << cost - 1 << O::TooLarge << none << false;
    QTest::newRow("exactly the budget") << good << cost << O::Decoded << QSize(240, 160) << false;
    // The rows that arrived and grey after them, as a viewer shows such a file.
    QTest::newRow("cut in its picture data")
        << good.left(good.size() / 2) << qint64(0) << O::Decoded << QSize(240, 160) << true;
    // Four thousand scans: stopped after the limit, whatever the memory.
    QTest::newRow("thousands of scans")
        << scanBomb({1200, 1200}, 4000) << qint64(0) << O::TooManyScans << none << false;
    // scanBomb() counts the picture's own scans in the number it is given, so this file has
    // exactly MaxScans, and the limit itself must still decode.
    QTest::newRow("as many scans as the limit")
        << scanBomb({120, 80}, jpegcodec::DecodeLimits::MaxScans) << qint64(0) << O::Decoded
        << QSize(120, 80) << false;
    // The progressive decoder's coefficients count: 5790 x 5790 take about 100 MB beside the
    // picture's 100 MB.
    QTest::newRow("progressive picture beyond the budget by its coefficients")
        << scanBomb({1000, 1000}, 12) << qint64(1000 * 1000 * 3 + 3 * 1024 * 1024) << O::TooLarge
        << none << false;
}

void JpegCodecTest::outcomes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, limit);
    QFETCH(jpegcodec::Outcome, outcome);
    QFETCH(QSize, size);
    QFETCH(bool, damaged);
    jpegcodec::MemoryBudget budget(limit);
    // A limit of 0 leaves the reservation without a budget, so memory does not decide those rows.
    // In the progressive row the limit is 3000000 bytes for the pixels plus 3 MB, 6145728 in all,
    // which the coefficients exceed.
    jpegcodec::Reservation reservation(limit > 0 ? &budget : nullptr, nullptr, 0);
    jpegcodec::DecodeLimits limits;
    limits.reservation = &reservation;
    const jpegcodec::UprightPicture decoded = jpegcodec::decodeUpright(bytes, 1, 40, limits);
    QCOMPARE(decoded.outcome, outcome);
    QCOMPARE(decoded.picture.size(), size);
    QCOMPARE(decoded.damaged, damaged);
    // A failed decode must not leave a reduced copy behind. In a decoded 240 x 160 picture the
    // marker is 160 / 4 = 40 pixels wide, so (10, 10) lies well inside it, also in the file cut in
    // half, whose upper rows arrived.
    if (outcome != jpegcodec::Outcome::Decoded)
        QVERIFY(decoded.reduced.isNull());
    else if (size == QSize(240, 160))
        QVERIFY(isMarker(decoded.picture.pixel(10, 10)));
}

void JpegCodecTest::cancelStopsTheDecode_data()
{
    QTest::addColumn<bool>("reserved");
    // Seen by the decoder itself, and before anything is taken from the budget.
    QTest::newRow("in the decoder") << false;
    QTest::newRow("at the budget") << true;
}

void JpegCodecTest::cancelStopsTheDecode()
{
    QFETCH(bool, reserved);
    const QByteArray bytes = encode(markedPicture(240, 160));
    // Set before the decode begins, so neither row depends on timing.
    const std::atomic<bool> cancel(true);
    // 64 MB against 115200 bytes of pixels, so that the outcome is Cancelled and not TooLarge.
    jpegcodec::MemoryBudget budget(64 * 1024 * 1024);
    jpegcodec::Reservation reservation(&budget, &cancel, 0);
    jpegcodec::DecodeLimits limits;
    limits.cancel = &cancel;
    // Without a reservation, the flag in the limits is the one place to notice the cancel. With
    // one, the reservation carries the same flag.
    limits.reservation = reserved ? &reservation : nullptr;
    const jpegcodec::UprightPicture decoded = jpegcodec::decodeUpright(bytes, 1, 40, limits);
    QCOMPARE(decoded.outcome, jpegcodec::Outcome::Cancelled);
    QVERIFY(decoded.picture.isNull());
    // A cancelled decode must leave nothing taken, or later decodes sharing the budget would find
    // less room.
    QCOMPARE(budget.used(), 0);
}

void JpegCodecTest::budgetIsShared()
{
    const QByteArray bytes = encode(markedPicture(240, 160));
    const qint64 cost = jpegcodec::decodeCost(bytes, 1, 40);
    // Room for one and a half decodes: one fits, while two would need twice the cost.
    jpegcodec::MemoryBudget budget(cost + cost / 2);
    jpegcodec::DecodeLimits limits;
    {
        // While one decode holds its share, a second one does not fit and gives up.
        jpegcodec::Reservation first(&budget, nullptr, 0);
        // The share is taken during the decode but belongs to the reservation, which keeps it
        // after decodeUpright() has returned and gives it back at the end of this block.
        limits.reservation = &first;
        QCOMPARE(jpegcodec::decodeUpright(bytes, 1, 40, limits).outcome,
                 jpegcodec::Outcome::Decoded);
        jpegcodec::Reservation second(&budget, nullptr, 0);
        limits.reservation = &second;
        QCOMPARE(jpegcodec::decodeUpright(bytes, 1, 40, limits).outcome,
                 jpegcodec::Outcome::TooLarge);
        // The refused decode took nothing, not even a part, so the first one's share is all that
        // is in use.
        QCOMPARE(budget.used(), cost);
    }
    // Once it is done, its share is back: and a waiting decode takes it.
    QCOMPARE(budget.used(), 0);
    jpegcodec::Reservation third(&budget, nullptr, 0);
    limits.reservation = &third;
    QCOMPARE(jpegcodec::decodeUpright(bytes, 1, 40, limits).outcome, jpegcodec::Outcome::Decoded);
    // Three decodes were tried, yet the peak is a single cost: the second did not overshoot even
    // for a moment, and the third came after the first had given its share back.
    QCOMPARE(budget.peak(), cost);
}

void JpegCodecTest::bigPicturesAtReducedScale_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("eighths");
    QTest::addColumn<QSize>("stored");
    QTest::newRow("24 MP as it is") << QSize(6000, 4000) << 8 << QSize(6000, 4000);
    QTest::newRow("48 MP by six eighths") << QSize(8000, 6000) << 6 << QSize(6000, 4500);
    // Six eighths would be 6120 x 4590, about 28.1 million pixels, and is passed over, while the
    // row above keeps 6000 x 4500, 27 million. These rows therefore place the ceiling between the
    // two; a change to it has to be worked through all of them.
    QTest::newRow("50 MP by five eighths") << QSize(8160, 6120) << 5 << QSize(5100, 3825);
    QTest::newRow("200 MP by two eighths") << QSize(16320, 12240) << 2 << QSize(4080, 3060);
    QTest::newRow("tall 48 MP") << QSize(6000, 8000) << 6 << QSize(4500, 6000);
}

void JpegCodecTest::bigPicturesAtReducedScale()
{
    QFETCH(QSize, picture);
    QFETCH(int, eighths);
    QFETCH(QSize, stored);
    // Arithmetic on sizes alone: no picture this large is made or decoded. The sides here divide
    // evenly, so rounding is not covered.
    QCOMPARE(jpegcodec::reducedScaleEighths(picture), eighths);
    QCOMPARE(jpegcodec::scaledBy(picture, eighths), stored);
}

void JpegCodecTest::reducerAveragesWholeBlocks()
{
    // 5 x 3 pixels by blocks of 2: the last column and the last row are blocks of their own.
    const uchar rows[3][15] = {
        {0, 0, 0, 10, 20, 30, 100, 100, 100, 200, 200, 200, 7, 8, 9},
        {2, 0, 0, 10, 20, 30, 100, 100, 100, 201, 200, 200, 9, 8, 7},
        {50, 60, 70, 50, 60, 70, 0, 0, 0, 0, 0, 0, 255, 255, 255},
    };
    // Width, height and block side. The rows follow from top to bottom, and the result is taken
    // after the last one, since the lower blocks are made from the third row alone.
    jpegcodec::BoxReducer reducer(5, 3, 2);
    for (const auto& row : rows)
        reducer.addRow(row);
    const QImage reduced = reducer.result();
    // Both sides round up, 5 / 2 to 3 and 3 / 2 to 2, so partial blocks keep a pixel of their own.
    QCOMPARE(reduced.size(), QSize(3, 2));
    QCOMPARE(QColor(reduced.pixel(0, 0)), QColor(6, 10, 15));     // (0+10+2+10)/4 rounds
    QCOMPARE(QColor(reduced.pixel(1, 0)), QColor(150, 150, 150)); // 601 / 4 rounds down
    // Divided by the pixels the block really has: (7 + 9) / 2 = 8. Dividing by a full block's 4
    // would darken the edge to 4.
    QCOMPARE(QColor(reduced.pixel(2, 0)), QColor(8, 8, 8));       // a block of 1 x 2
    QCOMPARE(QColor(reduced.pixel(0, 1)), QColor(50, 60, 70));    // a block of 2 x 1
    QCOMPARE(QColor(reduced.pixel(2, 1)), QColor(255, 255, 255)); // a block of 1 x 1
    // The longer side decides, rounded down: 4000 / 540 is 7.4, so 7, which leaves the copy no
    // smaller than asked. The next line shows the floor of 1: a small picture is not enlarged.
    QCOMPARE(jpegcodec::BoxReducer::factorFor(4000, 3000, 540), 7);
    QCOMPARE(jpegcodec::BoxReducer::factorFor(100, 50, 400), 1);
}

void JpegCodecTest::reducedCopyIsUprightToo()
{
    const QByteArray bytes = encode(markedPicture(400, 200));
    const jpegcodec::UprightPicture decoded = jpegcodec::decodeUpright(bytes, 6, 50);
    // Blocks of 8: 400 x 200 becomes 50 x 25, turned to 25 x 50 with the marker top right.
    QCOMPARE(decoded.reduced.size(), QSize(25, 50));
    // The marker covers 50 of the 400 x 200 pixels each way, about 6 blocks of 8. The two ground
    // checks tell wrong turns apart: mirrored sideways it would lie at (2, 2), upside down at (22,
    // 47).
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
    // Neither side is a multiple of 8, so the last JPEG blocks are partial. In RGB888 a row is 99
    // bytes, which QImage pads to 100, so an encoder must step by the line length and not by width
    // x 3.
    QImage picture(33, 17, format);
    picture.fill(QColor(200, 40, 90));
    const QByteArray bytes = jpegcodec::encode(picture, 80);
    // The two bytes that start every JPEG file.
    QVERIFY(bytes.startsWith("\xff\xd8"));
    const QImage back = QImage::fromData(bytes, "JPEG");
    QCOMPARE(back.size(), QSize(33, 17));
    const QColor centre = back.pixelColor(16, 8);
    // RGB16 keeps 5 and 6 bits a channel; JPEG a little less than all of them.
    QVERIFY2(qAbs(centre.red() - 200) <= 6 && qAbs(centre.green() - 40) <= 6 &&
                 qAbs(centre.blue() - 90) <= 6,
             qPrintable(centre.name()));
    // A null picture gives empty bytes, which is how a caller can tell that nothing was encoded.
    QVERIFY(jpegcodec::encode(QImage(), 80).isEmpty());
}

QTEST_GUILESS_MAIN(JpegCodecTest)
#include "tst_jpeg_codec.moc"
