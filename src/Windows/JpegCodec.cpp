#include "Windows/JpegCodec.h"

#include <QSysInfo>
#include <QTransform>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <jerror.h>

namespace orvanta::jpegcodec {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to the setjmp of the call under way. Warnings (a stream cut short, say) are not shown.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void stayQuiet(j_common_ptr) {}

void installErrors(ErrorManager& errors)
{
    jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jumpBack;
    errors.pub.output_message = stayQuiet;
}

// Every libjpeg call that can fail runs inside one of the small functions below, each with its
// own setjmp and no C++ object alive across it, so a jump never skips a destructor.
struct Decoder {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    bool created = false;
    ~Decoder()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

bool readHeader(Decoder& d, const uchar* data, unsigned long size)
{
    installErrors(d.errors);
    d.info.err = &d.errors.pub;
    if (setjmp(d.errors.jump))
        return false;
    jpeg_create_decompress(&d.info);
    d.created = true;
    jpeg_mem_src(&d.info, data, size);
    jpeg_read_header(&d.info, TRUE);
    return true;
}

bool startDecompress(Decoder& d)
{
    if (setjmp(d.errors.jump))
        return false;
    d.info.out_color_space = JCS_EXT_RGB;
    return jpeg_start_decompress(&d.info) != 0;
}

bool readRows(Decoder& d, JSAMPARRAY rows, JDIMENSION count, JDIMENSION* read)
{
    if (setjmp(d.errors.jump))
        return false;
    *read = jpeg_read_scanlines(&d.info, rows, count);
    return true;
}

inline void copyPixel(uchar* to, const uchar* from)
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

// Copies a pixel with one four-byte load and store: the byte after each is read (the band
// has one spare byte at its end) and written over.
inline void copyPixelWide(uchar* to, const uchar* from)
{
    quint32 word;
    std::memcpy(&word, from, 4);
    std::memcpy(to, &word, 4);
}

// Rows of the source, in source order, into the upright picture (bits, bytesPerLine). For 6
// and 8 a band of rows becomes a band of columns; each upright row then takes one short run.
void placeBand(uchar* bits, qsizetype bytesPerLine, int orientation, const uchar* band,
               qsizetype bandStride, int firstRow, int rows, int width, int height)
{
    switch (orientation) {
    case 3:
        for (int j = 0; j < rows; ++j) {
            const uchar* from = band + j * bandStride;
            uchar* to = bits + (height - 1 - (firstRow + j)) * bytesPerLine + 3 * (width - 1);
            for (int x = 0; x < width; ++x, from += 3, to -= 3)
                copyPixel(to, from);
        }
        break;
    case 6:
        // (x, y) lands at (height - 1 - y, x). The run is written upwards in memory, four
        // bytes at a time: each store's fourth byte is overwritten by the next pixel, and the
        // run's last pixel takes three bytes so nothing beyond the run is touched.
        for (int x = 0; x < width; ++x) {
            uchar* to = bits + x * bytesPerLine + 3 * (height - firstRow - rows);
            const uchar* from = band + 3 * x + (rows - 1) * bandStride;
            for (int j = rows - 1; j > 0; --j, to += 3, from -= bandStride)
                copyPixelWide(to, from);
            copyPixel(to, from);
        }
        break;
    case 8:
        // (x, y) lands at (y, width - 1 - x), written the same way.
        for (int x = 0; x < width; ++x) {
            uchar* to = bits + (width - 1 - x) * bytesPerLine + 3 * firstRow;
            const uchar* from = band + 3 * x;
            for (int j = 0; j < rows - 1; ++j, to += 3, from += bandStride)
                copyPixelWide(to, from);
            copyPixel(to, from);
        }
        break;
    default:
        break; // decoded in place
    }
}

QImage turned(const QImage& picture, int orientation)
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

// Grows the encoded bytes in a QByteArray, doubling as needed, so they are never copied
// out of a second buffer.
struct Destination {
    jpeg_destination_mgr pub;
    QByteArray* out;
};

void startOutput(j_compress_ptr info)
{
    auto* d = reinterpret_cast<Destination*>(info->dest);
    d->pub.next_output_byte = reinterpret_cast<JOCTET*>(d->out->data());
    d->pub.free_in_buffer = size_t(d->out->size());
}

boolean growOutput(j_compress_ptr info)
{
    auto* d = reinterpret_cast<Destination*>(info->dest);
    const qsizetype used = d->out->size();
    bool grown = true;
    try {
        d->out->resize(used * 2);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    if (!grown) {
        info->err->msg_code = JERR_OUT_OF_MEMORY;
        info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
    }
    d->pub.next_output_byte = reinterpret_cast<JOCTET*>(d->out->data()) + used;
    d->pub.free_in_buffer = size_t(used);
    return TRUE;
}

void endOutput(j_compress_ptr info)
{
    auto* d = reinterpret_cast<Destination*>(info->dest);
    d->out->resize(d->out->size() - qsizetype(d->pub.free_in_buffer));
}

struct Encoder {
    jpeg_compress_struct info{};
    ErrorManager errors{};
    Destination destination{};
    bool created = false;
    ~Encoder()
    {
        if (created)
            jpeg_destroy_compress(&info);
    }
};

bool compress(Encoder& e, const QImage& picture, J_COLOR_SPACE space, int components, int quality,
              JSAMPROW* rows)
{
    installErrors(e.errors);
    e.info.err = &e.errors.pub;
    if (setjmp(e.errors.jump))
        return false;
    jpeg_create_compress(&e.info);
    e.created = true;
    e.destination.pub.init_destination = startOutput;
    e.destination.pub.empty_output_buffer = growOutput;
    e.destination.pub.term_destination = endOutput;
    e.info.dest = &e.destination.pub;
    e.info.image_width = JDIMENSION(picture.width());
    e.info.image_height = JDIMENSION(picture.height());
    e.info.input_components = components;
    e.info.in_color_space = space;
    jpeg_set_defaults(&e.info);
    jpeg_set_quality(&e.info, quality, TRUE);
    jpeg_start_compress(&e.info, TRUE);
    while (e.info.next_scanline < e.info.image_height)
        jpeg_write_scanlines(&e.info, rows + e.info.next_scanline,
                             e.info.image_height - e.info.next_scanline);
    jpeg_finish_compress(&e.info);
    return true;
}

} // namespace

BoxReducer::BoxReducer(int width, int height, int factor)
    : m_width(width), m_height(height), m_factor(qMax(1, factor)), m_sums(size_t(width) * 3, 0),
      m_out((width + m_factor - 1) / m_factor, (height + m_factor - 1) / m_factor,
            QImage::Format_RGB888)
{
}

int BoxReducer::factorFor(int width, int height, double longSide)
{
    if (longSide <= 0)
        return 1;
    return qMax(1, int(qMax(width, height) / longSide));
}

void BoxReducer::addRow(const uchar* rgb)
{
    if (m_out.isNull())
        return;
    // Rows are summed per byte first, a loop the compiler turns into vector adds; the block
    // columns are summed only once per block of rows.
    quint32* sum = m_sums.data();
    const size_t bytes = m_sums.size();
    for (size_t i = 0; i < bytes; ++i)
        sum[i] += rgb[i];
    ++m_sourceRow;
    if (++m_rowsInBlock == m_factor || m_sourceRow == m_height)
        emitRow(m_rowsInBlock);
}

void BoxReducer::emitRow(int blockHeight)
{
    if (m_row < m_out.height()) {
        uchar* to = m_out.scanLine(m_row);
        const quint32* sum = m_sums.data();
        for (int x = 0; x < m_width; x += m_factor, to += 3) {
            const int end = qMin(m_width, x + m_factor);
            quint64 r = 0, g = 0, b = 0;
            for (int i = x; i < end; ++i) {
                r += sum[3 * i];
                g += sum[3 * i + 1];
                b += sum[3 * i + 2];
            }
            const quint64 count = quint64(end - x) * quint64(blockHeight);
            to[0] = uchar((r + count / 2) / count);
            to[1] = uchar((g + count / 2) / count);
            to[2] = uchar((b + count / 2) / count);
        }
    }
    std::fill(m_sums.begin(), m_sums.end(), 0);
    ++m_row;
    m_rowsInBlock = 0;
}

UprightPicture decodeUpright(QByteArrayView jpeg, int orientation, double reducedLongSide,
                             qint64 limitBytes)
{
    UprightPicture out;
    Decoder d;
    if (jpeg.isEmpty() ||
        !readHeader(d, reinterpret_cast<const uchar*>(jpeg.data()), (unsigned long)jpeg.size()))
        return out;
    // CMYK cannot become RGB here; the general decoder takes it.
    if (d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK)
        return out;
    const int width = int(d.info.image_width);
    const int height = int(d.info.image_height);
    if (limitBytes > 0 && qint64(width) * height * 4 > limitBytes) {
        out.outcome = Outcome::TooLarge;
        return out;
    }
    const bool quarter = orientation == 6 || orientation == 8;
    QImage upright(quarter ? height : width, quarter ? width : height, QImage::Format_RGB888);
    if (upright.isNull()) {
        out.outcome = Outcome::TooLarge;
        return out;
    }
    if (!startDecompress(d) || int(d.info.output_width) != width ||
        int(d.info.output_height) != height || d.info.output_components != 3)
        return out;

    BoxReducer reducer(width, height, BoxReducer::factorFor(width, height, reducedLongSide));
    // Upright and as-stored pictures are decoded into their own rows; the others through a
    // band small enough to stay in the cache.
    const bool inPlace = orientation != 3 && !quarter;
    const int bandRows = qMax(32, int(d.info.rec_outbuf_height));
    const qsizetype bandStride = qsizetype(width) * 3;
    std::vector<uchar> band(inPlace ? 0 : size_t(bandStride) * size_t(bandRows) + 1);
    std::vector<JSAMPROW> rows(static_cast<size_t>(bandRows));
    uchar* const bits = upright.bits();
    const qsizetype bytesPerLine = upright.bytesPerLine();
    int done = 0;
    while (done < height) {
        const int want = qMin(bandRows, height - done);
        for (int j = 0; j < want; ++j)
            rows[size_t(j)] = inPlace ? bits + (done + j) * bytesPerLine
                                      : band.data() + size_t(j) * size_t(bandStride);
        int got = 0;
        while (got < want) {
            JDIMENSION read = 0;
            if (!readRows(d, rows.data() + got, JDIMENSION(want - got), &read) || read == 0)
                return out;
            got += int(read);
        }
        for (int j = 0; j < want; ++j)
            reducer.addRow(rows[size_t(j)]);
        if (!inPlace)
            placeBand(bits, bytesPerLine, orientation, band.data(), bandStride, done, want, width,
                      height);
        done += want;
    }
    out.outcome = Outcome::Decoded;
    out.picture = std::move(upright);
    out.reduced = turned(reducer.result(), orientation);
    return out;
}

QByteArray encode(const QImage& picture, int quality)
{
    if (picture.isNull())
        return {};
    QImage source = picture;
    J_COLOR_SPACE space = JCS_EXT_RGB;
    int components = 3;
    switch (picture.format()) {
    case QImage::Format_RGB888:
        break;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        // 0xAARRGGBB words: B, G, R, A in memory on a little-endian machine.
        space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
        components = 4;
        break;
    default:
        source = picture.convertToFormat(QImage::Format_RGB888);
        if (source.isNull())
            return {};
        break;
    }
    std::vector<JSAMPROW> rows(size_t(source.height()));
    for (int y = 0; y < source.height(); ++y)
        rows[size_t(y)] = const_cast<JSAMPROW>(source.constScanLine(y));
    QByteArray out;
    // Room for a typical photo at once; the destination doubles it when that is not enough.
    out.resize(qMax<qsizetype>(64 * 1024, qsizetype(source.width()) * source.height() / 4));
    Encoder e;
    e.destination.out = &out;
    if (!compress(e, source, space, components, quality, rows.data()))
        return {};
    return out;
}

} // namespace orvanta::jpegcodec
