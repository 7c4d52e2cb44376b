#include "photos/PhotoWork.h"

#include "API/exif/ExifInfo.h"
#include "data/Numbers.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTransform>

#include <cmath>
#include <memory>

namespace orvanta::photos {

namespace {

// A picture with transparency, laid on opaque white as the upright picture is.
QImage onWhite(QImage picture)
{
    if (!picture.hasAlphaChannel())
        return picture;
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    painter.end();
    return flat;
}

// The bytes in memory, read by Qt's decoder until the pick is cancelled.
class CancellableBuffer final : public QBuffer {
public:
    CancellableBuffer(const QByteArray& bytes, const std::atomic<bool>* cancel) : m_cancel(cancel)
    {
        setData(bytes);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_cancel && m_cancel->load(std::memory_order_relaxed))
            return -1;
        return QBuffer::readData(data, maxSize);
    }

private:
    const std::atomic<bool>* m_cancel;
};

// What the decoder-only delivery holds, read in pieces and never past the largest file read.
bool readBounded(QIODevice* device, jpegcodec::Reservation& reservation, QByteArray* out)
{
    constexpr qint64 Piece = 1024 * 1024;
    while (true) {
        if (reservation.cancelled() || !reservation.add(Piece))
            return false;
        const qsizetype used = out->size();
        if (used + Piece > LocalFileDelivery::MaxReadBytes)
            return false;
        out->resize(used + Piece);
        const qint64 n = device->read(out->data() + used, Piece);
        if (n < 0)
            return false;
        out->resize(used + qsizetype(n));
        reservation.release(Piece - n);
        if (n == 0 && (device->atEnd() || !device->waitForReadyRead(10000)))
            return true;
    }
}

} // namespace

jpegcodec::MemoryBudget& decodeBudget()
{
    static jpegcodec::MemoryBudget budget(DecodeBudgetBytes);
    return budget;
}

int orientationOf(QByteArrayView leadingBytes)
{
    try {
        const ExifInfo info(leadingBytes);
        if (!info.ifds() || !info.ifds()->primary())
            return 0;
        return readWholeNumberInt(
            info.ifds()->primary()->field(QStringLiteral("Orientation")).toString());
    } catch (...) {
        // A damaged block names no orientation.
        return 0;
    }
}

QSize thumbnailSize(QSize picture, double box)
{
    return thumbnailSize(picture, box, box);
}

QSize thumbnailSize(QSize picture, double maxWidth, double maxHeight)
{
    const double w = picture.width();
    const double h = picture.height();
    if (w <= 0 || h <= 0)
        return {};
    // Multiplying before dividing keeps whole results whole, so the fraction drops exactly.
    const bool wide = w > h;
    const double width = wide ? maxWidth : w * maxHeight / h;
    const double height = wide ? h * maxWidth / w : maxHeight;
    return {qMax(1, int(std::floor(width))), qMax(1, int(std::floor(height)))};
}

QImage resizeBitmap(const QImage& picture, double maxWidth, double maxHeight,
                    Qt::TransformationMode quality)
{
    const QSize size = thumbnailSize(picture.size(), maxWidth, maxHeight);
    if (size.isEmpty())
        return {};
    return onWhite(picture.scaled(size, Qt::IgnoreAspectRatio, quality));
}

QImage upright(QImage decoded, int orientation)
{
    // Three bytes a pixel, converted in place: the turned copy then costs a quarter less.
    decoded = onWhite(std::move(decoded)).convertToFormat(QImage::Format_RGB888);
    switch (orientation) {
    case 3:
        return std::move(decoded).mirrored(true, true);
    case 6:
        return decoded.transformed(QTransform().rotate(90));
    case 8:
        return decoded.transformed(QTransform().rotate(-90));
    default:
        return decoded;
    }
}

QByteArray encodeJpeg(const QImage& picture, jpegcodec::Reservation* reservation)
{
    const QImage flat = onWhite(picture);
    QByteArray out = jpegcodec::encode(flat, JpegQuality, reservation);
    if (out.size() < 10)
        out = jpegcodec::encode(flat, JpegQuality, reservation);
    return out.size() < 10 ? QByteArray() : out;
}

QImage scaledOnWhite(const QImage& picture, QSize size)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    return onWhite(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
        .convertToFormat(QImage::Format_RGB32);
}

namespace {

// The upright picture encoded and released, then the thumbnail from the reduced copy.
PreparedPhoto finish(QImage picture, const QImage& reduced, double thumbnailBox,
                     jpegcodec::Reservation& reservation)
{
    PreparedPhoto out;
    out.uprightSize = picture.size();
    out.photoJpeg = encodeJpeg(picture, &reservation);
    const qint64 pictureBytes = picture.sizeInBytes();
    picture = QImage();
    reservation.release(pictureBytes);
    if (out.photoJpeg.isEmpty() || reservation.cancelled())
        return out;
    // The thumbnail's size follows the full picture; its pixels come from the small copy.
    const QSize size = thumbnailSize(out.uprightSize, thumbnailBox);
    if (!reservation.add(qint64(size.width()) * size.height() * 8))
        return out;
    out.thumbnail = scaledOnWhite(reduced, size);
    out.thumbnailJpeg = encodeJpeg(out.thumbnail, &reservation);
    out.ok = !out.thumbnailJpeg.isEmpty();
    return out;
}

// Every picture the JPEG decoder refuses, through Qt's decoder.
PreparedPhoto throughQt(const QByteArray& bytes, int orientation, double thumbnailBox,
                        jpegcodec::Reservation& reservation)
{
    using Limits = jpegcodec::DecodeLimits;
    const bool jpeg = bytes.startsWith("\xff\xd8");
    // Every scan starts with this marker, which no coded data holds; counted over the whole
    // file it can only come out too high.
    if (jpeg && bytes.count(QByteArrayView("\xff\xda", 2)) > Limits::MaxScans)
        return {};
    CancellableBuffer buffer(bytes, reservation.cancelFlag());
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The orientation comes from the app's own EXIF reading, and mirrored ones stay as stored.
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    const qint64 pixels = qint64(size.width()) * size.height();
    if (size.isEmpty() || pixels > Limits::MaxPixels)
        return {};
    QSize target = size;
    if (pixels > Limits::ReduceAbovePixels)
        target = size.scaled(Limits::MaxLongSide, Limits::MaxLongSide, Qt::KeepAspectRatio);
    const qint64 targetPixels = qint64(target.width()) * target.height();
    // The decoder's own buffers and the picture at full size (some formats are scaled only
    // after a full decode) beside the scaled picture.
    const qint64 decoded = (jpeg ? jpegcodec::libraryCost(bytes) : 0) +
                           (target == size ? 0 : pixels * 4) + targetPixels * 4;
    // After the decode: the picture, its copy on white when it has transparency, in three
    // bytes, and turned; no more than two of them at once.
    const qint64 copies = targetPixels * (4 + 4);
    if (!reservation.add(qMax(decoded, copies)))
        return {};
    if (target != size)
        reader.setScaledSize(target);
    QImage picture = reader.read();
    if (picture.isNull() || reservation.cancelled())
        return {};
    picture = upright(std::move(picture), orientation).convertToFormat(QImage::Format_RGB888);
    jpegcodec::BoxReducer reducer(
        picture.width(), picture.height(),
        jpegcodec::BoxReducer::factorFor(picture.width(), picture.height(), 2 * thumbnailBox));
    for (int y = 0; y < picture.height(); ++y)
        reducer.addRow(picture.constScanLine(y));
    return finish(std::move(picture), reducer.result(), thumbnailBox, reservation);
}

} // namespace

PreparedPhoto preparePhoto(const QByteArray& bytes, const DecoderSource& source, int orientation,
                           double thumbnailBox, const PickLimits& limits)
{
    jpegcodec::Reservation reservation(limits.budget ? limits.budget : &decodeBudget(),
                                       limits.cancel);
    QByteArray data = bytes;
    if (!data.isEmpty()) {
        // The file's bytes are held all along.
        if (!reservation.add(data.size()))
            return {};
    } else {
        // The delivery is read here, off the UI thread, as far as the largest file read goes.
        std::unique_ptr<QIODevice> device = source ? source() : nullptr;
        if (!device || !readBounded(device.get(), reservation, &data) || data.isEmpty())
            return {};
    }
    // A small copy at least twice the thumbnail keeps the smoothing of the final scale.
    const double reducedSide = 2 * thumbnailBox;
    jpegcodec::DecodeLimits decodeLimits;
    decodeLimits.reservation = &reservation;
    decodeLimits.cancel = limits.cancel;
    jpegcodec::UprightPicture decoded =
        jpegcodec::decodeUpright(data, orientation, reducedSide, decodeLimits);
    switch (decoded.outcome) {
    case jpegcodec::Outcome::Decoded: {
        PreparedPhoto out =
            finish(std::move(decoded.picture), decoded.reduced, thumbnailBox, reservation);
        out.damaged = decoded.damaged;
        return out;
    }
    case jpegcodec::Outcome::Refused:
        // Every other picture goes through Qt's decoder.
        return throughQt(data, orientation, thumbnailBox, reservation);
    case jpegcodec::Outcome::TooLarge:
    case jpegcodec::Outcome::TooManyScans:
    case jpegcodec::Outcome::Cancelled:
        break;
    }
    return {};
}

} // namespace orvanta::photos
