/*
 * Turns a picked picture into an upright JPEG and a thumbnail, both stored as working files.
 * SelectPhoto starts the picker, whose report leads to a stream, a synchronous read or the
 * delivery's decoder source; each route ends in startWorker, which runs preparePhoto on a pool
 * thread and brings the result back to loaderCompleted. The worker touches no member: it gets
 * copies and a shared cancel flag. Two guards keep an old pick away from a newer one: the flag
 * stops its work, and the pick number drops its result. Large buffers are booked in a memory
 * reservation before they are made.
 */
#include "Windows/PhotoPipeline.h"

#include "Windows/JpegCodec.h"

#include "API/exif/ExifInfo.h"
#include "Orvanta.h"
#include "data/Numbers.h"
#include "data/RecordStore.h"
#include "data/SafeFile.h"

#include <QBuffer>
#include <QFile>
#include <QFutureWatcher>
#include <QImageReader>
#include <QPainter>
#include <QTransform>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace orvanta {

namespace {

// A picture with transparency, laid on opaque white as the upright picture is.
QImage onWhite(QImage picture)
{
    if (!picture.hasAlphaChannel())
        return picture;
    QImage flat(picture.size(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill has to come before the drawing.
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
        // QBuffer takes new data only while it is closed, so the bytes are set here and the caller
        // opens the buffer afterwards.
        setData(bytes);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // A read error is the way to stop Qt's decoder from outside, as it offers no cancel call.
        // Relaxed order is enough because the flag carries no other data with it. A null flag
        // means the read cannot be cancelled.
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
        // A full piece is booked before the buffer grows, and the unread part is given back after
        // the read. A read of 300,000 bytes therefore keeps 300,000 booked and releases 748,576.
        if (reservation.cancelled() || !reservation.add(Piece))
            return false;
        const qsizetype used = out->size();
        // The test counts a full piece, not what is really left, so reading stops as soon as
        // another whole piece would not fit under the limit.
        if (used + Piece > LocalFileDelivery::MaxReadBytes)
            return false;
        out->resize(used + Piece);
        const qint64 n = device->read(out->data() + used, Piece);
        if (n < 0)
            return false;
        out->resize(used + qsizetype(n));
        reservation.release(Piece - n);
        // An empty read is not yet the end for a sequential device: it gets ten seconds to bring
        // more, and the loop goes on if it does. Silence for that long counts as the end of the
        // data.
        if (n == 0 && (device->atEnd() || !device->waitForReadyRead(10000)))
            return true;
    }
}

} // namespace

QString PhotoPipeline::loadingText()
{
    return tr(" Loading...");
}

QString PhotoPipeline::unsupportedText()
{
    return tr("Browsing Unsupported. use File Browser");
}

QString PhotoPipeline::loadFailedText()
{
    return tr("Image load failed. use file browser");
}

QString PhotoPipeline::noDeliveryText()
{
    return tr("Please select a local photo and make sure the file is not remotely such as "
              "GoogleDrive or dropbox etc..");
}

QString PhotoPipeline::remoteFileText()
{
    return tr("Please select a local photo and make sure the file is not remotely such as "
              "GoogleDrive ,Picasso or dropbox etc..");
}

QString PhotoPipeline::damagedText()
{
    return tr("The photo is damaged: only part of it could be read");
}

jpegcodec::MemoryBudget& PhotoPipeline::decodeBudget()
{
    // Built on first use; C++ makes that initialisation safe when several workers arrive here at
    // once.
    static jpegcodec::MemoryBudget budget(DecodeBudgetBytes);
    return budget;
}

PhotoPipeline::PhotoPipeline(QObject* parent) : AppPart(parent) {}

PhotoPipeline::~PhotoPipeline()
{
    // The worker shares ownership of the flag, so it can still read it after this object is gone.
    // The destructor does not wait for the worker; the watcher is a child of this object and goes
    // with it, so no result is delivered.
    m_cancel->store(true);
    detachPicker();
    dropDelivery();
}

void PhotoPipeline::supersede()
{
    ++m_pick;
    m_cancel->store(true);
    // A fresh flag rather than a cleared one: the old worker keeps the flag that was just set,
    // while the next worker starts with one that is still false.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
}

void PhotoPipeline::setAppWidth(int width)
{
    if (width == m_appWidth)
        return;
    m_appWidth = width;
    emit appWidthChanged();
}

void PhotoPipeline::setTaskName(const QString& name)
{
    if (name == m_taskName)
        return;
    m_taskName = name;
    emit taskNameChanged();
}

void PhotoPipeline::setStatus(const QString& text, const QString& color)
{
    // Text and colour share one signal and are compared together, so a change of colour alone is
    // announced too.
    if (text == m_statusText && color == m_statusColor)
        return;
    m_statusText = text;
    m_statusColor = color;
    emit statusChanged();
}

void PhotoPipeline::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void PhotoPipeline::setOrientation(int orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    emit orientationChanged();
}

void PhotoPipeline::SelectPhoto()
{
    setStatus(loadingText(), LoadingColor);
    PhotoPicker* picker = app() ? app()->photoPicker() : nullptr;
    if (!picker || !picker->isSupported()) {
        setStatus(unsupportedText(), FailureColor);
        return;
    }
    // A pick still under way is superseded: its worker stops, its reports are dropped.
    supersede();
    // The picker and delivery of the earlier pick are let go before the new connections are made;
    // otherwise their signals would still reach this object and be taken for the new pick's.
    detachPicker();
    dropDelivery();
    m_working = false;
    setOrientation(0);
    setBusy(true);
    m_picker = picker;
    // Set before browse, so that a picker answering at once finds the state of a running pick and
    // its handlers already connected.
    m_browsing = true;
    connect(picker, &PhotoPicker::selected, this, &PhotoPipeline::mediaEventSELECT);
    connect(picker, &PhotoPicker::canceled, this, &PhotoPipeline::browseCanceled);
    connect(picker, &PhotoPicker::failed, this, &PhotoPipeline::cameraError);
    picker->browse();
}

void PhotoPipeline::reset()
{
    // Has to be read first, since the steps below clear everything that picking looks at. The
    // title is put back only when a pick was cut short; other status texts stay.
    const bool wasPicking = picking();
    supersede();
    detachPicker();
    dropDelivery();
    m_working = false;
    m_browsing = false;
    setBusy(false);
    if (wasPicking)
        setStatus(m_taskName, OrdinaryColor);
    if (!m_preview.isNull() || m_damaged) {
        m_preview = QImage();
        m_damaged = false;
        emit previewChanged();
    }
    removeWorkingFiles();
}

void PhotoPipeline::detachPicker()
{
    if (m_picker)
        disconnect(m_picker, nullptr, this, nullptr);
    m_picker = nullptr;
}

void PhotoPipeline::detachDelivery()
{
    if (m_delivery)
        disconnect(m_delivery.data(), nullptr, this, nullptr);
}

void PhotoPipeline::dropDelivery()
{
    if (!m_delivery)
        return;
    // Disconnecting comes first, so that releasing and closing the stream cannot call back into
    // this object.
    detachDelivery();
    m_delivery->releaseStream();
    m_delivery->close();
    m_delivery.reset();
}

void PhotoPipeline::mediaEventSELECT(const QSharedPointer<PhotoDelivery>& delivery)
{
    m_browsing = false;
    if (!delivery) {
        detachPicker();
        app()->MsgBox_Open(noDeliveryText());
        // Nothing more comes for this pick, so the indicator does not spin on.
        setBusy(false);
        emit pickEnded();
        return;
    }
    m_delivery = delivery;
    if (!delivery->hasLocalFile()) {
        app()->MsgBox_Open(remoteFileText());
        // Without a local file there is nothing to read by path, so the worker reads the
        // delivery's own source. The message is only a notice; the pick goes on.
        fallbackDecode();
        detachPicker();
        return;
    }
    if (delivery->deliversAsynchronously()) {
        // A stream error is not the end of the pick: the same file is then read synchronously.
        connect(delivery.data(), &PhotoDelivery::streamError, this, &PhotoPipeline::readMediaData);
        connect(delivery.data(), &PhotoDelivery::streamComplete, this,
                &PhotoPipeline::onFileLoadedCOMPLETE);
        if (!delivery->openStream()) {
            // Cuts off late signals from the failed stream, which would start a second read and a
            // second worker.
            detachDelivery();
            readMediaData();
        }
    } else {
        readMediaData();
    }
    detachPicker();
}

void PhotoPipeline::browseCanceled()
{
    // Cleared before pickEnded goes out, so that a listener asking picking gets false.
    m_browsing = false;
    setBusy(false);
    detachPicker();
    emit pickEnded();
}

void PhotoPipeline::cameraError()
{
    browseCanceled();
}

void PhotoPipeline::onFileLoadedCOMPLETE()
{
    if (!m_delivery)
        return;
    detachDelivery();
    // Taken before dropDelivery, which releases the stream and closes the delivery.
    const QByteArray bytes = m_delivery->streamBytes();
    if (bytes.size() > ExifWindow)
        parse(bytes.first(ExifWindow));
    // Only a complete stream is decoded from memory. If 900,000 of 1,000,000 bytes arrived, the
    // worker reads the picture again from the delivery's source.
    if (!bytes.isEmpty() && bytes.size() == m_delivery->fileSize()) {
        dropDelivery();
        decode(bytes);
    } else {
        fallbackDecode();
    }
}

void PhotoPipeline::readMediaData()
{
    if (!m_delivery)
        return;
    detachDelivery();
    QByteArray bytes;
    QString error;
    if (!m_delivery->readFile(&bytes, &error)) {
        imageLoadFailed();
        return;
    }
    examine(bytes);
}

void PhotoPipeline::examine(const QByteArray& bytes)
{
    // Only the leading bytes go to the EXIF reader, never the whole photo.
    if (bytes.size() > ExifWindow)
        setOrientation(orientationOf(QByteArrayView(bytes).first(ExifWindow)));
    if (!bytes.isEmpty() && bytes.size() == m_delivery->fileSize())
        decode(bytes);
    else
        fallbackDecode();
}

void PhotoPipeline::imageLoadFailed()
{
    setBusy(false);
    setStatus(loadFailedText(), FailureColor);
    // The failure shown above may be temporary: the decoder source gets one more try, and
    // loaderCompleted replaces the status with the final one. The pick still counts as running,
    // because startWorker sets m_working.
    fallbackDecode();
}

int PhotoPipeline::parse(const QByteArray& bytes)
{
    setOrientation(orientationOf(bytes));
    return m_orientation;
}

// Gives the number as stored, without a range check; upright treats each value it does not turn as
// already upright. Exceptions from the reader end here, so a broken EXIF block does not stop the
// photo.
int PhotoPipeline::orientationOf(QByteArrayView leadingBytes)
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

void PhotoPipeline::decode(const QByteArray& bytes)
{
    startWorker(bytes, {});
}

void PhotoPipeline::fallbackDecode()
{
    // With no delivery the source is empty, which preparePhoto answers with a photo that is not
    // ok, so the pick still ends by way of loaderCompleted.
    startWorker({}, m_delivery ? m_delivery->decoderSource() : DecoderSource());
}

void PhotoPipeline::startWorker(const QByteArray& bytes, const DecoderSource& source)
{
    m_working = true;
    // Everything the worker needs is copied here on the UI thread, so later changes to the members
    // do not affect a running job. An App_width of 1080 gives a thumbnail box of 270.
    const quint64 pick = m_pick;
    const int orientation = m_orientation;
    const double box = m_appWidth / 4.0;
    const std::shared_ptr<std::atomic<bool>> cancel = m_cancel;
    auto* watcher = new QFutureWatcher<PreparedPhoto>(this);
    // Connected before setFuture, so that a job finishing quickly is not missed. The watcher
    // deletes itself even when its result is dropped.
    connect(watcher, &QFutureWatcher<PreparedPhoto>::finished, this, [this, watcher, pick] {
        watcher->deleteLater();
        if (pick != m_pick)
            return; // superseded by a newer pick, or the composer opened anew
        m_working = false;
        loaderCompleted(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([bytes, source, orientation, box, cancel] {
        return preparePhoto(bytes, source, orientation, box, {nullptr, cancel.get()});
    }));
}

void PhotoPipeline::loaderCompleted(const PreparedPhoto& photo)
{
    // The delivery goes before any pickEnded below, so that picking is already false for
    // listeners. On a failed decode the earlier preview and working files stay untouched.
    dropDelivery();
    setBusy(false);
    if (!photo.ok) {
        setStatus(loadFailedText(), FailureColor);
        emit pickEnded();
        return;
    }
    QString error;
    // The second write is skipped when the first fails, so error holds the reason of the write
    // that failed. The preview changes only after both files are stored.
    if (!safefile::writeAll(store().pathOf(PhotoFile), photo.photoJpeg, &error) ||
        !safefile::writeAll(store().pathOf(ThumbnailFile), photo.thumbnailJpeg, &error)) {
        // Neither this photo nor an older one may reach the note.
        removeWorkingFiles();
        if (!m_preview.isNull() || m_damaged) {
            m_preview = QImage();
            m_damaged = false;
            emit previewChanged();
        }
        setStatus(m_taskName, OrdinaryColor);
        app()->MsgBox_Open(tr("The photo could not be stored. %1").arg(error));
        emit pickEnded();
        return;
    }
    m_preview = photo.thumbnail;
    m_damaged = photo.damaged;
    emit previewChanged();
    // A damaged photo stays attached; the person keeps it or picks another.
    if (photo.damaged)
        setStatus(damagedText(), FailureColor);
    else
        setStatus(m_taskName, OrdinaryColor);
    emit pickEnded();
}

void PhotoPipeline::removeWorkingFiles()
{
    if (!app())
        return;
    QFile::remove(store().pathOf(PhotoFile));
    QFile::remove(store().pathOf(ThumbnailFile));
}

QSize PhotoPipeline::thumbnailSize(QSize picture, double box)
{
    return thumbnailSize(picture, box, box);
}

QSize PhotoPipeline::thumbnailSize(QSize picture, double maxWidth, double maxHeight)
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

QImage PhotoPipeline::resizeBitmap(const QImage& picture, double maxWidth, double maxHeight,
                                   Qt::TransformationMode quality)
{
    const QSize size = thumbnailSize(picture.size(), maxWidth, maxHeight);
    if (size.isEmpty())
        return {};
    // The proportions are already in size; letting Qt keep them again could round to another size
    // than thumbnailSize gave.
    return onWhite(picture.scaled(size, Qt::IgnoreAspectRatio, quality));
}

QImage PhotoPipeline::upright(QImage decoded, int orientation)
{
    // Three bytes a pixel, converted in place: the turned copy then costs a quarter less.
    decoded = onWhite(std::move(decoded)).convertToFormat(QImage::Format_RGB888);
    // 3 is half a turn, done by mirroring both ways; 6 turns clockwise and 8 counterclockwise, so
    // 4000 by 3000 comes out as 3000 by 4000. The mirrored orientations 2, 4, 5 and 7 fall to the
    // default.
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

QByteArray PhotoPipeline::encodeJpeg(const QImage& picture, jpegcodec::Reservation* reservation)
{
    const QImage flat = onWhite(picture);
    QByteArray out = jpegcodec::encode(flat, JpegQuality, reservation);
    if (out.size() < 10)
        out = jpegcodec::encode(flat, JpegQuality, reservation);
    // An empty array is the failure sign that finish tests for, so a stub too short to be a JPEG
    // is not passed on as one.
    return out.size() < 10 ? QByteArray() : out;
}

QImage PhotoPipeline::scaledOnWhite(const QImage& picture, QSize size)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    return onWhite(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
        .convertToFormat(QImage::Format_RGB32);
}

PreparedPhoto PhotoPipeline::finish(QImage picture, const QImage& reduced, double thumbnailBox,
                                    jpegcodec::Reservation& reservation)
{
    PreparedPhoto out;
    out.uprightSize = picture.size();
    out.photoJpeg = encodeJpeg(picture, &reservation);
    const qint64 pictureBytes = picture.sizeInBytes();
    // The pixels are freed before their bytes go back to the budget, so another job cannot be
    // granted memory that is still in use. This holds only if the caller moves its picture in; a
    // second reference would keep the pixels alive.
    picture = QImage();
    reservation.release(pictureBytes);
    if (out.photoJpeg.isEmpty() || reservation.cancelled())
        return out;
    // The thumbnail's size follows the full picture; its pixels come from the small copy.
    const QSize size = thumbnailSize(out.uprightSize, thumbnailBox);
    // Eight bytes a pixel cover two 32-bit pictures of the thumbnail's size. For 270 by 202 that
    // is 436,320 bytes. An early return leaves ok false, even when photoJpeg is already filled.
    if (!reservation.add(qint64(size.width()) * size.height() * 8))
        return out;
    out.thumbnail = scaledOnWhite(reduced, size);
    out.thumbnailJpeg = encodeJpeg(out.thumbnail, &reservation);
    out.ok = !out.thumbnailJpeg.isEmpty();
    return out;
}

PreparedPhoto PhotoPipeline::throughQt(const QByteArray& bytes, int orientation,
                                       double thumbnailBox, jpegcodec::Reservation& reservation)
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
    // Read from the header before any pixel is decoded, so the limits apply before the large
    // buffers exist. A format that cannot tell its size here is turned down.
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
    // The two phases do not overlap, so the larger one is booked. A PNG of 12 million pixels read
    // at full size needs 48 million bytes to decode and 96 million for the copies, so 96 million
    // are booked.
    if (!reservation.add(qMax(decoded, copies)))
        return {};
    if (target != size)
        reader.setScaledSize(target);
    QImage picture = reader.read();
    if (picture.isNull() || reservation.cancelled())
        return {};
    // Turning comes before the reduction, so the small copy is upright as well and finish need not
    // turn it. The conversion changes nothing when the format already fits.
    picture = upright(std::move(picture), orientation).convertToFormat(QImage::Format_RGB888);
    jpegcodec::BoxReducer reducer(
        picture.width(), picture.height(),
        jpegcodec::BoxReducer::factorFor(picture.width(), picture.height(), 2 * thumbnailBox));
    for (int y = 0; y < picture.height(); ++y)
        reducer.addRow(picture.constScanLine(y));
    return finish(std::move(picture), reducer.result(), thumbnailBox, reservation);
}

PreparedPhoto PhotoPipeline::preparePhoto(const QByteArray& bytes, const DecoderSource& source,
                                          int orientation, double thumbnailBox,
                                          const PickLimits& limits)
{
    // One reservation spans the whole job, from the file's bytes to the encoded thumbnail. Without
    // a budget of its own the job draws on the shared one.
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
        // The picture is moved, as finish relies on holding the only reference when it frees the
        // pixels.
        PreparedPhoto out =
            finish(std::move(decoded.picture), decoded.reduced, thumbnailBox, reservation);
        out.damaged = decoded.damaged;
        return out;
    }
    case jpegcodec::Outcome::Refused:
        // Every other picture goes through Qt's decoder.
        return throughQt(data, orientation, thumbnailBox, reservation);
    // These do not go on to Qt's decoder, which would meet the same limits or the same cancelled
    // pick; the result is a photo with ok false.
    case jpegcodec::Outcome::TooLarge:
    case jpegcodec::Outcome::TooManyScans:
    case jpegcodec::Outcome::Cancelled:
        break;
    }
    return {};
}

} // namespace orvanta
