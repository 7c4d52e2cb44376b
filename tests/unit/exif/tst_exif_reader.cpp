// The EXIF reader over fixtures built byte by byte: recognition, byte order, the directory
// chain, entry values, the thumbnail copy and the end-of-data failure.

#include "API/exif/ExifInfo.h"
#include "ExifBlockBuilder.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace exiffixture;

// Test table columns are stored by meta type, so the fixture types must be declared before
// addColumn and QFETCH can carry a QList of entries.
Q_DECLARE_METATYPE(exiffixture::Prefix)
Q_DECLARE_METATYPE(exiffixture::Entry)
Q_DECLARE_METATYPE(QList<exiffixture::Entry>)

namespace {
// A table cell for a crafted block (the builder's struct has no metatype of its own).
struct CraftedBlockRow {
    exiffixture::CraftedBlock block;
};
} // namespace
// The macro specialises a Qt template and has to stand at global scope, which is why the unnamed
// namespace is closed before it and opened again after.
Q_DECLARE_METATYPE(CraftedBlockRow)

namespace {

// Builds a TIFF block whose primary directory holds one SHORT, tag 0x0112. The result has no JPEG
// wrapper, so callers pass it through jpeg() before reading it.
QByteArray orientationBlock(quint16 orientation, const QByteArray& byteOrder = "II")
{
    TiffBlock b;
    b.byteOrder = byteOrder;
    b.primary.entries = {shorts(0x0112, {orientation})};
    return b.build();
}

// The value of a field in the primary IFD of a fixture, or an invalid QVariant.
QVariant primaryField(const ExifInfo& info, const QString& name)
{
    // Both the directory set and its primary directory can be absent. Returning an invalid value
    // lets a comparison fail with a message instead of dereferencing nothing.
    if (!info.ifds() || !info.ifds()->primary())
        return QVariant();
    return info.ifds()->primary()->field(name);
}

// Compares two variants by type as well as by value. QVariant's own comparison converts between
// numeric types, so a signed 5 would pass for an unsigned 5 without the meta type check.
bool sameValue(const QVariant& actual, const QVariant& expected)
{
    // NaN differs from itself, so a row expecting 0/0 needs its own test. If the actual value is
    // not a double, control falls through and the type check below gives false.
    if (expected.typeId() == QMetaType::Double && actual.typeId() == QMetaType::Double &&
        std::isnan(expected.toDouble()))
        return std::isnan(actual.toDouble());
    return actual.metaType() == expected.metaType() && actual == expected;
}

} // namespace

// QTest runs each private slot as a test and calls the slot with the same name plus _data first to
// fill its table; the test then runs once for each row. The two names must keep matching, or the
// test finds no data to fetch.
class ExifReaderTest : public QObject {
    Q_OBJECT

private slots:
    void recognition_data();
    void recognition();
    void byteOrder_data();
    void byteOrder();
    void headerMarkAndOffsetIgnored_data();
    void headerMarkAndOffsetIgnored();
    void orientation_data();
    void orientation();
    void subDirectories();
    void nextIfdZero();
    void interoperabilityOnlyFromExif();
    void directoriesReadOnce_data();
    void directoriesReadOnce();
    void craftedBlocks_data();
    void craftedBlocks();
    void values_data();
    void values();
    void names();
    void tableRowsWithoutNamesOrIds();
    void thumbnail();
    void endOfData_data();
    void endOfData();
    void everyTruncationFails_data();
    void everyTruncationFails();
    void keepsNoReferenceToTheBuffer();
};

void ExifReaderTest::recognition_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("recognised");
    QTest::addColumn<quint32>("position");

    const QByteArray block = orientationBlock(3);
    // The position is that of the TIFF header in the file: 2 bytes start-of-image, 4 bytes APP1
    // marker and length, and 6 bytes Exif header make 12.
    QTest::newRow("APP1 after SOI") << jpeg(block, Prefix::Direct) << true << 12u;
    // A JFIF segment of length 16 takes 18 bytes with its marker, so the header moves from 12 to
    // 30.
    QTest::newRow("16-byte JFIF then APP1") << jpeg(block, Prefix::Jfif) << true << 30u;
    // Only the 16-byte form is stepped over. With a longer JFIF segment the reader does not search
    // on for APP1 and reports no Exif data, without an error.
    QTest::newRow("JFIF of 18 bytes") << jpeg(block, Prefix::JfifLong) << false << 0u;
    QTest::newRow("APP2 before APP1") << jpeg(block, Prefix::OtherFirst) << false << 0u;
    QByteArray comment = jpeg(block);
    // The segment goes in right after the two start-of-image bytes. Its length 4 counts the length
    // field and "hi"; the explicit size 6 is needed because the literal contains a zero byte.
    comment.insert(2, QByteArray("\xFF\xFE\x00\x04hi", 6));
    QTest::newRow("comment before APP1") << comment << false << 0u;
    QByteArray noSoi = jpeg(block);
    noSoi[1] = char(0xD9);
    QTest::newRow("no start-of-image") << noSoi << false << 0u;
    QByteArray badHeader = jpeg(block);
    // The Exif header starts at byte 6, after start-of-image and the APP1 marker and length, so
    // this changes its fourth letter.
    badHeader[6 + 3] = 'g'; // "Exig"
    QTest::newRow("no Exif header") << badHeader << false << 0u;
    QByteArray badHeaderZero = jpeg(block);
    badHeaderZero[6 + 5] = 1;
    QTest::newRow("Exif header without its second zero") << badHeaderZero << false << 0u;
    // The explicit length keeps the embedded zeros. Bytes of another format leave the reader
    // empty, whereas a buffer that runs out during recognition throws.
    QTest::newRow("a PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\0", 12) << false << 0u;
}

void ExifReaderTest::recognition()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, recognised);
    QFETCH(quint32, position);

    // Construction must succeed for unrecognised input too; the result then shows in the empty
    // optionals, not in an exception.
    const ExifInfo info(bytes);
    QCOMPARE(info.tiffHeader().has_value(), recognised);
    QCOMPARE(info.ifds().has_value(), recognised);
    QVERIFY(!info.thumbnailData());
    // The optionals may be dereferenced only in recognised rows. The position 0 in the other rows
    // is a filler that is not compared.
    if (recognised) {
        QCOMPARE(info.tiffHeader()->position(), position);
        QCOMPARE(primaryField(info, "Orientation"), QVariant(3u));
    }
}

void ExifReaderTest::byteOrder_data()
{
    QTest::addColumn<QByteArray>("order");
    QTest::addColumn<TIFFHeader::Endian>("endian");
    QTest::newRow("II") << QByteArray("II") << TIFFHeader::Endian::Little;
    QTest::newRow("MM") << QByteArray("MM") << TIFFHeader::Endian::Big;
    // Little-endian is chosen for "II" alone. A mixed or unknown pair is not rejected but read as
    // big-endian.
    QTest::newRow("IM") << QByteArray("IM") << TIFFHeader::Endian::Big;
    QTest::newRow("other pair") << QByteArray("\x00\x01", 2) << TIFFHeader::Endian::Big;
}

void ExifReaderTest::byteOrder()
{
    QFETCH(QByteArray, order);
    QFETCH(TIFFHeader::Endian, endian);

    // Every multi-byte value must follow the header's order: a SHORT, a LONG at an offset,
    // a RATIONAL and the count of a list.
    TiffBlock b;
    b.byteOrder = order;
    // The values differ when their bytes are swapped: 0x0102 would read as 0x0201. Two LONGs take
    // 8 bytes, more than the 4 an entry can hold, so they also exercise an offset in the given
    // order.
    b.primary.entries = {shorts(0x0112, {0x0102}), longs(0x0100, {0x01020304, 5}),
                         rationals(0x011a, {{3, 4}})};
    const ExifInfo info(jpeg(b.build()));
    QVERIFY(info.tiffHeader());
    QCOMPARE(info.tiffHeader()->endian(), endian);
    QCOMPARE(primaryField(info, "Orientation"), QVariant(0x0102u));
    // A list keeps its element type, here quint32, while the single SHORT above is widened to
    // quint32.
    QCOMPARE(primaryField(info, "ImageWidth").value<QList<quint32>>(),
             (QList<quint32>{0x01020304, 5}));
    QCOMPARE(primaryField(info, "XResolution"), QVariant(0.75));
}

void ExifReaderTest::headerMarkAndOffsetIgnored_data()
{
    QTest::addColumn<quint16>("mark");
    QTest::addColumn<quint32>("firstOffset");
    // The reader takes the primary directory from directly behind the 8-byte header. Neither the
    // mark nor the stated offset affects that, so even an offset far past the end must not raise
    // an error.
    QTest::newRow("mark 43") << quint16(43) << 8u;
    QTest::newRow("first offset 16") << quint16(42) << 16u;
    QTest::newRow("first offset past the end") << quint16(42) << 0xFFFFFFF0u;
}

void ExifReaderTest::headerMarkAndOffsetIgnored()
{
    QFETCH(quint16, mark);
    QFETCH(quint32, firstOffset);
    TiffBlock b;
    b.mark = mark;
    b.firstOffset = firstOffset;
    b.primary.entries = {shorts(0x0112, {8})};
    const ExifInfo info(jpeg(b.build()));
    QCOMPARE(primaryField(info, "Orientation"), QVariant(8u));
}

void ExifReaderTest::orientation_data()
{
    QTest::addColumn<quint16>("value");
    QTest::addColumn<QByteArray>("order");
    // Zero is included beside 1 to 8 because a zero value is kept in its entry but left out of the
    // keyed fields.
    for (quint16 v = 0; v <= 8; ++v) {
        QTest::addRow("%d little", v) << v << QByteArray("II");
        QTest::addRow("%d big", v) << v << QByteArray("MM");
    }
}

void ExifReaderTest::orientation()
{
    QFETCH(quint16, value);
    QFETCH(QByteArray, order);
    const ExifInfo info(jpeg(orientationBlock(value, order)));
    const IFD& primary = *info.ifds()->primary();
    const IFDEntry* entry = primary.getEntryByTagID(0x0112);
    QVERIFY(entry);
    QCOMPARE(entry->tagName(), QString("Orientation"));
    QCOMPARE(entry->data(), QVariant(quint32(value)));
    // The two views of a directory part here: for 0 the entry still returns an unsigned 0, while
    // hasField is false and field gives an invalid variant.
    QCOMPARE(primary.hasField("Orientation"), value != 0);
    QCOMPARE(primary.field("Orientation"), value ? QVariant(quint32(value)) : QVariant());
}

void ExifReaderTest::subDirectories()
{
    const ExifInfo info(jpeg(fullBlock().build()));
    const IFDSet& set = *info.ifds();
    // All five directories must be there before any is dereferenced below.
    QVERIFY(set.primary() && set.exif() && set.gps() && set.interoperability() && set.thumbnail());

    // Followed pointers leave the keyed record, their entries stay.
    const IFD& primary = *set.primary();
    QVERIFY(!primary.hasField("ExifIFDPointer"));
    QVERIFY(!primary.hasField("GPSInfoIFDPointer"));
    QVERIFY(primary.getEntryByTagName("ExifIFDPointer"));
    QVERIFY(primary.getEntryByTagName("GPSInfoIFDPointer"));
    QVERIFY(!set.exif()->hasField("InteroperabilityIFDPointer"));
    QVERIFY(set.exif()->getEntryByTagID(0xa005));

    // The level text joins the directory number, a literal "th" and the name of the tag table.
    // Sub-directories of the primary carry 0, and the thumbnail directory shares the TIFF table
    // but carries 1, hence "1th".
    QCOMPARE(primary.level(), QString("0th IFD TIFF Tags"));
    QCOMPARE(set.exif()->level(), QString("0th IFD Exif Private Tags"));
    QCOMPARE(set.gps()->level(), QString("0th IFD GPS Info Tags"));
    QCOMPARE(set.interoperability()->level(), QString("0th IFD Interoperability Tags"));
    QCOMPARE(set.thumbnail()->level(), QString("1th IFD TIFF Tags"));

    QCOMPARE(primary.field("Make"), QVariant(QString("Maker")));
    // numEnt is the count stored in the directory. It has to equal the size of the list, so the
    // followed pointers are still counted as entries.
    QCOMPARE(primary.numEnt, quint16(9));
    QCOMPARE(primary.entries.size(), 9);
    QCOMPARE(set.exif()->field("ExposureTime"), QVariant(1.0 / 125));
    QCOMPARE(set.exif()->field("ExposureBiasValue"), QVariant(-1.0 / 3));
    // These bytes are not turned into text, so the version is compared as a list of four character
    // codes.
    QCOMPARE(set.exif()->field("ExifVersion").value<QList<quint8>>(),
             (QList<quint8>{'0', '2', '3', '0'}));
    QCOMPARE(set.interoperability()->field("InteroperabilityIndex"), QVariant(QString("R98")));
    QCOMPARE(set.gps()->field("GPSLatitude").value<QList<double>>(),
             (QList<double>{52, 30, 12.34}));
    // A single signed LONG stays a qint32; widening it to unsigned like the other integers would
    // lose the sign.
    QCOMPARE(set.gps()->field("GPSLongitude"), QVariant(qint32(-7)));
    // GPSVersionID has the tag id 0 and is still found by it.
    QCOMPARE(set.gps()->getEntryByTagID(0)->tagName(), QString("GPSVersionID"));
    QCOMPARE(set.thumbnail()->field("Compression"), QVariant(6u));
}

void ExifReaderTest::nextIfdZero()
{
    TiffBlock b = fullBlock();
    // A next offset of 0 ends the chain. The thumbnail directory is then not reached and no
    // thumbnail is copied, but the Exif directory hangs on a pointer entry and is read as before.
    b.primaryNext = 0;
    const ExifInfo info(jpeg(b.build()));
    QVERIFY(!info.ifds()->thumbnail());
    QVERIFY(!info.thumbnailData());
    QVERIFY(info.ifds()->exif());
}

void ExifReaderTest::interoperabilityOnlyFromExif()
{
    // An Interoperability pointer in the primary or the thumbnail IFD is not followed, nor
    // are pointers in the thumbnail IFD; with no Exif IFD there is no Interoperability IFD.
    TiffBlock b;
    // Tag 0xa005 has no row in the TIFF table, so in the primary directory it appears under its
    // fallback name and remains a plain field.
    b.primary.entries = {shorts(0x0112, {1}), pointer(0xa005, Target::Interoperability)};
    b.interoperability = Directory{{ascii(0x0001, "R98")}};
    // The pointer leads to a directory that really exists. If the reader followed it from here,
    // exif() would be set and the test would fail.
    b.thumbnail = Directory{{pointer(0x8769, Target::Interoperability)}};
    const ExifInfo info(jpeg(b.build()));
    const IFDSet& set = *info.ifds();
    QVERIFY(!set.exif());
    QVERIFY(!set.interoperability());
    QVERIFY(set.primary()->hasField("UnknownTag_0xa005"));
    QVERIFY(set.thumbnail()->hasField("ExifIFDPointer"));
}

void ExifReaderTest::directoriesReadOnce_data()
{
    QTest::addColumn<QList<Entry>>("primary");
    QTest::addColumn<quint32>("next"); // 0: no link
    QTest::addColumn<QList<Entry>>("exif");
    QTest::addColumn<QString>(
        "readSlots"); // which of exif, gps, interoperability, thumbnail are read
    QTest::addColumn<QStringList>("pointerFields"); // pointers left unfollowed

    // The primary directory lies at offset 8, so all three links lead back to one already read.
    // Following any of them would read the same entries again and could go round without end.
    QTest::newRow("every link back to the primary IFD")
        << QList<Entry>{shorts(0x0112, {6}), longs(0x8769, {8}), longs(0x8825, {8})} << quint32(8)
        << QList<Entry>{} << "" << QStringList{"ExifIFDPointer", "GPSInfoIFDPointer"};
    // The Exif pointer is taken first and gets the directory. The GPS pointer with the same target
    // is then refused and stays behind as a field.
    QTest::newRow("Exif and GPS pointers share one directory")
        << QList<Entry>{shorts(0x0112, {6}), pointer(0x8769, Target::Exif),
                        pointer(0x8825, Target::Exif)}
        << quint32(0) << QList<Entry>{shorts(0x9209, {16})} << "exif"
        << QStringList{"GPSInfoIFDPointer"};
    // The Exif directory counts as read before its own pointers are looked at, otherwise this
    // self-reference would be read a second time as an Interoperability directory.
    QTest::newRow("Interoperability pointer to its own Exif directory")
        << QList<Entry>{shorts(0x0112, {6}), pointer(0x8769, Target::Exif)} << quint32(0)
        << QList<Entry>{shorts(0x9209, {16}), pointer(0xa005, Target::Exif)} << "exif"
        << QStringList{"InteroperabilityIFDPointer"};
}

// A directory reached a second time, by whichever link, is not read again.
void ExifReaderTest::directoriesReadOnce()
{
    QFETCH(QList<Entry>, primary);
    QFETCH(quint32, next);
    QFETCH(QList<Entry>, exif);
    QFETCH(QString, readSlots);
    QFETCH(QStringList, pointerFields);
    TiffBlock b;
    b.primary.entries = primary;
    b.primaryNext = next;
    if (!exif.isEmpty())
        b.exif = Directory{exif};
    const ExifInfo info(jpeg(b.build()));
    const IFDSet& set = *info.ifds();
    // Names are collected in the order given for the readSlots column, because the joined text is
    // compared as a whole. An empty text means that only the primary directory was read.
    QStringList read;
    if (set.exif())
        read << "exif";
    if (set.gps())
        read << "gps";
    if (set.interoperability())
        read << "interoperability";
    if (set.thumbnail())
        read << "thumbnail";
    QCOMPARE(read.join(' '), readSlots);
    QCOMPARE(set.primary()->field("Orientation"), QVariant(6u));
    // A pointer field is present exactly when the link was not followed. The check runs both ways:
    // a followed pointer, or one the row does not contain, must give no field.
    for (const char* name : {"ExifIFDPointer", "GPSInfoIFDPointer"})
        QCOMPARE(set.primary()->hasField(name), pointerFields.contains(name));
    if (set.exif()) {
        QCOMPARE(set.exif()->field("Flash"), QVariant(16u));
        QCOMPARE(set.exif()->hasField("InteroperabilityIFDPointer"),
                 pointerFields.contains("InteroperabilityIFDPointer"));
    }
}

void ExifReaderTest::craftedBlocks_data()
{
    QTest::addColumn<CraftedBlockRow>("block");
    QTest::addColumn<bool>("readable");
    // Gives each row its shape. The optional last argument replaces the entry count written in the
    // directory, so that it can differ from the number of entries actually there.
    auto row = [](const char* name, quint16 entries, quint32 count, quint16 type, quint32 valuesAt,
                  bool readable, std::optional<quint16> stated = {}) {
        CraftedBlock c;
        c.entries = entries;
        c.count = count;
        c.type = type;
        c.valuesAt = valuesAt;
        c.storedEntryCount = stated;
        QTest::newRow(name) << CraftedBlockRow{c} << readable;
    };
    // All entries name the same 64000 bytes from offset 8, which overlap the directory itself.
    // Copying each list at once would need 5400 times 64000, about 345 MB, for a file of some 64
    // KB.
    row("5400 entries of 64000 bytes each", 5400, 64000, 1, 8, true);
    row("5400 entries of 32000 shorts each", 5400, 32000, 3, 8, true);
    row("5400 entries of 8000 rationals each", 5400, 8000, 5, 8, true);
    row("5400 texts of 64000 bytes each", 5400, 64000, 2, 8, true);
    // The values start at 64900 because the entries occupy the bytes before: 5404 entries of 12
    // bytes plus the count and the header end at 64858. There 600 zero bytes can lie undisturbed.
    row("5400 texts of zero bytes only", 5400, 600, 2, 64900, true);
    // From offset 8 this count ends at 65525, one byte further than the block reaches.
    row("one value too many", 100, 65525 - 8, 1, 8, false);
    row("count of 2^32 - 1", 100, 0xFFFFFFFF, 3, 8, false);
    // 65535 entries of 12 bytes would need 786420 bytes, so the reader has to fail on the stated
    // count, although the 100 entries present are sound.
    row("directory states more entries than fit", 100, 4, 1, 8, false, 65535);
}

// Blocks an attacker would craft: each is read in time and memory bounded by its size, or
// ends with the end-of-data error; what is sane in them reads as usual.
void ExifReaderTest::craftedBlocks()
{
    QFETCH(CraftedBlockRow, block);
    QFETCH(bool, readable);
    const CraftedBlock& c = block.block;
    const QByteArray bytes = craftedJpeg(c);
    // The offsets and limits in the rows hold only for a file of exactly this size, so the builder
    // is checked before the reader.
    QCOMPARE(bytes.size(), c.size);
    if (!readable) {
        QVERIFY_THROWS_EXCEPTION(EndOfDataError, ExifInfo{bytes});
        return;
    }
    const ExifInfo info(bytes);
    const IFDSet& set = *info.ifds();
    const IFD& primary = *set.primary();
    QVERIFY(!set.exif() && !set.gps() && !set.interoperability() && !set.thumbnail());
    QVERIFY(!info.thumbnailData());
    QCOMPARE(primary.field("Orientation"), QVariant(6u));
    // The block has four entries besides the repeated ones, and none may be dropped, however large
    // the value it names.
    QCOMPARE(primary.entries.size(), qsizetype(c.entries) + 4);
    QCOMPARE(primary.entries.size(), qsizetype(primary.numEnt));

    const IFDEntry& last = primary.entries.last();
    QCOMPARE(last.numData(), c.count);
    // Offsets in the block count from the TIFF header, which lies at byte 12 of the file, so
    // values at 8 begin at file byte 20. The view borrows from bytes, which outlives it.
    const QByteArrayView values = QByteArrayView(bytes).sliced(12 + c.valuesAt);
    if (c.type == 2) {
        // The expected text loses all its trailing zeros, not just one, before it is decoded. Text
        // made only of zeros becomes empty and therefore has an entry but no field.
        QByteArray text = values.first(c.count).toByteArray();
        while (text.endsWith('\0'))
            text.chop(1);
        QCOMPARE(last.data(), QVariant(QString::fromUtf8(text)));
        QCOMPARE(primary.hasField(last.tagName()), !text.isEmpty());
        return;
    }
    QVERIFY(last.isList());
    QVERIFY(primary.hasField(last.tagName()));
    // The first values as stored, little-endian; the whole list only when asked.
    const QVariant head = last.firstValues(2);
    switch (c.type) {
    case 1:
        QCOMPARE(head.value<QList<quint8>>(),
                 (QList<quint8>{quint8(values[0]), quint8(values[1])}));
        // Expanding the full list is affordable here because it is done for a single entry.
        QCOMPARE(last.data().value<QList<quint8>>().size(), qsizetype(c.count));
        break;
    case 3:
        // The casts to quint8 come before the shift and the OR, since a plain char of 0x80 or more
        // may be negative and would fill the high byte with ones.
        QCOMPARE(head.value<QList<quint16>>(),
                 (QList<quint16>{quint16(quint8(values[0]) | quint8(values[1]) << 8),
                                 quint16(quint8(values[2]) | quint8(values[3]) << 8)}));
        break;
    case 5:
        QCOMPARE(head.value<QList<double>>().size(), 2);
        break;
    }
}

void ExifReaderTest::values_data()
{
    QTest::addColumn<QByteArray>("order");
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<quint16>("tag");
    QTest::addColumn<QVariant>("expected"); // the entry's value, invalid for none
    // Says whether the keyed record has the tag as well. Zero, NaN and empty text do not get a
    // field; infinity does, and so does an empty list.
    QTest::addColumn<bool>("field");

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const QByteArray& order : {QByteArray("II"), QByteArray("MM")}) {
        // Returns a pointer because addRow gives a reference to a row that must not be copied, and
        // an auto return type would drop the reference. Each use dereferences it to stream the
        // cells.
        auto row = [&order](const char* name) {
            return &QTest::addRow("%s %s", name, order.constData());
        };
        *row("ASCII of 4 bytes, in the entry")
            << order << QList<Entry>{ascii(0x010f, "abc")} << quint16(0x010f)
            << QVariant(QString("abc")) << true;
        *row("ASCII of 5 bytes, at its offset")
            << order << QList<Entry>{ascii(0x010f, "abcd")} << quint16(0x010f)
            << QVariant(QString("abcd")) << true;
        *row("ASCII without terminating zero")
            << order << QList<Entry>{ascii(0x010f, "abcdef", false)} << quint16(0x010f)
            << QVariant(QString("abcdef")) << true;
        *row("ASCII in UTF-8") << order << QList<Entry>{ascii(0x013b, "J\xc3\xb6rg")}
                               << quint16(0x013b) << QVariant(QString::fromUtf8("J\xc3\xb6rg"))
                               << true;
        *row("ASCII empty") << order << QList<Entry>{ascii(0x010f, "")} << quint16(0x010f)
                            << QVariant(QString()) << false;
        *row("RATIONAL 0/0") << order << QList<Entry>{rationals(0x011a, {{0, 0}})}
                             << quint16(0x011a) << QVariant(nan) << false;
        *row("RATIONAL 1/0") << order << QList<Entry>{rationals(0x011a, {{1, 0}})}
                             << quint16(0x011a) << QVariant(inf) << true;
        *row("RATIONAL 0/5") << order << QList<Entry>{rationals(0x011a, {{0, 5}})}
                             << quint16(0x011a) << QVariant(0.0) << false;
        *row("RATIONAL above 2^31") << order << QList<Entry>{rationals(0x011a, {{0x80000000LL, 2}})}
                                    << quint16(0x011a) << QVariant(1073741824.0) << true;
        *row("SRATIONAL -3/4") << order << QList<Entry>{rationals(0x9204, {{-3, 4}}, 10)}
                               << quint16(0x9204) << QVariant(-0.75) << true;
        *row("SRATIONAL -1/0") << order << QList<Entry>{rationals(0x9204, {{-1, 0}}, 10)}
                               << quint16(0x9204) << QVariant(-inf) << true;
        *row("SHORT count 2, in the entry")
            << order << QList<Entry>{shorts(0x0102, {8, 9})} << quint16(0x0102)
            << QVariant::fromValue(QList<quint16>{8, 9}) << true;
        *row("SHORT count 3, at its offset")
            << order << QList<Entry>{shorts(0x0102, {8, 9, 10})} << quint16(0x0102)
            << QVariant::fromValue(QList<quint16>{8, 9, 10}) << true;
        *row("SHORT count 0") << order << QList<Entry>{shorts(0x0102, {})} << quint16(0x0102)
                              << QVariant::fromValue(QList<quint16>{}) << true;
        *row("SHORT 65535") << order << QList<Entry>{shorts(0x0100, {65535})} << quint16(0x0100)
                            << QVariant(65535u) << true;
        *row("BYTE") << order << QList<Entry>{bytes(0x0000, {200})} << quint16(0x0000)
                     << QVariant(200u) << true;
        *row("UNDEFINED list") << order << QList<Entry>{bytes(0x0102, {1, 2, 3, 4, 5}, 7)}
                               << quint16(0x0102)
                               << QVariant::fromValue(QList<quint8>{1, 2, 3, 4, 5}) << true;
        *row("LONG max") << order << QList<Entry>{longs(0x0100, {0xFFFFFFFF})} << quint16(0x0100)
                         << QVariant(0xFFFFFFFFu) << true;
        *row("LONG 0") << order << QList<Entry>{longs(0x0100, {0})} << quint16(0x0100)
                       << QVariant(0u) << false;
        *row("SLONG -5") << order << QList<Entry>{slongs(0x0100, {-5})} << quint16(0x0100)
                         << QVariant(qint32(-5)) << true;
        *row("SLONG 0") << order << QList<Entry>{slongs(0x0100, {0})} << quint16(0x0100)
                        << QVariant(qint32(0)) << false;
        *row("SLONG list") << order << QList<Entry>{slongs(0x0100, {-1, 2})} << quint16(0x0100)
                           << QVariant::fromValue(QList<qint32>{-1, 2}) << true;
        // The reader has no value for these types. Count and offset are both at their maximum, so
        // any attempt to size or fetch the value would end in the end-of-data error and fail the
        // row.
        for (quint16 type : {0, 6, 8, 11, 12, 13}) {
            // No value, and the following entry is read at its proper place.
            *row(qPrintable(QString("type %1").arg(type)))
                << order
                << QList<Entry>{raw(0x0100, type, 0xFFFFFFFF, 0xFFFFFFFF), shorts(0x0112, {5})}
                << quint16(0x0100) << QVariant() << false;
        }
        *row("SHORT after an unlisted type")
            << order << QList<Entry>{raw(0x0100, 11, 1, 0x3F800000), shorts(0x0112, {5})}
            << quint16(0x0112) << QVariant(5u) << true;
        *row("later entry of the same name replaces the field")
            << order << QList<Entry>{shorts(0x0112, {3}), shorts(0x0112, {6})} << quint16(0x0112)
            << QVariant(3u) << true;
    }
}

void ExifReaderTest::values()
{
    QFETCH(QByteArray, order);
    QFETCH(QList<Entry>, entries);
    QFETCH(quint16, tag);
    QFETCH(QVariant, expected);
    QFETCH(bool, field);

    TiffBlock b;
    b.byteOrder = order;
    b.primary.entries = entries;
    const ExifInfo info(jpeg(b.build()));
    const IFD& primary = *info.ifds()->primary();
    // Entries without a value or with a repeated tag stay in the list, so its size matches the
    // fixture in every row.
    QCOMPARE(primary.entries.size(), entries.size());
    // Look-up by id returns the first match, while the keyed field comes from the last. With
    // 0x0112 stored as 3 and then 6, the entry gives 3 and the field 6.
    const IFDEntry* entry = primary.getEntryByTagID(tag);
    QVERIFY(entry);
    QVERIFY2(sameValue(entry->data(), expected), qPrintable(entry->data().toString()));
    QCOMPARE(primary.hasField(entry->tagName()), field);
    if (field) {
        // The last entry of a name gives the field.
        const IFDEntry& last =
            *std::find_if(primary.entries.rbegin(), primary.entries.rend(),
                          [&](const IFDEntry& e) { return e.tagName() == entry->tagName(); });
        QVERIFY(sameValue(primary.field(entry->tagName()), last.data()));
    }
    // Selects the rows whose first entry was given a raw value; their second entry holds 5.
    // Testing the size alone would also catch the repeated-tag row, whose field is 6.
    if (entries.size() > 1 && entries.at(0).forcedValue)
        QCOMPARE(primary.field("Orientation"), QVariant(5u));
}

void ExifReaderTest::names()
{
    TiffBlock b;
    b.primary.entries = {shorts(0x1234, {1}), shorts(0x0001, {2}), shorts(0x0112, {3})};
    b.primary.entries.append(pointer(0x8769, Target::Exif));
    b.exif = Directory{{shorts(0x0112, {4}), shorts(0x829a, {5})}};
    const ExifInfo info(jpeg(b.build()));
    const IFD& primary = *info.ifds()->primary();
    QCOMPARE(primary.entries.at(0).tagName(), QString("UnknownTag_0x1234"));
    QVERIFY(!primary.entries.at(0).tag());
    // The fallback name writes the id in hexadecimal without padding, so 0x0001 becomes 0x1.
    QCOMPARE(primary.entries.at(1).tagName(), QString("UnknownTag_0x1"));
    // A table row has a descriptive title as well as a field name. tag()->tagName is the title,
    // whereas the entry's tagName() is the field name, "Orientation".
    QCOMPARE(primary.entries.at(2).tag()->tagName, QString("Orientation of image"));
    QCOMPARE(primary.entries.at(2).type()->name, "SHORT");
    QCOMPARE(primary.field("UnknownTag_0x1234"), QVariant(1u));

    const IFD& exif = *info.ifds()->exif();
    // Each directory is matched against its own table. Id 0x0112 is known in the TIFF table but
    // not in the Exif one, so the same tag gets a fallback name here.
    QCOMPARE(exif.entries.at(0).tagName(), QString("UnknownTag_0x112"));
    QCOMPARE(exif.field("UnknownTag_0x112"), QVariant(4u));
    QVERIFY(!exif.hasField("Orientation"));
    QCOMPARE(exif.entries.at(1).tagName(), QString("ExposureTime"));

    // Look-ups of what no entry has find nothing, in directories that have entries.
    QVERIFY(!primary.getEntryByTagID(0x0100));
    QVERIFY(!primary.getEntryByTagName("ImageWidth"));
    // Look-up by name uses the field name, so the title from the table finds nothing.
    QVERIFY(!primary.getEntryByTagName("Orientation of image"));
    QVERIFY(!exif.getEntryByTagName("Orientation"));
    QVERIFY(!exif.getEntryByTagID(0x8769));
    QVERIFY(!primary.hasField("Nothing"));
    QVERIFY(!primary.field("Nothing").isValid());
}

void ExifReaderTest::tableRowsWithoutNamesOrIds()
{
    // A row without a field name gives the fallback name but is still the entry's row; a row
    // without a usable id matches nothing.
    const TagSet table = TagSet::fromXml(R"(<tags level="test">
        <tag tag_name="No field name" field_name="" id="0x0010" compressed="O">
            <uncompressed chunky="O" planar="O" ycc="O"/></tag>
        <tag tag_name="No id" field_name="NoId" compressed="O"/>
        <tag tag_name="Bad id" field_name="BadId" id="0xzz" compressed="O"/>
        <tag tag_name="Second" field_name="Named" id="0x10" compressed="M"/>
        <tag tag_name="Upper" field_name="Upper" id="0X0A0B" compressed="M"/>
        </tags>)");
    QCOMPARE(table.level(), QString("test"));
    // Rows without a usable id are kept in the table; they are only left out of matching.
    QCOMPARE(table.rows().size(), 5);
    QCOMPARE(table.rows().at(0).chunky, QString("O"));

    QByteArray bytes;
    auto put16 = [&bytes](quint16 v) { bytes.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto put32 = [&](quint32 v) { put16(quint16(v & 0xFFFF)), put16(quint16(v >> 16)); };
    put16(3);
    // Each entry is 12 bytes: id, type 3 for SHORT, count 1 and the value 7 in the entry itself.
    // No entry needs an offset, so no further bytes have to follow the directory.
    for (quint16 tag : {0x0010, 0x0000, 0x0a0b}) {
        put16(tag), put16(3), put32(1), put32(7);
    }
    ByteStream stream(bytes);
    // A bare directory has no header to tell the byte order, so it must be set before the IFD is
    // constructed.
    stream.setLittleEndian(true);
    const IFD ifd(stream, table, 0);
    // The constructor stops right behind the entries, at 2 + 36 = 38. It does not read a next
    // offset; the buffer has none, so doing so would run out of data.
    QCOMPARE(stream.position(), quint64(2 + 3 * 12));
    QCOMPARE(ifd.entries.at(0).tag()->tagName, QString("No field name"));
    // Two rows share id 0x10. The entry's row is the first of them, but the name comes from the
    // first that has a field name, so tag() and tagName() can draw on different rows.
    QCOMPARE(ifd.entries.at(0).tagName(), QString("Named"));
    // Id 0 is the critical case: if a missing or malformed id were stored as 0, this entry would
    // match the NoId or BadId row.
    QVERIFY(!ifd.entries.at(1).tag());
    QCOMPARE(ifd.entries.at(1).tagName(), QString("UnknownTag_0x0"));
    QCOMPARE(ifd.entries.at(2).tagName(), QString("Upper"));

    const TagSet unnamed = TagSet::fromXml(R"(<tags level="x">
        <tag tag_name="Only" field_name="" id="0x0010"/></tags>)");
    ByteStream again(bytes);
    again.setLittleEndian(true);
    const IFD other(again, unnamed, 0);
    // With no other row to supply a name, the fallback is used, yet tag() still returns the
    // matching row.
    QCOMPARE(other.entries.at(0).tagName(), QString("UnknownTag_0x10"));
    QVERIFY(other.entries.at(0).tag());
}

void ExifReaderTest::thumbnail()
{
    // The block is kept in a variable because its thumbnail bytes are compared below. The JFIF
    // prefix moves the TIFF header to 30, so the copy is right only if the thumbnail start is
    // counted from the header.
    const TiffBlock b = fullBlock("MM");
    const ExifInfo info(jpeg(b.build(), Prefix::Jfif));
    QVERIFY(info.thumbnailData());
    QCOMPARE(*info.thumbnailData(), b.thumbnailBytes);
    const IFD& ifd1 = *info.ifds()->thumbnail();
    // Start and length leave the keyed record once they have been used for the copy, just as
    // followed directory pointers do, while their entries remain.
    QVERIFY(!ifd1.hasField("JPEGInterchangeFormat"));
    QVERIFY(!ifd1.hasField("JPEGInterchangeFormatLength"));
    QVERIFY(ifd1.getEntryByTagName("JPEGInterchangeFormat"));

    // Without its length there is no thumbnail, and the start stays a field.
    TiffBlock noLength = fullBlock();
    // The length is the last entry of the fixture's thumbnail directory; removing it leaves the
    // start without a partner.
    noLength.thumbnail->entries.removeLast();
    const ExifInfo without(jpeg(noLength.build()));
    QVERIFY(!without.thumbnailData());
    QVERIFY(without.ifds()->thumbnail()->hasField("JPEGInterchangeFormat"));

    // The primary IFD's JPEG fields are not a thumbnail.
    TiffBlock primaryOnly;
    primaryOnly.primary.entries = {pointer(0x0201, Target::ThumbnailStart),
                                   pointer(0x0202, Target::ThumbnailLength)};
    primaryOnly.thumbnailBytes = "abcd";
    QVERIFY(!ExifInfo(jpeg(primaryOnly.build())).thumbnailData());
}

void ExifReaderTest::endOfData_data()
{
    QTest::addColumn<QByteArray>("bytes");

    auto withPrimary = [](QList<Entry> entries) {
        TiffBlock b;
        b.primary.entries = entries;
        return jpeg(b.build());
    };
    // Having no bytes at all is an error, not an unrecognised format: the reader cannot even
    // compare the start-of-image mark.
    QTest::newRow("empty buffer") << QByteArray();
    QTest::newRow("SOI only") << QByteArray("\xFF\xD8", 2);
    // The JFIF segment covers bytes 2 to 19, so a cut at 12 falls within it.
    QTest::newRow("ends inside the JFIF segment")
        << jpeg(orientationBlock(1), Prefix::Jfif).left(12);
    QTest::newRow("ends inside the Exif header") << jpeg(orientationBlock(1)).left(9);
    QTest::newRow("value offset past the end") << withPrimary({raw(0x010f, 2, 10, 0x00FFFFFF)});
    // Added to the header position 12 in 32 bits, this offset would wrap to 11 and land inside the
    // buffer. The sum has to be formed or checked in a wider type.
    QTest::newRow("value offset at 2^32-1") << withPrimary({raw(0x010f, 2, 10, 0xFFFFFFFF)});
    QTest::newRow("false SHORT count") << withPrimary({raw(0x0102, 3, 0xFFFFFFFF, 8)});
    QTest::newRow("false RATIONAL count") << withPrimary({raw(0x011a, 5, 0x7FFFFFFF, 8)});
    // 0x40000001 LONGs are 4 bytes when the product wraps at 32 bits.
    QTest::newRow("count times size past 2^32") << withPrimary({raw(0x0100, 4, 0x40000001, 8)});
    QTest::newRow("false entry count") << [] {
        QByteArray bytes = jpeg(orientationBlock(1));
        // The count changes from 1 to 255, which asks for 3060 bytes of entries that the small
        // block does not have.
        bytes[12 + 8] = char(0xFF); // numEnt of the primary IFD, little-endian
        return bytes;
    }();
    TiffBlock exifPast;
    exifPast.primary.entries = {longs(0x8769, {0x10000})};
    QTest::newRow("Exif IFD past the end") << jpeg(exifPast.build());
    TiffBlock nextPast;
    nextPast.primary.entries = {shorts(0x0112, {1})};
    // Only 0 means that no directory follows; the largest offset is a real link and must fail.
    nextPast.primaryNext = 0xFFFFFFFF;
    QTest::newRow("IFD1 past the end") << jpeg(nextPast.build());
    TiffBlock longThumbnail = fullBlock();
    // The fixture's thumbnail is 19 bytes long and ends the block, so a length of 20 goes exactly
    // one byte too far.
    longThumbnail.thumbnail->entries.last() = longs(0x0202, {20});
    QTest::newRow("thumbnail past the end") << jpeg(longThumbnail.build());
    TiffBlock farThumbnail = fullBlock();
    // The second entry of the thumbnail directory is its start. The length stays valid, so the
    // failure comes from the start alone.
    farThumbnail.thumbnail->entries[1] = longs(0x0201, {0xFFFFFFFF});
    QTest::newRow("thumbnail start past the end") << jpeg(farThumbnail.build());
}

void ExifReaderTest::endOfData()
{
    QFETCH(QByteArray, bytes);
    QVERIFY_THROWS_EXCEPTION(EndOfDataError, ExifInfo{bytes});
}

void ExifReaderTest::everyTruncationFails_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("direct, little-endian") << jpeg(fullBlock("II").build(), Prefix::Direct);
    QTest::newRow("JFIF, big-endian") << jpeg(fullBlock("MM").build(), Prefix::Jfif);
}

void ExifReaderTest::everyTruncationFails()
{
    QFETCH(QByteArray, bytes);
    // The thumbnail ends the block, so every shorter buffer runs out somewhere.
    QVERIFY(ExifInfo(bytes).thumbnailData());
    // Runs from the empty buffer to one byte short of the whole, so every boundary between two
    // structures is cut once.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        const QByteArray cut = bytes.left(length);
        bool failed = false;
        // A flag is used so that the message can name the failing length. Only EndOfDataError
        // counts; another exception type is not caught here and fails the test.
        try {
            const ExifInfo info(cut);
        } catch (const EndOfDataError&) {
            failed = true;
        }
        QVERIFY2(failed, qPrintable(QString("length %1 of %2").arg(length).arg(bytes.size())));
    }
}

void ExifReaderTest::keepsNoReferenceToTheBuffer()
{
    QByteArray bytes = jpeg(fullBlock().build());
    // The optional lets the test end the reader's lifetime at a chosen point, which the copy check
    // below needs.
    std::optional<ExifInfo> info(std::in_place, bytes);
    // The bytes are overwritten before they are released. Freed memory can keep its old content
    // for a while, and a view left pointing into it might otherwise still read the right values.
    bytes.fill('\0');
    bytes.clear();
    bytes.squeeze();
    QCOMPARE(info->ifds()->primary()->field("Model"), QVariant(QString("Model 9")));
    QCOMPARE(info->ifds()->gps()->field("GPSLatitudeRef"), QVariant(QString("N")));
    QCOMPARE(info->thumbnailData()->size(), 19);
    // The original is destroyed before the copy is read, so a copy that pointed into the
    // original's directories would be left dangling.
    const ExifInfo copy = *info;
    info.reset();
    QCOMPARE(copy.ifds()->primary()->field("Orientation"), QVariant(6u));
}

// Provides main() without a graphical application, so the test needs no display.
QTEST_GUILESS_MAIN(ExifReaderTest)
#include "tst_exif_reader.moc"
