/*
 * Takes one picked photo from the picker to two stored JPEG files and a preview. SelectPhoto
 * starts the picker; the delivery is read as a stream or in one piece, and either its bytes or its
 * decoder source go to a worker, whose result ends in loaderCompleted. The pick number and the
 * cancel flag, both renewed by supersede, keep a replaced pick from reporting. The worker gets
 * copies of what it needs and touches no member.
 */
#include "Windows/PhotoPipeline.h"

#include "AppServices.h"
#include "Prompts.h"
#include "data/RecordStore.h"
#include "data/SafeFile.h"

#include <QFile>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace orvanta {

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

PhotoPipeline::PhotoPipeline(QObject* parent) : AppPart(parent) {}

PhotoPipeline::~PhotoPipeline()
{
    // The worker shares ownership of the flag, so it can still read it after this object is gone.
    m_cancel->store(true);
    detachPicker();
    dropDelivery();
}

void PhotoPipeline::supersede()
{
    ++m_pick;
    m_cancel->store(true);
    // The old flag stays set for the worker that holds it. Clearing it for reuse would let that
    // worker run on, so the next pick gets its own.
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
    // Text and colour share one signal, so both are stored before it goes out and a listener never
    // sees the new text in the old colour.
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
    PhotoPicker* picker = services() ? platform().photoPicker() : nullptr;
    // This check comes before supersede, so a refusal changes the status and nothing else.
    if (!picker || !picker->isSupported()) {
        setStatus(unsupportedText(), FailureColor);
        return;
    }
    // A pick still under way is superseded: its worker stops, its reports are dropped.
    supersede();
    // The picker's signals carry no pick number, so the old connections must go first. The same
    // picker may also come back here, and connecting it twice would run each handler twice.
    detachPicker();
    dropDelivery();
    // A superseded worker's finished handler returns before it clears this flag, so it is cleared
    // here.
    m_working = false;
    setOrientation(0);
    setBusy(true);
    m_picker = picker;
    // The flag and the connections are in place before browse, so a report given during that call
    // is handled too.
    m_browsing = true;
    connect(picker, &PhotoPicker::selected, this, &PhotoPipeline::mediaEventSELECT);
    connect(picker, &PhotoPicker::canceled, this, &PhotoPipeline::browseCanceled);
    connect(picker, &PhotoPicker::failed, this, &PhotoPipeline::cameraError);
    picker->browse();
}

void PhotoPipeline::reset()
{
    // Read before the flags below are cleared, because picking is derived from them. An
    // interrupted pick gives its status line back to the task name; otherwise the last message
    // stays.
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
    // Both stream signals lead to a decode. Their handlers disconnect first, so one delivery does
    // not start two workers.
    if (m_delivery)
        disconnect(m_delivery.data(), nullptr, this, nullptr);
}

void PhotoPipeline::dropDelivery()
{
    if (!m_delivery)
        return;
    // Disconnected before closing, so that a signal sent while closing cannot re-enter the
    // handlers.
    detachDelivery();
    m_delivery->releaseStream();
    m_delivery->close();
    m_delivery.reset();
}

// A delivery without a local file is reported and then still tried through its decoder source. One
// that streams is opened as a stream, with the synchronous read as the second try; any other is
// read at once.
void PhotoPipeline::mediaEventSELECT(const QSharedPointer<PhotoDelivery>& delivery)
{
    m_browsing = false;
    if (!delivery) {
        detachPicker();
        prompts().message(noDeliveryText());
        // Nothing more comes for this pick, so the indicator does not spin on.
        setBusy(false);
        emit pickEnded();
        return;
    }
    m_delivery = delivery;
    if (!delivery->hasLocalFile()) {
        prompts().message(remoteFileText());
        fallbackDecode();
        detachPicker();
        return;
    }
    if (delivery->deliversAsynchronously()) {
        // A stream error does not end the pick: the file is then read in one piece.
        connect(delivery.data(), &PhotoDelivery::streamError, this, &PhotoPipeline::readMediaData);
        connect(delivery.data(), &PhotoDelivery::streamComplete, this,
                &PhotoPipeline::onFileLoadedCOMPLETE);
        if (!delivery->openStream()) {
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
    const QByteArray bytes = m_delivery->streamBytes();
    // Taking the first bytes requires that many to exist. A photo no longer than the window keeps
    // the orientation 0 that SelectPhoto set.
    if (bytes.size() > ExifWindow)
        parse(bytes.first(ExifWindow));
    // Only a complete read is decoded from memory: 900 bytes of a stated 1000 count as broken off
    // and go to the fallback.
    if (!bytes.isEmpty() && bytes.size() == m_delivery->fileSize()) {
        dropDelivery();
        decode(bytes);
    } else {
        // The delivery must still be held here, since fallbackDecode takes the decoder source from
        // it.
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

// The failure shows at once, but the pick goes on: the fallback worker still runs, and
// loaderCompleted replaces this status if it succeeds.
void PhotoPipeline::imageLoadFailed()
{
    setBusy(false);
    setStatus(loadFailedText(), FailureColor);
    fallbackDecode();
}

int PhotoPipeline::parse(const QByteArray& bytes)
{
    setOrientation(orientationOf(bytes));
    return m_orientation;
}

void PhotoPipeline::decode(const QByteArray& bytes)
{
    startWorker(bytes, {});
}

void PhotoPipeline::fallbackDecode()
{
    // Without a delivery an empty source goes to the worker, so the pick still ends through
    // loaderCompleted.
    startWorker({}, m_delivery ? m_delivery->decoderSource() : DecoderSource());
}

void PhotoPipeline::startWorker(const QByteArray& bytes, const DecoderSource& source)
{
    m_working = true;
    const quint64 pick = m_pick;
    const int orientation = m_orientation;
    // A quarter of the width, so 640 gives a thumbnail box of 160.
    const double box = m_appWidth / 4.0;
    const std::shared_ptr<std::atomic<bool>> cancel = m_cancel;
    auto* watcher = new QFutureWatcher<PreparedPhoto>(this);
    // Connected before setFuture, so that work finishing at once is not missed. With this object
    // as context, the handler runs on its thread and lapses when it is destroyed.
    connect(watcher, &QFutureWatcher<PreparedPhoto>::finished, this, [this, watcher, pick] {
        watcher->deleteLater();
        // The cancel flag only asks the worker to stop; its finish is still reported, and the
        // number tells whose it is.
        if (pick != m_pick)
            return; // superseded by a newer pick, or the composer opened anew
        m_working = false;
        loaderCompleted(watcher->result());
    });
    // The captured shared pointer keeps the flag alive for as long as the worker uses the raw
    // pointer taken from it.
    watcher->setFuture(QtConcurrent::run([bytes, source, orientation, box, cancel] {
        return preparePhoto(bytes, source, orientation, box, {nullptr, cancel.get()});
    }));
}

void PhotoPipeline::loaderCompleted(const PreparedPhoto& photo)
{
    // Released on every outcome and before any signal, so picking is already false when listeners
    // are told.
    dropDelivery();
    setBusy(false);
    // Nothing has been written at this point, so the files and the preview of an earlier pick stay
    // as they are.
    if (!photo.ok) {
        setStatus(loadFailedText(), FailureColor);
        emit pickEnded();
        return;
    }
    QString error;
    // The second write may fail after the first has replaced its file. The pair would then no
    // longer match, which is why both are removed.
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
        prompts().message(tr("The photo could not be stored. %1").arg(error));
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
    // Without attachment there is no store to ask for the paths.
    if (!isAttached())
        return;
    QFile::remove(store().pathOf(PhotoFile));
    QFile::remove(store().pathOf(ThumbnailFile));
}

} // namespace orvanta
