// exifdump against a real peer: JPEGs made with ImageMagick get their EXIF from exiftool
// (both byte orders, with and without a thumbnail and a JFIF segment, Exif, Interoperability
// and GPS directories), then exifdump and exiv2 read them and must agree on every value both
// print, the orientation first.

#include "API/exif/Tags.h"
#include "ExifBlockBuilder.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// The peer's type name decides how agree compares two texts, so exifdump's side can leave it
// empty.
struct Value {
    QString type; // the peer's type name; empty for exifdump's values
    QString text;
};

using Fields = QMap<QPair<QString, quint16>, Value>; // (set, tag id) -> value

// Runs a program to its end and returns what it wrote to standard output, which is also returned
// when the program fails. Callers that care about failure must pass exitCode.
QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    // Standard error stays apart, so that a warning cannot land among the lines that ourFields and
    // peerFields parse.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    // A program still running after 60 seconds is killed, and the second wait collects its end
    // before the exit status is read.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    // The exit code means nothing after a crash or a kill, so -1 stands for both and compares
    // unequal to the 0 that callers expect.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool runOk(const QString& program, const QStringList& arguments)
{
    int code = 0;
    run(program, arguments, &code);
    return code == 0;
}

// The tag id behind one of exifdump's field names.
std::optional<quint16> idOf(const QString& set, const QString& name)
{
    // Names that carry their number are decoded before any table is consulted, so they work for a
    // set without a table too: UnknownTag_0x1004 gives 4100. Only lower-case hex digits match.
    static const QRegularExpression fallback("^(?:UnknownTag_)?0x([0-9a-f]+)$");
    const auto match = fallback.match(name);
    if (match.hasMatch())
        return quint16(match.captured(1).toUInt(nullptr, 16));
    const TagSet* table = Tags::getSet(set);
    if (!table)
        return std::nullopt;
    // Names must match exactly, and the first row with the name wins.
    for (const TagRow& row : table->rows()) {
        if (row.fieldName == name)
            return row.numericId;
    }
    return std::nullopt;
}

// Turns exifdump's lines into a map keyed by set and tag number, so that they can be looked up
// beside the peer's whatever names either tool uses. For example, "primary.0x1004 = 7" becomes the
// key (primary, 4100) with text "7". thumbnailSize stays -1 when no thumbnail line is printed.
Fields ourFields(const QString& output, qint64* thumbnailSize)
{
    Fields fields;
    // The name cannot contain a space, so the first " = " ends it and a later one stays part of
    // the value.
    static const QRegularExpression line("^(\\w+)\\.(\\S+) = (.*)$");
    static const QRegularExpression thumbnail("^thumbnail = (\\d+) bytes$");
    *thumbnailSize = -1;
    for (const QString& text : output.split('\n', Qt::SkipEmptyParts)) {
        if (const auto m = thumbnail.match(text); m.hasMatch()) {
            *thumbnailSize = m.captured(1).toLongLong();
            continue;
        }
        const auto m = line.match(text);
        if (!m.hasMatch())
            continue;
        // A name that gives no tag number is dropped here and never reaches the comparison. If a
        // key comes twice, the later line replaces the earlier one.
        const auto id = idOf(m.captured(1), m.captured(2));
        if (id)
            fields.insert({m.captured(1), *id}, {QString(), m.captured(3)});
    }
    return fields;
}

Fields peerFields(const QString& output)
{
    // Maps exiv2's group names to exifdump's set names, so that both maps share their keys. Lines
    // of other groups are skipped.
    static const QHash<QString, QString> groups{{"Image", "primary"},
                                                {"Photo", "exif"},
                                                {"GPSInfo", "gps"},
                                                {"Iop", "interoperability"},
                                                {"Thumbnail", "thumbnail"}};
    static const QRegularExpression line(
        "^0x([0-9a-f]{4})\\s+Exif\\.(\\w+)\\.\\w+\\s+(\\w+)\\s?(.*)$");
    Fields fields;
    for (const QString& text : output.split('\n', Qt::SkipEmptyParts)) {
        const auto m = line.match(text);
        if (!m.hasMatch() || !groups.contains(m.captured(2)))
            continue;
        fields.insert({groups.value(m.captured(2)), quint16(m.captured(1).toUInt(nullptr, 16))},
                      {m.captured(3), m.captured(4).trimmed()});
    }
    return fields;
}

// Whether exifdump's text of a value says what the peer's does for its type.
bool agree(const Value& ours, const Value& peer)
{
    // Text is compared whole, because splitting at spaces would hide a difference in the number of
    // spaces.
    if (peer.type == "Ascii")
        return ours.text == peer.text;
    const QStringList a = ours.text.split(' ', Qt::SkipEmptyParts);
    const QStringList b = peer.text.split(' ', Qt::SkipEmptyParts);
    // A list that is cut short or too long fails here, which also keeps the index into b within
    // range below.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (peer.type == "Rational" || peer.type == "SRational") {
            const QStringList parts = b.at(i).split('/');
            if (parts.size() != 2)
                return false;
            // The peer prints a fraction and exifdump a decimal number, so the fraction is divided
            // out first: 1/250 must match 0.004.
            const double expected = parts.at(0).toDouble() / parts.at(1).toDouble();
            const double actual = a.at(i).toDouble();
            // The tolerance is 1e-12 for values up to 1 and grows with larger ones, so 123.4 may
            // differ by about 1.2e-10. This leaves room for rounding in the last digits only.
            if (std::abs(actual - expected) > 1e-12 * std::max(1.0, std::abs(expected)))
                return false;
        } else if (a.at(i).toLongLong() != b.at(i).toLongLong()) {
            // The remaining types are compared as whole numbers, so leading zeros make no
            // difference.
            return false;
        }
    }
    return true;
}

} // namespace

// Qt Test calls initTestCase once before the other slots, and they rely on the tool path and the
// thumbnail file it prepares. Each test runs once for every row that the slot of the same name
// ending in _data adds.
class ExifPeerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void agreesWithPeer_data();
    void agreesWithPeer();
    void craftedBlocksAgreeWithPeer_data();
    void craftedBlocksAgreeWithPeer();

private:
    QString _exifdump;
    // Holds thumb.jpg and the generated photos, and is deleted together with the test object.
    QTemporaryDir _dir;
};

void ExifPeerTest::initTestCase()
{
    // The program under test must exist, or the test fails. A missing peer tool only skips the
    // whole test class, as QSKIP in initTestCase does.
    _exifdump = qEnvironmentVariable("EXIFDUMP");
    QVERIFY2(QFile::exists(_exifdump), "EXIFDUMP must name the built exifdump");
    for (const char* tool : {"convert", "exiftool", "exiv2"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(QString("%1 is not installed (scripts/setup installs it)").arg(tool)));
    }
    QVERIFY(_dir.isValid());
    // Comes after the tool check because it needs convert. Rows with a thumbnail embed this file
    // and later compare its size.
    QVERIFY(runOk("convert", {"-size", "40x30", "xc:green", _dir.filePath("thumb.jpg")}));
}

void ExifPeerTest::agreesWithPeer_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("withThumbnail");
    QTest::addColumn<bool>("withJfif");
    for (int o = 1; o <= 8; ++o) {
        for (const char* order : {"II", "MM"}) {
            // Even orientations get a thumbnail in II files and odd ones in MM files. With JFIF on
            // orientations 1 to 4 only, the 16 rows cover each mix of thumbnail and JFIF twice in
            // both byte orders.
            const bool thumbnail = ((o % 2) == 0) != (QByteArray(order) == "MM");
            const bool jfif = o <= 4;
            QTest::addRow("orientation %d %s%s%s", o, order, thumbnail ? " thumbnail" : "",
                          jfif ? " JFIF" : "")
                << o << QString(order) << thumbnail << jfif;
        }
    }
}

void ExifPeerTest::agreesWithPeer()
{
    QFETCH(int, orientation);
    QFETCH(QString, order);
    QFETCH(bool, withThumbnail);
    QFETCH(bool, withJfif);

    // The name differs for every row, such as photo_3_MM_1.jpg, so no row starts from a file that
    // another has already tagged.
    const QString file =
        _dir.filePath(QString("photo_%1_%2_%3.jpg").arg(orientation).arg(order).arg(withThumbnail));
    QVERIFY(runOk("convert", {"-size", "160x120", "gradient:red-blue", file}));
    // With -n exiftool takes the values as raw numbers, so Orientation=6 is stored as 6 instead of
    // being looked up as a description.
    QStringList write{"-q",
                      "-overwrite_original",
                      "-n",
                      "-ExifByteOrder=" + order,
                      QString("-Orientation=%1").arg(orientation),
                      "-Make=Orvanta Test",
                      "-Model=Peer 1",
                      "-Software=peer-test 2.0",
                      "-Artist=A. Person",
                      "-Copyright=(c) nobody",
                      "-ImageDescription=a longer description text",
                      "-XResolution=300",
                      "-YResolution=300",
                      "-ResolutionUnit=2",
                      "-ModifyDate=2024:05:06 07:08:09",
                      "-ExposureTime=0.004",
                      "-FNumber=2.8",
                      "-ISO=400",
                      "-DateTimeOriginal=2024:05:06 07:08:09",
                      "-CreateDate=2024:05:06 07:08:10",
                      "-FocalLength=4.25",
                      "-ExposureCompensation=-0.7",
                      "-BrightnessValue=-1.25",
                      "-ShutterSpeedValue=8",
                      "-Flash=16",
                      "-MeteringMode=5",
                      "-WhiteBalance=1",
                      "-FocalLengthIn35mmFormat=28",
                      "-SubSecTime=123",
                      "-ColorSpace=1",
                      "-ExifImageWidth=160",
                      "-ExifImageHeight=120",
                      "-DigitalZoomRatio=1.5",
                      "-ExposureProgram=2",
                      "-InteropIndex=R98",
                      "-GPSLatitude=52.516",
                      "-GPSLatitudeRef=N",
                      "-GPSLongitude=13.377",
                      "-GPSLongitudeRef=E",
                      "-GPSAltitude=34.5",
                      "-GPSAltitudeRef=0",
                      "-GPSTimeStamp=10:11:12",
                      "-GPSDateStamp=2024:05:06",
                      "-GPSMapDatum=WGS-84",
                      "-GPSSpeed=3.5",
                      "-GPSSpeedRef=K",
                      "-GPSImgDirection=123.4",
                      "-GPSImgDirectionRef=T"};
    // The <= form makes exiftool read the value from the named file.
    if (withThumbnail)
        write << "-ThumbnailImage<=" + _dir.filePath("thumb.jpg");
    // convert writes a JFIF segment by itself, so rows without one have to delete it.
    if (!withJfif)
        write << "-JFIF:all=";
    write << file;
    QVERIFY(runOk("exiftool", write));

    // The file has the layout this row is about.
    QFile jpeg(file);
    QVERIFY(jpeg.open(QIODevice::ReadOnly));
    const QByteArray head = jpeg.read(64);
    // Bytes 2 and 3 are the first marker after the start of the image: APP0 for JFIF, APP1 for
    // Exif.
    QCOMPARE(head.mid(2, 2), withJfif ? QByteArray("\xFF\xE0") : QByteArray("\xFF\xE1"));
    const qsizetype exifAt = head.indexOf(QByteArray("Exif\0\0", 6));
    // The start marker, the APP1 marker and the segment length take 2 bytes each, which gives 6. A
    // JFIF segment of 18 bytes in front moves this to 24.
    QCOMPARE(exifAt, withJfif ? 24 : 6);
    QCOMPARE(head.mid(exifAt + 6, 2), order.toLatin1());

    int code = -1;
    const QString dump = run(_exifdump, {file}, &code);
    QCOMPARE(code, 0);
    qint64 thumbnailSize = -1;
    const Fields ours = ourFields(dump, &thumbnailSize);
    const Fields peer = peerFields(run("exiv2", {"-PExkyv", file}));

    const QPair<QString, quint16> orientationKey{"primary", 0x0112};
    QVERIFY2(ours.contains(orientationKey), qPrintable(dump));
    QVERIFY(peer.contains(orientationKey));
    // Both readers are held to the number written, since agreement alone would not show a mistake
    // they share.
    QCOMPARE(ours.value(orientationKey).text, QString::number(orientation));
    QCOMPARE(peer.value(orientationKey).text, QString::number(orientation));

    // The loop walks exifdump's values only, so the peer may print more without failing the test.
    int compared = 0;
    for (auto it = ours.cbegin(); it != ours.cend(); ++it) {
        const QString where =
            QString("%1 0x%2").arg(it.key().first).arg(it.key().second, 4, 16, QChar('0'));
        // Checked before the lookup, because value() returns an empty default for a missing key.
        QVERIFY2(peer.contains(it.key()), qPrintable("only exifdump prints " + where));
        const Value& theirs = peer.value(it.key());
        QVERIFY2(agree(*it, theirs),
                 qPrintable(QString("%1: exifdump %2, peer %3 %4")
                                .arg(where, it->text, theirs.type, theirs.text)));
        ++compared;
    }
    // The values written above must all have been compared, in every directory.
    for (const auto& key : {QPair<QString, quint16>{"primary", 0x010f},
                            {"primary", 0x011a},
                            {"exif", 0x829a},
                            {"exif", 0x9204},
                            {"exif", 0x9203},
                            {"interoperability", 0x0001},
                            {"gps", 0x0002},
                            {"gps", 0x001d}}) {
        // Being in exifdump's map is enough here, as the loop above has already compared each of
        // its entries with the peer.
        QVERIFY2(ours.contains(key), qPrintable(QString("%1 %2").arg(key.first).arg(key.second)));
    }
    QVERIFY(compared >= 30);

    if (withThumbnail) {
        const QPair<QString, quint16> lengthKey{"thumbnail", 0x0202};
        QVERIFY(peer.contains(lengthKey));
        // The size exifdump reports must equal both the length stored under tag 0x0202 and the
        // size of the file that was embedded.
        QCOMPARE(thumbnailSize, peer.value(lengthKey).text.toLongLong());
        QCOMPARE(thumbnailSize, QFileInfo(_dir.filePath("thumb.jpg")).size());
    } else {
        QCOMPARE(thumbnailSize, -1);
    }
}

void ExifPeerTest::craftedBlocksAgreeWithPeer_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("type");
    // The peer gives up on directories of more than 256 entries, so these stay below.
    QTest::newRow("few entries, short lists") << 6 << 10 << 3;
    // craftedJpeg adds four entries of its own, so 250 here makes a directory of 254.
    QTest::newRow("250 entries of 2000 bytes") << 250 << 2000 << 1;
    QTest::newRow("250 texts of 500 bytes") << 250 << 500 << 2;
}

// Every link of a crafted block names the primary IFD: both readers read it once, follow no
// link back to it, and print the same values.
void ExifPeerTest::craftedBlocksAgreeWithPeer()
{
    QFETCH(int, entries);
    QFETCH(int, count);
    QFETCH(int, type);
    // The fields not set here keep their defaults: the values lie at offset 8, which is the
    // directory itself, and the file is 64 KB long.
    exiffixture::CraftedBlock crafted;
    crafted.entries = quint16(entries);
    crafted.count = quint32(count);
    crafted.type = quint16(type);
    const QString file =
        _dir.filePath(QString("crafted_%1_%2_%3.jpg").arg(entries).arg(count).arg(type));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    const QByteArray bytes = exiffixture::craftedJpeg(crafted);
    QCOMPARE(out.write(bytes), bytes.size());
    // Closing flushes the buffered bytes to disk, which must happen before the two readers open
    // the file.
    out.close();

    int code = -1;
    const QString dump = run(_exifdump, {file}, &code);
    QCOMPARE(code, 0);
    qint64 thumbnailSize = -1;
    const Fields ours = ourFields(dump, &thumbnailSize);
    const Fields peer = peerFields(run("exiv2", {"-PExkyv", file}));
    // The next-IFD link leads back to the primary directory, so there is no thumbnail to report.
    QCOMPARE(thumbnailSize, -1);
    for (const auto& key :
         {QPair<QString, quint16>{"primary", 0x0112}, {"primary", 0x8769}, {"primary", 0x8825}}) {
        QVERIFY(ours.contains(key));
        QVERIFY(peer.contains(key));
    }
    QCOMPARE(ours.value({"primary", 0x0112}).text, QString("6"));
    // A reader that followed a link back would list the same entries again under another set.
    for (auto it = peer.cbegin(); it != peer.cend(); ++it)
        QCOMPARE(it.key().first, QString("primary"));
    for (auto it = ours.cbegin(); it != ours.cend(); ++it) {
        QCOMPARE(it.key().first, QString("primary"));
        // Unlike in agreesWithPeer, a value that only exifdump prints is accepted here.
        if (peer.contains(it.key()))
            QVERIFY2(agree(*it, peer.value(it.key())), qPrintable(it->text));
    }
}

QTEST_GUILESS_MAIN(ExifPeerTest)
#include "tst_exif_peer.moc"
