// The five tag tables shipped with the EXIF reader: their levels, rows and order, and the
// support letters of the rows that tell the tables apart.

#include "API/exif/Tags.h"

#include <QTest>

namespace {

// Field names and ids in stored order, as "Name:0xhhhh" joined by spaces.
QString rowList(const TagSet& set)
{
    // Table order is kept, so one text comparison checks names, ids and their order together. The
    // id used is the row's own text, not numericId, so its spelling counts too: "Make:0x010f"
    // matches, while upper-case digits or a missing leading zero would not.
    QStringList parts;
    for (const TagRow& row : set.rows())
        parts << row.fieldName + ':' + row.id;
    return parts.join(' ');
}

// Pairs the two lists by position. They must be equally long, because the loop counts names only
// and reads ids at the same index.
QString expectedRows(const QStringList& names, const QList<quint16>& ids)
{
    QStringList parts;
    // Width 4, base 16 and the '0' fill give lower-case, zero-padded ids: 2 becomes "0x0002" and
    // 0x8769 becomes "0x8769".
    for (qsizetype i = 0; i < names.size(); ++i)
        parts << names.at(i) + ':' + QStringLiteral("0x%1").arg(ids.at(i), 4, 16, QChar('0'));
    return parts.join(' ');
}

// The result points into the set's own rows, so the set must outlive it. The first match wins, and
// nullptr means that no row has this exact field name.
const TagRow* rowByName(const TagSet& set, const QString& fieldName)
{
    for (const TagRow& row : set.rows()) {
        if (row.fieldName == fieldName)
            return &row;
    }
    return nullptr;
}

// Entry n belongs to entry n of tiffIds, and the primary and thumbnail tables both use this list.
// The compiler joins the string pieces, so each piece but the last needs its closing blank:
// without it two names would merge and the later names would pair with the wrong ids.
const QStringList tiffNames =
    QString(
        "ImageWidth ImageLength BitsPerSample Compression "
        "PhotometricInterpretation ImageDescription Make Model StripOffsets Orientation "
        "SamplesPerPixel RowsPerStrip StripByteCounts XResolution YResolution PlanarConfiguration "
        "ResolutionUnit TransferFunction Software DateTime Artist WhitePoint PrimaryChromaticities "
        "JPEGInterchangeFormat JPEGInterchangeFormatLength YCbCrCoefficients YCbCrSubSampling "
        "YCbCrPositioning ReferenceBlackWhite Copyright ExifIFDPointer GPSInfoIFDPointer")
        .split(' ');
// 32 ids in ascending order, one for each of the 32 names above. A new tag goes into both lists at
// the same position.
const QList<quint16> tiffIds{0x0100, 0x0101, 0x0102, 0x0103, 0x0106, 0x010e, 0x010f, 0x0110,
                             0x0111, 0x0112, 0x0115, 0x0116, 0x0117, 0x011a, 0x011b, 0x011c,
                             0x0128, 0x012d, 0x0131, 0x0132, 0x013b, 0x013e, 0x013f, 0x0201,
                             0x0202, 0x0211, 0x0212, 0x0213, 0x0214, 0x8298, 0x8769, 0x8825};
// Paired with exifIds by position, 57 entries each, with the same need for a blank between the
// joined pieces.
const QStringList exifNames =
    QString(
        "ExposureTime FNumber ExposureProgram SpectralSensitivity "
        "ISOSpeedRatings OECF ExifVersion DateTimeOriginal DateTimeDigitized "
        "ComponentsConfiguration "
        "CompressedBitsPerPixel ShutterSpeedValue ApertureValue BrightnessValue ExposureBiasValue "
        "MaxApertureValue SubjectDistance MeteringMode LightSource Flash FocalLength SubjectArea "
        "MakerNote UserComment SubSecTime SubSecTimeOriginal SubSecTimeDigitized FlashpixVersion "
        "ColorSpace PixelXDimension PixelYDimension RelatedSoundFile InteroperabilityIFDPointer "
        "FlashEnergy SpatialFrequencyResponse FocalPlaneXResolution FocalPlaneYResolution "
        "FocalPlaneResolutionUnit SubjectLocation ExposureIndex SensingMethod FileSource SceneType "
        "CFAPattern CustomRendered ExposureMode WhiteBalance DigitalZoomRatio "
        "FocalLengthIn35mmFilm "
        "SceneCaptureType GainControl Contrast Saturation Sharpness DeviceSettingDescription "
        "SubjectDistanceRange ImageUniqueID")
        .split(' ');
// These ids have gaps, for example from 0x829d to 0x8822, so they are written out instead of
// coming from range().
const QList<quint16> exifIds{
    0x829a, 0x829d, 0x8822, 0x8824, 0x8827, 0x8828, 0x9000, 0x9003, 0x9004, 0x9101, 0x9102, 0x9201,
    0x9202, 0x9203, 0x9204, 0x9205, 0x9206, 0x9207, 0x9208, 0x9209, 0x920a, 0x9214, 0x927c, 0x9286,
    0x9290, 0x9291, 0x9292, 0xa000, 0xa001, 0xa002, 0xa003, 0xa004, 0xa005, 0xa20b, 0xa20c, 0xa20e,
    0xa20f, 0xa210, 0xa214, 0xa215, 0xa217, 0xa300, 0xa301, 0xa302, 0xa401, 0xa402, 0xa403, 0xa404,
    0xa405, 0xa406, 0xa407, 0xa408, 0xa409, 0xa40a, 0xa40b, 0xa40c, 0xa420};
// Has no id list of its own: the ids run from 0 without gaps, so a name's position is its id.
// GPSLatitude, third in the list, has id 2.
const QStringList gpsNames =
    QString("GPSVersionID GPSLatitudeRef GPSLatitude GPSLongitudeRef "
            "GPSLongitude GPSAltitudeRef GPSAltitude GPSTimeStamp GPSSatellites GPSStatus "
            "GPSMeasureMode GPSDOP GPSSpeedRef GPSSpeed GPSTrackRef GPSTrack GPSImgDirectionRef "
            "GPSImgDirection GPSMapDatum GPSDestLatitudeRef GPSDestLatitude GPSDestLongitudeRef "
            "GPSDestLongitude GPSDestBearingRef GPSDestBearing GPSDestDistanceRef GPSDestDistance "
            "GPSProcessingMethod GPSAreaInformation GPSDateStamp GPSDifferential")
        .split(' ');

// Counts from 0 up to count - 1, so range(31) gives 0 to 30, and range(0) gives an empty list.
QList<quint16> range(quint16 count)
{
    QList<quint16> ids;
    for (quint16 i = 0; i < count; ++i)
        ids << i;
    return ids;
}

} // namespace

// Qt Test runs each private slot as a test. A slot with a partner ending in _data runs once for
// each row which that partner adds.
class ExifTablesTest : public QObject {
    Q_OBJECT

private slots:
    void sets_data();
    void sets();
    void unknownSetName();
    void tellingRows_data();
    void tellingRows();
    void primaryAndThumbnailDifferOnlyInLetters();
    void everyRowComplete();
};

void ExifTablesTest::sets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("rows");
    // Primary and thumbnail expect identical names and ids here and differ only in the level text.
    // Their support letters are compared in the later tests.
    QTest::newRow("primary") << "primary"
                             << "0th IFD TIFF Tags" << expectedRows(tiffNames, tiffIds);
    QTest::newRow("thumbnail") << "thumbnail"
                               << "1th IFD TIFF Tags" << expectedRows(tiffNames, tiffIds);
    QTest::newRow("exif") << "exif"
                          << "0th IFD Exif Private Tags" << expectedRows(exifNames, exifIds);
    // The count must equal the number of names in gpsNames, because expectedRows() takes one id
    // for each name.
    QTest::newRow("gps") << "gps"
                         << "0th IFD GPS Info Tags" << expectedRows(gpsNames, range(31));
    QTest::newRow("interoperability")
        << "interoperability"
        << "0th IFD Interoperability Tags" << QString("InteroperabilityIndex:0x0001");
}

void ExifTablesTest::sets()
{
    QFETCH(QString, name);
    QFETCH(QString, level);
    QFETCH(QString, rows);
    const TagSet* set = Tags::getSet(name);
    // A failed QVERIFY leaves the function, so the set is not dereferenced below when the name is
    // unknown.
    QVERIFY(set);
    QCOMPARE(set->level(), level);
    QCOMPARE(rowList(*set), rows);
    // Built once and shared.
    QCOMPARE(Tags::getSet(name), set);
    // Addresses are compared, not contents. A lookup that returned a copy would fail, and so would
    // two rows sharing an id, since one id can lead to only one of them.
    for (const TagRow& row : set->rows()) {
        QVERIFY(row.hasNumericId);
        QCOMPARE(set->findRow(row.numericId), &row);
        QCOMPARE(set->findNamedRow(row.numericId), &row);
    }
}

void ExifTablesTest::unknownSetName()
{
    // Set names match by exact case: "primary" is known, "Primary" is not.
    QVERIFY(!Tags::getSet("Primary"));
    QVERIFY(!Tags::getSet(""));
    QVERIFY(!Tags::getSet("1st"));
    // Both ways to a table must reach the same object, so the addresses are compared. An equal
    // second copy would fail.
    QCOMPARE(&Tags::PRIMARY::data(), Tags::getSet("primary"));
    QCOMPARE(&Tags::EXIF::data(), Tags::getSet("exif"));
    QCOMPARE(&Tags::GPS::data(), Tags::getSet("gps"));
    QCOMPARE(&Tags::INTEROPERABILITY::data(), Tags::getSet("interoperability"));
    QCOMPARE(&Tags::THUMBNAIL::data(), Tags::getSet("thumbnail"));
}

// One row for each table and field. The letters column packs four support values into one text:
// "J/MMM" is J for compressed, then M for chunky, planar and ycc.
void ExifTablesTest::tellingRows_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<QString>("letters"); // compressed / chunky planar ycc

    // The table and field names together form the row's name, which keeps it unique when both
    // tables have the field. Qt Test stores a char literal passed to << as a QString, matching the
    // declared columns.
    auto row = [](const char* set, const char* field, const char* tagName, const char* letters) {
        QTest::addRow("%s %s", set, field) << set << field << tagName << letters;
    };
    row("primary", "Orientation", "Orientation of image", "R/RRR");
    row("thumbnail", "Orientation", "Orientation of image", "O/OOO");
    row("primary", "ExifIFDPointer", "Exif tag", "M/MMM");
    row("thumbnail", "ExifIFDPointer", "Exif tag", "O/OOO");
    // This pointer has the same letters in both tables, unlike ExifIFDPointer above, so it is
    // missing from the list of differing fields further down.
    row("primary", "GPSInfoIFDPointer", "GPS tag", "O/OOO");
    row("thumbnail", "GPSInfoIFDPointer", "GPS tag", "O/OOO");
    row("exif", "InteroperabilityIFDPointer", "Interoperability tag", "O/NNN");
    row("primary", "JPEGInterchangeFormat", "Offset to JPEG SOI", "N/NNN");
    row("thumbnail", "JPEGInterchangeFormat", "Offset to JPEG SOI", "M/NNN");
    row("primary", "JPEGInterchangeFormatLength", "Bytes of JPEG data", "N/NNN");
    row("thumbnail", "JPEGInterchangeFormatLength", "Bytes of JPEG data", "M/NNN");
    row("interoperability", "InteroperabilityIndex", "Interoperability Identification", "O/NNN");
    row("gps", "GPSVersionID", "GPS tag version", "O/OOO");
    row("primary", "Compression", "Compression scheme", "J/MMM");
    row("thumbnail", "Compression", "Compression scheme", "M/MMM");
    row("primary", "PhotometricInterpretation", "Pixel composition", "N/MMM");
    row("thumbnail", "PhotometricInterpretation", "Pixel composition", "J/MMM");
    // These five fields share one pattern, R in the primary table and O in the thumbnail table.
    // Their tag name is left empty, which tells tellingRows() not to compare it.
    for (const char* field :
         {"ImageDescription", "Make", "Model", "TransferFunction", "DateTime"}) {
        QTest::addRow("primary %s", field) << "primary" << field << QString() << "R/RRR";
        QTest::addRow("thumbnail %s", field) << "thumbnail" << field << QString() << "O/OOO";
    }
    row("primary", "YCbCrPositioning", "Y and C positioning", "M/NNM");
    row("thumbnail", "YCbCrPositioning", "Y and C positioning", "O/NNO");
}

void ExifTablesTest::tellingRows()
{
    QFETCH(QString, set);
    QFETCH(QString, field);
    QFETCH(QString, tagName);
    QFETCH(QString, letters);
    // The result of getSet() is dereferenced at once, so the data rows may name only known tables.
    // A misspelt field name is caught by the check that follows.
    const TagRow* row = rowByName(*Tags::getSet(set), field);
    QVERIFY(row);
    if (!tagName.isEmpty())
        QCOMPARE(row->tagName, tagName);
    // Rebuilds the packed form of the data rows: J, then '/', then M, M and M gives "J/MMM" for
    // Compression in the primary table.
    QCOMPARE(row->compressed + '/' + row->chunky + row->planar + row->ycc, letters);
}

void ExifTablesTest::primaryAndThumbnailDifferOnlyInLetters()
{
    // The list binds in both directions: a field named here must differ in at least one letter,
    // and a field not named here must agree in all four.
    const QStringList differing{"Compression",
                                "PhotometricInterpretation",
                                "ImageDescription",
                                "Make",
                                "Model",
                                "Orientation",
                                "TransferFunction",
                                "DateTime",
                                "JPEGInterchangeFormat",
                                "JPEGInterchangeFormatLength",
                                "YCbCrPositioning",
                                "ExifIFDPointer"};
    const TagSet& primary = Tags::PRIMARY::data();
    const TagSet& thumbnail = Tags::THUMBNAIL::data();
    // Equal sizes are required before the loop, which reads both tables at the same index.
    QCOMPARE(primary.rows().size(), thumbnail.rows().size());
    for (qsizetype i = 0; i < primary.rows().size(); ++i) {
        const TagRow& p = primary.rows().at(i);
        const TagRow& t = thumbnail.rows().at(i);
        QCOMPARE(t.tagName, p.tagName);
        QCOMPARE(t.fieldName, p.fieldName);
        QCOMPARE(t.id, p.id);
        const bool same = p.compressed == t.compressed && p.chunky == t.chunky &&
                          p.planar == t.planar && p.ycc == t.ycc;
        // Exactly one of the two may hold. Make has R/RRR against O/OOO, so same is false and the
        // list contains it; GPSInfoIFDPointer has equal letters and is not listed. Both pass.
        QVERIFY2(same != differing.contains(p.fieldName), qPrintable(p.fieldName));
    }
}

void ExifTablesTest::everyRowComplete()
{
    // The letters a support value may have; their order here means nothing.
    const QString letters = "MRONJ";
    for (const char* name : {"primary", "exif", "gps", "interoperability", "thumbnail"}) {
        for (const TagRow& row : Tags::getSet(name)->rows()) {
            QVERIFY2(!row.tagName.isEmpty(), qPrintable(row.fieldName));
            // The length is checked as well because contains() looks for a substring: "RO" is part
            // of "MRONJ" and would pass without it.
            for (const QString& letter : {row.compressed, row.chunky, row.planar, row.ycc})
                QVERIFY2(letter.size() == 1 && letters.contains(letter), qPrintable(row.fieldName));
        }
    }
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ExifTablesTest)
#include "tst_exif_tables.moc"
