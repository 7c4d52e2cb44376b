// exifdump's output on files made from the byte-built fixtures: the field lines, the
// thumbnail line, the two failures and the 64 KB limit.

#include "ExifBlockBuilder.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace exiffixture;

// Runs the built program as a separate process and judges it by its output and exit code: 0 for a
// finished run, even when nothing is recognised, 1 for data that ends early and 2 for a file that
// does not exist.
class ExifDumpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void output_data();
    void output();
    void craftedBlockPrintsLittle_data();
    void craftedBlockPrintsLittle();
    void missingFile();

private:
    QString _exifdump;
    // Holds the files the tests write and is removed, with its contents, when the test object is
    // destroyed.
    QTemporaryDir _dir;
};

// Qt Test calls this before the other slots and skips them if it fails. An unset variable gives an
// empty path, which does not exist, so that case stops here too.
void ExifDumpTest::initTestCase()
{
    _exifdump = qEnvironmentVariable("EXIFDUMP");
    QVERIFY2(QFile::exists(_exifdump), "EXIFDUMP must name the built exifdump");
    QVERIFY(_dir.isValid());
}

void ExifDumpTest::output_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("exitCode");

    // Directories print in the order primary, exif, gps, interoperability, thumbnail, with the
    // thumbnail's size last. The whole text is compared, so line order and the final line break
    // count.
    QTest::newRow("every directory") << jpeg(fullBlock().build(), Prefix::Jfif)
                                     << QString("primary.Make = Maker\n"
                                                "primary.Model = Model 9\n"
                                                "primary.Orientation = 6\n"
                                                "primary.XResolution = 72\n"
                                                "primary.YResolution = 72\n"
                                                "primary.ResolutionUnit = 2\n"
                                                "primary.DateTime = 2024:05:06 07:08:09\n"
                                                "exif.ExposureTime = 0.008\n"
                                                "exif.FNumber = 2.8\n"
                                                "exif.ISOSpeedRatings = 200\n"
                                                "exif.ExifVersion = 48 50 51 48\n"
                                                "exif.ExposureBiasValue = -0.3333333333333333\n"
                                                "exif.SubjectArea = 10 20 30 40\n"
                                                "gps.GPSVersionID = 2 3 0 0\n"
                                                "gps.GPSLatitudeRef = N\n"
                                                "gps.GPSLatitude = 52 30 12.34\n"
                                                "gps.GPSLongitude = -7\n"
                                                "interoperability.InteroperabilityIndex = R98\n"
                                                "thumbnail.Compression = 6\n"
                                                "thumbnail = 19 bytes\n")
                                     << 0;

    // Lines follow the order of the entries, not of the tag numbers. 1/0 prints as inf, while 0/0
    // and the raw entry for 0x0100 print no line. Of the two Orientation entries 3 is printed, an
    // empty list leaves nothing after the equals sign, and an unknown tag is named by its id. The
    // line break and the backslash are escaped, so a value stays on one line.
    TiffBlock odd;
    odd.byteOrder = "MM";
    odd.primary.entries = {ascii(0x010e, "two\nlines\\"),
                           raw(0x0100, 11, 1, 0),
                           rationals(0x011a, {{1, 0}}),
                           rationals(0x011b, {{0, 0}}),
                           shorts(0x0112, {3}),
                           shorts(0x0112, {0}),
                           shorts(0x0102, {}),
                           shorts(0x9999, {7})};
    QTest::newRow("escapes, infinity, absent values, repeated and unknown tags")
        << jpeg(odd.build())
        << QString("primary.ImageDescription = two\\nlines\\\\\n"
                   "primary.XResolution = inf\n"
                   "primary.Orientation = 3\n"
                   "primary.BitsPerSample = \n"
                   "primary.UnknownTag_0x9999 = 7\n")
        << 0;

    // Both sides of each limit: 32 values and 256 characters print whole, while 40 values and 300
    // characters are cut to 32 and 256 and followed by the full count.
    TiffBlock lists;
    QList<quint16> many(40);
    for (qsizetype i = 0; i < many.size(); ++i)
        many[i] = quint16(i);
    lists.primary.entries = {shortList(0x0102, many.first(32)), shortList(0x0103, many),
                             ascii(0x010e, QByteArray(256, 'a')),
                             ascii(0x010f, QByteArray(300, 'b'))};
    QString first32;
    for (int i = 0; i < 32; ++i)
        first32 += (i ? " " : "") + QString::number(i);
    // %1 stands twice because both number lists show the same values, 0 to 31.
    QTest::newRow("long lists and texts cut")
        << jpeg(lists.build())
        << QString("primary.BitsPerSample = %1\n"
                   "primary.Compression = %1 ... (40 values)\n"
                   "primary.ImageDescription = %2\n"
                   "primary.Make = %3 ... (300 characters)\n")
               .arg(first32, QString(256, 'a'), QString(256, 'b'))
        << 0;

    // The length is given because the bytes contain a zero, where a QByteArray made from the bare
    // literal would end after four bytes.
    QTest::newRow("not recognised")
        << QByteArray("\xFF\xD8\xFF\xDB\x00\x43", 6) << QString("not recognised\n") << 0;
    // One byte short is enough to fail. The error line is expected on standard output, with exit
    // code 1.
    QTest::newRow("truncated") << jpeg(fullBlock().build()).chopped(1)
                               << QString("error: end of data\n") << 1;

    // Only the first 64 KB are read: a thumbnail that ends after them is past the end.
    TiffBlock big = fullBlock();
    big.thumbnailBytes = QByteArray(70000, 'x');
    QTest::newRow("thumbnail beyond 64 KB")
        << jpeg(big.build()) << QString("error: end of data\n") << 1;
    // The counterpart: the file is too long, but its block lies near the start, so the unread rest
    // does no harm.
    TiffBlock small;
    small.primary.entries = {shorts(0x0112, {8})};
    QTest::newRow("file longer than 64 KB") << jpeg(small.build()) + QByteArray(70000, '\0')
                                            << QString("primary.Orientation = 8\n") << 0;
}

void ExifDumpTest::output()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QFETCH(int, exitCode);

    // The row's name becomes the file name, so rows do not overwrite each other's files. Blanks
    // and commas in it need no quoting, since the path is passed as an argument without a shell.
    const QString path = _dir.filePath(QString("%1.jpg").arg(QTest::currentDataTag()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    // Closing writes out buffered bytes before the other process opens the file.
    file.close();

    QProcess process;
    process.start(_exifdump, {path});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), expected);
    QCOMPARE(process.exitCode(), exitCode);
}

void ExifDumpTest::craftedBlockPrintsLittle_data()
{
    // Qt Test checks the type of each value against its column, so the rows below cast their
    // numbers to quint16.
    QTest::addColumn<quint16>("type");
    QTest::addColumn<QString>("tail");
    QTest::newRow("lists") << quint16(1) << QString(" ... (64000 values)");
    QTest::newRow("texts") << quint16(2) << QString(" ... (64000 characters)");
}

// Thousands of entries that all name the same 64000 values print one short line each.
void ExifDumpTest::craftedBlockPrintsLittle()
{
    QFETCH(quint16, type);
    QFETCH(QString, tail);
    CraftedBlock crafted;
    crafted.type = type;
    const QString path = _dir.filePath(QString("crafted-%1.jpg").arg(type));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray bytes = craftedJpeg(crafted);
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    QProcess process;
    process.start(_exifdump, {path});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QByteArray out = process.readAllStandardOutput();
    // 4 MiB over 5404 lines leaves about 776 bytes a line. Printed uncut, 64000 characters for
    // each of thousands of entries would come to hundreds of megabytes.
    QVERIFY2(out.size() < 4 * 1024 * 1024, qPrintable(QString::number(out.size())));
    const QList<QByteArray> lines = out.split('\n');
    QCOMPARE(lines.size(), 5404 + 1); // the last line break ends an empty piece
    QVERIFY(lines.contains("primary.Orientation = 6"));
    // Index 5403 is the last real line. The count check above has already left the function if
    // there are fewer.
    QVERIFY2(lines.at(5403).endsWith(tail.toUtf8()), lines.at(5403).constData());
    QVERIFY(lines.at(5403).startsWith("primary.UnknownTag_0x"));
}

// No test creates missing.jpg. Unlike the error for truncated data, this message goes to standard
// error and leaves standard output empty.
void ExifDumpTest::missingFile()
{
    QProcess process;
    process.start(_exifdump, {_dir.filePath("missing.jpg")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    QVERIFY(!process.readAllStandardError().isEmpty());
}

QTEST_GUILESS_MAIN(ExifDumpTest)
#include "tst_exifdump.moc"
