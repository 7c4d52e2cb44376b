#pragma once

// Real JPEG fixtures for the photo tests, made here: a picture with a red marker in its
// top-left corner, encoded with Qt, with a hand-built EXIF block naming an orientation
// inserted right after the start marker, as cameras store it.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QString>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace photofixture {

inline const QColor Ground{40, 90, 200};
inline const QColor Marker{230, 30, 30};

// w x h, blue ground, a red square of a quarter of the shorter side in the top-left corner.
inline QImage markedPicture(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Ground);
    const int side = qMax(1, qMin(w, h) / 4);
    QPainter painter(&picture);
    painter.fillRect(0, 0, side, side, Marker);
    return picture;
}

inline QByteArray encode(const QImage& picture, int quality = 92)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(picture);
    return out;
}

// An APP1 segment holding an EXIF block whose primary directory has one entry, Orientation.
// damaged: the directory claims more entries than the block holds.
inline QByteArray exifSegment(int orientation, bool damaged = false)
{
    QByteArray tiff("MM\0*\0\0\0\x08", 8);
    const auto u16 = [&tiff](int v) {
        tiff.append(char((v >> 8) & 0xff));
        tiff.append(char(v & 0xff));
    };
    u16(damaged ? 40 : 1); // entries
    u16(0x0112);           // Orientation
    u16(3);                // SHORT
    u16(0);
    u16(1); // count 1
    u16(orientation);
    u16(0); // the rest of the value field
    if (!damaged) {
        u16(0); // no next directory
        u16(0);
    }
    QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(body.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment.append(char(length >> 8));
    segment.append(char(length & 0xff));
    return segment + body;
}

// A comment segment that makes the file grow by exactly n bytes (n >= 4).
inline QByteArray padding(int n)
{
    QByteArray out;
    while (n > 0) {
        const int take = qMin(n, 65535 + 2);
        const int rest = n - take;
        // A segment of fewer than 4 bytes cannot exist: leave room for one more.
        const int now = (rest > 0 && rest < 4) ? take - 4 : take;
        QByteArray segment("\xff\xfe", 2);
        segment.append(char(((now - 2) >> 8) & 0xff));
        segment.append(char((now - 2) & 0xff));
        segment.append(QByteArray(now - 4, ' '));
        out += segment;
        n -= now;
    }
    return out;
}

// The JPEG with an EXIF orientation (none when unset) and, when totalSize is set and larger,
// padded to exactly that many bytes.
inline QByteArray jpeg(const QImage& picture, std::optional<int> orientation,
                       std::optional<qsizetype> totalSize = {}, int quality = 92,
                       bool damagedExif = false)
{
    const QByteArray plain = encode(picture, quality);
    QByteArray out = plain.left(2);
    if (orientation)
        out += exifSegment(*orientation, damagedExif);
    if (totalSize) {
        const qsizetype missing = *totalSize - out.size() - (plain.size() - 2);
        if (missing >= 4)
            out += padding(int(missing));
    }
    out += plain.mid(2);
    return out;
}

inline bool save(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Whether the pixel is the marker's red, or the ground's blue, as far as JPEG keeps colours.
inline bool isMarker(QRgb pixel)
{
    return qRed(pixel) > 170 && qBlue(pixel) < 100;
}
inline bool isGround(QRgb pixel)
{
    return qBlue(pixel) > 150 && qRed(pixel) < 100;
}

} // namespace photofixture

// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <functional>
#include <jpeglib.h>

namespace photofixture {

// Encodes with libjpeg directly, for what Qt's writer does not make: the rows come from row(y),
// each of width x components bytes; quality below 0 keeps the library's default.
inline QByteArray libjpegEncode(QSize size, int components, J_COLOR_SPACE space, int quality,
                                bool progressive, const std::function<const uchar*(int)>& row)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    if (quality >= 0)
        jpeg_set_quality(&info, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = const_cast<JSAMPROW>(row(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(length));
    std::free(buffer);
    return out;
}

// The picture as a four-component CMYK JPEG, stored inverted with an Adobe marker as
// desktop publishing tools write it: (C, M, Y, K) = (R, G, B, 255).
inline QByteArray cmykJpeg(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray row(rgb.width() * 4, char(255));
    return libjpegEncode(rgb.size(), 4, JCS_CMYK, 95, false, [&](int y) {
        const uchar* from = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            std::memcpy(row.data() + 4 * x, from + 3 * x, 3);
        return reinterpret_cast<const uchar*>(row.constData());
    });
}

// Any JPEG with an EXIF orientation segment right after its start marker, and padded by
// that many bytes, so that the EXIF reader looks at it.
inline QByteArray withOrientation(const QByteArray& jpegBytes, int orientation, int pad = 70000)
{
    return jpegBytes.left(2) + exifSegment(orientation) + padding(pad) + jpegBytes.mid(2);
}

} // namespace photofixture

#include <vector>

namespace photofixture {

// The first two quantisation tables of a JPEG as its header holds them; empty when unreadable.
inline QList<int> quantisationTables(const QByteArray& bytes)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 (unsigned long)bytes.size());
    QList<int> out;
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
        for (int t = 0; t < 2; ++t)
            for (int i = 0; t < NUM_QUANT_TBLS && info.quant_tbl_ptrs[t] && i < DCTSIZE2; ++i)
                out.append(info.quant_tbl_ptrs[t]->quantval[i]);
    }
    jpeg_destroy_decompress(&info);
    return out;
}

// The tables an encoder at that quality writes (the standard tables scaled, in file order).
inline QList<int> quantisationTablesAt(int quality)
{
    QImage one(8, 8, QImage::Format_RGB888);
    one.fill(Qt::gray);
    return quantisationTables(libjpegEncode(one.size(), 3, JCS_RGB, quality, false,
                                            [&](int y) { return one.constScanLine(y); }));
}

// A progressive JPEG of one flat colour whose picture is followed by the same nearly empty
// scan (a refinement of one colour component) over and over: each costs the decoder a pass
// over all the component's blocks, and a few bytes of the file. Without its picture, only
// that scan is left, so the file is hardly larger than its scans (a decoder warns and shows
// grey).
inline QByteArray scanBomb(QSize size, int scans, bool withPicture = true)
{
    std::vector<unsigned char> row(size_t(size.width()) * 3);
    for (size_t i = 0; i < row.size(); i += 3) {
        row[i] = 40;
        row[i + 1] = 90;
        row[i + 2] = 200;
    }
    const QByteArray file =
        libjpegEncode(size, 3, JCS_RGB, -1, true, [&](int) { return row.data(); });

    // Where each scan starts and its coded data ends (at the next marker that is neither a
    // stuffed byte nor a restart).
    QList<std::pair<qsizetype, qsizetype>> found;
    for (qsizetype at = file.indexOf(QByteArray("\xff\xda", 2)); at >= 0;
         at = file.indexOf(QByteArray("\xff\xda", 2), at + 2)) {
        qsizetype end = at + 2 + ((uchar(file[at + 2]) << 8) | uchar(file[at + 3]));
        while (end + 1 < file.size() &&
               !(uchar(file[end]) == 0xff && uchar(file[end + 1]) != 0 &&
                 (uchar(file[end + 1]) < 0xd0 || uchar(file[end + 1]) > 0xd7)))
            ++end;
        found.append({at, end});
    }
    // The next-to-last scan of the simple progression refines the blue difference's AC.
    const auto [from, to] = found.at(found.size() - 2);
    const QByteArray scan = file.mid(from, to - from);
    const qsizetype eoi = file.lastIndexOf(QByteArray("\xff\xd9", 2));
    if (!withPicture) {
        // The header, and the tables written just before that scan.
        const qsizetype tables = found.at(found.size() - 3).second;
        return file.left(found.first().first) + file.mid(tables, from - tables) +
               scan.repeated(scans) + file.mid(eoi);
    }
    return file.left(eoi) + scan.repeated(scans - found.size()) + file.mid(eoi);
}

} // namespace photofixture
