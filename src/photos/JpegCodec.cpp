#include "photos/JpegCodec.h"

#include <QDeadlineTimer>
#include <QSysInfo>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cmath>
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
// to the setjmp of the call under way. Warnings are not shown; those that say the data ended
// early or lost a part mark the picture damaged. A limit that stops the decode says which.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    Outcome stop = Outcome::Refused;
    bool damaged = false;
};

[[noreturn]] void jumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void stayQuiet(j_common_ptr) {}

void noteWarning(j_common_ptr info, int level)
{
    if (level >= 0)
        return; // trace messages
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    ++errors->pub.num_warnings;
    if (errors->pub.msg_code == JWRN_JPEG_EOF || errors->pub.msg_code == JWRN_HIT_MARKER)
        errors->damaged = true;
}

void installErrors(ErrorManager& errors)
{
    jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jumpBack;
    errors.pub.output_message = stayQuiet;
    errors.pub.emit_message = noteWarning;
}

[[noreturn]] void stopWith(j_common_ptr info, Outcome outcome)
{
    reinterpret_cast<ErrorManager*>(info->err)->stop = outcome;
    jumpBack(info);
}

// Called by libjpeg for every row of blocks it reads and every call that hands out rows: a
// cancelled decode or encode stops there, and so does a decode past its scan limit.
struct Progress {
    jpeg_progress_mgr pub{};
    const std::atomic<bool>* cancel = nullptr;
    int maxScans = 0;
};

void watchProgress(j_common_ptr info)
{
    const auto* progress = reinterpret_cast<const Progress*>(info->progress);
    if (progress->cancel && progress->cancel->load(std::memory_order_relaxed))
        stopWith(info, Outcome::Cancelled);
    if (info->is_decompressor && progress->maxScans > 0 &&
        reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > progress->maxScans)
        stopWith(info, Outcome::TooManyScans);
}

void installProgress(Progress& progress, const std::atomic<bool>* cancel, int maxScans)
{
    progress.pub.progress_monitor = watchProgress;
    progress.cancel = cancel;
    progress.maxScans = maxScans;
}

// Every libjpeg call that can fail runs inside one of the small functions below, each with its
// own setjmp and no C++ object alive across it, so a jump never skips a destructor.
struct Decoder {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    Progress progress{};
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
    d.info.progress = &d.progress.pub;
    jpeg_mem_src(&d.info, data, size);
    jpeg_read_header(&d.info, TRUE);
    return true;
}

// The output size at that scale, in RGB.
bool setScale(Decoder& d, int eighths)
{
    if (setjmp(d.errors.jump))
        return false;
    d.info.scale_num = unsigned(eighths);
    d.info.scale_denom = 8;
    d.info.out_color_space = JCS_EXT_RGB;
    jpeg_calc_output_dimensions(&d.info);
    return true;
}

bool startDecompress(Decoder& d)
{
    if (setjmp(d.errors.jump))
        return false;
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
    Reservation* reservation;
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
    bool grown = !d->reservation || d->reservation->add(used);
    try {
        if (grown)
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
    Progress progress{};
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
    e.info.progress = &e.progress.pub;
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

qint64 MemoryBudget::used() const
{
    QMutexLocker lock(&m_mutex);
    return m_used;
}

qint64 MemoryBudget::peak() const
{
    QMutexLocker lock(&m_mutex);
    return m_peak;
}

bool MemoryBudget::take(qint64 bytes, const std::atomic<bool>* cancel, int waitMs)
{
    if (bytes <= 0)
        return true;
    if (bytes > m_capacity)
        return false;
    const QDeadlineTimer deadline(waitMs);
    QMutexLocker lock(&m_mutex);
    while (m_used + bytes > m_capacity) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return false;
        if (deadline.hasExpired())
            return false;
        // Woken when bytes come back; a cancel is seen within a short slice.
        m_freed.wait(&m_mutex, QDeadlineTimer(qMin<qint64>(50, deadline.remainingTime())));
    }
    m_used += bytes;
    m_peak = qMax(m_peak, m_used);
    return true;
}

void MemoryBudget::give(qint64 bytes)
{
    if (bytes <= 0)
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_used -= bytes;
    }
    m_freed.wakeAll();
}

Reservation::~Reservation()
{
    if (m_budget)
        m_budget->give(m_bytes);
}

bool Reservation::add(qint64 bytes)
{
    if (cancelled())
        return false;
    if (m_budget && !m_budget->take(bytes, m_cancel, m_waitMs))
        return false;
    m_bytes += qMax<qint64>(0, bytes);
    return true;
}

void Reservation::release(qint64 bytes)
{
    bytes = qBound<qint64>(0, bytes, m_bytes);
    m_bytes -= bytes;
    if (m_budget)
        m_budget->give(bytes);
}

int reducedScaleEighths(QSize picture)
{
    const qint64 pixels = qint64(picture.width()) * picture.height();
    if (pixels <= DecodeLimits::ReduceAbovePixels)
        return 8;
    int eighths = 8;
    while (eighths > 1) {
        const QSize scaled = scaledBy(picture, eighths);
        if (qMax(scaled.width(), scaled.height()) <= DecodeLimits::MaxLongSide)
            break;
        --eighths;
    }
    return eighths;
}

QSize scaledBy(QSize picture, int eighths)
{
    // As the decoder rounds: up.
    return {int((qint64(picture.width()) * eighths + 7) / 8),
            int((qint64(picture.height()) * eighths + 7) / 8)};
}

namespace {

// What one decode will hold, worked out from the header before anything large is allocated.
struct DecodePlan {
    int width = 0;
    int height = 0;
    bool quarter = false;
    bool inPlace = true;
    // The decoder's own: the whole picture's coefficients when it has more than one scan, and
    // its row buffers.
    qint64 library = 0;
    qint64 picture = 0;
    qint64 band = 0;
    qint64 reducer = 0;
    qint64 total() const { return library + picture + band + reducer; }
};

constexpr int BandRows = 32;

qint64 coefficientBytes(const jpeg_decompress_struct& info)
{
    if (!info.progressive_mode && info.comps_in_scan >= info.num_components)
        return 0; // one interleaved scan: decoded row by row
    qint64 bytes = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& comp = info.comp_info[c];
        const auto roundUp = [](qint64 n, qint64 m) { return (n + m - 1) / m * m; };
        bytes += roundUp(comp.width_in_blocks, comp.h_samp_factor) *
                 roundUp(comp.height_in_blocks, comp.v_samp_factor) * DCTSIZE2 *
                 qint64(sizeof(JCOEF));
    }
    return bytes;
}

// Reads the header and plans the decode at its scale; outcome is Decoded when it can go on.
Outcome planDecode(Decoder& d, QByteArrayView jpeg, int orientation, double reducedLongSide,
                   qint64 maxPixels, DecodePlan* plan)
{
    if (jpeg.isEmpty() ||
        !readHeader(d, reinterpret_cast<const uchar*>(jpeg.data()), (unsigned long)jpeg.size()))
        return Outcome::Refused;
    // CMYK cannot become RGB here; the general decoder takes it.
    if (d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK)
        return Outcome::Refused;
    const QSize source(int(d.info.image_width), int(d.info.image_height));
    if (maxPixels > 0 && qint64(source.width()) * source.height() > maxPixels)
        return Outcome::TooLarge;
    if (!setScale(d, reducedScaleEighths(source)))
        return Outcome::Refused;
    plan->width = int(d.info.output_width);
    plan->height = int(d.info.output_height);
    plan->quarter = orientation == 6 || orientation == 8;
    plan->inPlace = orientation != 3 && !plan->quarter;
    // Row buffers: a few rows of blocks of every component, the context rows of the smooth
    // upsampling and the colour conversion, at the source's width at most.
    plan->library = coefficientBytes(d.info) + 1024 * 1024 +
                    qint64(source.width()) * d.info.num_components * 48;
    const qint64 uprightWidth = plan->quarter ? plan->height : plan->width;
    const qint64 uprightHeight = plan->quarter ? plan->width : plan->height;
    plan->picture = (uprightWidth * 3 + 3) / 4 * 4 * uprightHeight;
    plan->band = plan->inPlace ? 0 : qint64(plan->width) * 3 * BandRows + 1;
    const int factor = BoxReducer::factorFor(plan->width, plan->height, reducedLongSide);
    const qint64 reduced =
        (qint64(plan->width) / factor + 2) * 3 * (qint64(plan->height) / factor + 1);
    // The sums of a row, the reduced copy and its turned copy.
    plan->reducer = qint64(plan->width) * 3 * 4 + 2 * reduced;
    return Outcome::Decoded;
}

} // namespace

qint64 libraryCost(QByteArrayView jpeg)
{
    Decoder d;
    if (jpeg.isEmpty() ||
        !readHeader(d, reinterpret_cast<const uchar*>(jpeg.data()), (unsigned long)jpeg.size()))
        return 0;
    return coefficientBytes(d.info) + 1024 * 1024 +
           qint64(d.info.image_width) * d.info.num_components * 48;
}

qint64 decodeCost(QByteArrayView jpeg, int orientation, double reducedLongSide)
{
    Decoder d;
    DecodePlan plan;
    if (planDecode(d, jpeg, orientation, reducedLongSide, 0, &plan) != Outcome::Decoded)
        return 0;
    return plan.total();
}

UprightPicture decodeUpright(QByteArrayView jpeg, int orientation, double reducedLongSide,
                             const DecodeLimits& limits)
{
    UprightPicture out;
    Decoder d;
    installProgress(d.progress, limits.cancel, limits.maxScans);
    DecodePlan plan;
    out.outcome = planDecode(d, jpeg, orientation, reducedLongSide, limits.maxPixels, &plan);
    if (out.outcome != Outcome::Decoded)
        return out;
    // Everything this decode holds is taken from the budget before it is allocated.
    if (limits.reservation && !limits.reservation->add(plan.total())) {
        out.outcome = limits.reservation->cancelled() ? Outcome::Cancelled : Outcome::TooLarge;
        return out;
    }
    out.outcome = Outcome::Refused;
    // The decoder refuses to allocate past its share (it has no other store to spill into).
    d.info.mem->max_memory_to_use = long(qMin<qint64>(plan.library, LONG_MAX));
    const int width = plan.width;
    const int height = plan.height;
    const bool quarter = plan.quarter;
    QImage upright(quarter ? height : width, quarter ? width : height, QImage::Format_RGB888);
    if (upright.isNull()) {
        out.outcome = Outcome::TooLarge;
        return out;
    }
    const auto stopped = [&d, &out] {
        out.outcome = d.errors.stop;
        if (d.errors.pub.msg_code == JERR_OUT_OF_MEMORY ||
            d.errors.pub.msg_code == JERR_NO_BACKING_STORE)
            out.outcome = Outcome::TooLarge;
        return out;
    };
    if (!startDecompress(d))
        return stopped();
    if (int(d.info.output_width) != width || int(d.info.output_height) != height ||
        d.info.output_components != 3)
        return out;

    BoxReducer reducer(width, height, BoxReducer::factorFor(width, height, reducedLongSide));
    // Upright and as-stored pictures are decoded into their own rows; the others through a
    // band small enough to stay in the cache.
    const bool inPlace = plan.inPlace;
    const int bandRows = qMax(BandRows, int(d.info.rec_outbuf_height));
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
            if (!readRows(d, rows.data() + got, JDIMENSION(want - got), &read))
                return stopped();
            if (read == 0)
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
    out.damaged = d.errors.damaged;
    out.picture = std::move(upright);
    out.reduced = turned(reducer.result(), orientation);
    return out;
}

qint64 encodeCost(QSize picture)
{
    return qMax<qint64>(64 * 1024, qint64(picture.width()) * picture.height() / 4);
}

QByteArray encode(const QImage& picture, int quality, Reservation* reservation)
{
    if (picture.isNull())
        return {};
    if (reservation && !reservation->add(encodeCost(picture.size())))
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
        if (reservation && !reservation->add(qint64(picture.width()) * 3 * picture.height()))
            return {};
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
    out.resize(qsizetype(encodeCost(source.size())));
    Encoder e;
    e.destination.out = &out;
    e.destination.reservation = reservation;
    installProgress(e.progress, reservation ? reservation->cancelFlag() : nullptr, 0);
    if (!compress(e, source, space, components, quality, rows.data()))
        return {};
    return out;
}

} // namespace orvanta::jpegcodec
