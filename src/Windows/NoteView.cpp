/*
 * Shows one note with its photo, and lets the user delete the note or export the photo. addHandler
 * has to run before initApp, which takes the title and the attachment name from the copied fields
 * and starts the decoding. Decoding and JPEG encoding run on worker threads; their results come
 * back through future watchers to this object, which alone changes the screen's state.
 * m_decodeWatcher marks the decode whose result still counts, and leaving the screen through
 * BackBtn or a completed delete drops it together with the photo.
 */
#include "Windows/NoteView.h"

#include "AppServices.h"
#include "Navigation.h"
#include "Prompts.h"
#include "Windows/PhotoPipeline.h"
#include "data/Clock.h"
#include "data/Numbers.h"
#include "data/RecordStore.h"
#include "data/Records.h"
#include "data/SafeFile.h"
#include "nativeExtensions/RefreshGallery/RefreshGallery.h"
#include "platform/PublicExport.h"
#include "views/UndoBar.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImageReader>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta {

namespace {

// The bytes in memory, telling how far the decoder has read.
class ReportingBuffer final : public QBuffer {
public:
    ReportingBuffer(const QByteArray& bytes, std::function<void(qint64)> report)
        : m_report(std::move(report))
    {
        setData(bytes);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // pos() still gives the start of this read, because QIODevice moves it on only after
        // readData returns. A read of 4096 bytes at 8192 therefore reports 12288. At the end of
        // the data or on an error nothing is reported.
        const qint64 n = QBuffer::readData(data, maxSize);
        if (n > 0)
            m_report(pos() + n);
        return n;
    }

private:
    std::function<void(qint64)> m_report;
};

} // namespace

QString NoteView::titleFor(const QString& id)
{
    return tr("Note #") + id;
}

QString NoteView::fileNotFoundText(int code)
{
    return tr(" Error: File not found ") + QString::number(code);
}

// Works in whole numbers: 1 of 8 bytes is 12.5 percent, and (200 + 8) / 16 gives 13. A total of
// zero shows 0 instead of dividing by it.
QString NoteView::progressText(qint64 done, qint64 total)
{
    // Halves round up.
    const qint64 percent = total > 0 ? (done * 200 + total) / (2 * total) : 0;
    return tr(" Uncompressing progress: ") + QString::number(percent) + QStringLiteral("%");
}

QString NoteView::exportedText()
{
    return tr("exported successfully to Orvanta Folder.");
}

QString NoteView::deleteQuestionFor(const QString& id)
{
    return tr("Are you sure you want to delete note #") + id;
}

// For a time of 255 the first try gives IMG_ff.jpg and attempt 2 gives IMG_ff_2.jpg.
QString NoteView::exportFileName(qint64 nowMs, int attempt)
{
    const QString suffix = attempt > 0 ? QStringLiteral("_") + QString::number(attempt) : QString();
    return QStringLiteral("IMG_") + QString::number(nowMs, 16) + suffix + QStringLiteral(".jpg");
}

QString NoteView::exportRefusedText(const QString& reason)
{
    return tr("Not exported: %1").arg(reason);
}

QString NoteView::exportFolderNotOwnText()
{
    return tr("Orvanta in Documents is a link or no folder");
}

NoteView::ExportResult NoteView::writeExportFile(const QString& documentsDir, qint64 nowMs,
                                                 QByteArrayView bytes)
{
    // The time is fixed for all tries, so the names offered differ only by their suffix.
    const publicexport::ExportResult written = publicexport::writeNewFile(
        documentsDir, ExportFolder, [nowMs](int attempt) { return exportFileName(nowMs, attempt); },
        bytes, exportFolderNotOwnText());
    return {written.path, written.error};
}

NoteView::NoteView(QObject* parent) : ScreenLogic(QStringLiteral("NoteView"), parent) {}

NoteView::~NoteView() = default;

void NoteView::setTitle(const QString& text, const QString& color)
{
    // After an export the success colour stays while the screen is open.
    const QString colorName = color.isEmpty() ? m_titleColor : color;
    if (text == m_titleText && colorName == m_titleColor)
        return;
    m_titleText = text;
    m_titleColor = colorName;
    emit titleChanged();
}

void NoteView::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void NoteView::addHandler()
{
    const QVariantMap data = dataObject();
    if (data.isEmpty())
        return;
    const auto text = [&data](const char* key) {
        return data.value(QLatin1String(key)).toString();
    };
    m_noteId = text("Note_ID");
    m_noteType = text("Note_Type");
    m_noteText = text("Note_Text");
    m_noteParts.setText(m_noteText);
    m_noteTime = text("Note_Time");
    m_noteDone = text("Note_Done");
    m_attachment = text("Attachment");
    m_id = text("ID");
    emit noteChanged();
}

void NoteView::initApp()
{
    const double stageHeight = stage().stageHeight();
    m_paddingSize = int(stageHeight / 100);
    m_spinnerMaxSize = qMax(70, int(stageHeight / 11));
    m_appWidth = int(stage().stageWidth());
    m_appHeight = int(stageHeight);
    emit sizesChanged();

    setTitle(titleFor(m_id));
    if (!photoBaseNameOf(m_attachment).isEmpty()) {
        // The photo takes 80 percent and the text the other 20. The split is set before decoding
        // starts and stays even when that fails.
        m_viewPercent = 80;
        emit layoutChanged();
        IMG_File_Uncompress();
    } else {
        m_viewPercent = 0;
        emit layoutChanged();
        // The indicator is on from construction, so a note without a photo has to switch it off
        // here.
        setBusy(false);
    }
}

bool NoteView::IMG_File_Uncompress()
{
    const QString base = photoBaseNameOf(m_attachment);
    const QString path = store().pathOf(base + QStringLiteral(".jpg"));
    if (base.isEmpty() || !QFileInfo::exists(path)) {
        setTitle(fileNotFoundText(101));
        decodeFailed();
        return false;
    }
    QByteArray bytes;
    QString error;
    // The file is read whole on the calling thread, up to the size limit; only the decoding moves
    // to a worker. An empty file counts as unreadable.
    if (!safefile::readPicture(path, LocalFileDelivery::MaxReadBytes, &bytes, &error) ||
        bytes.isEmpty()) {
        setTitle(fileNotFoundText(103));
        decodeFailed();
        return false;
    }
    m_decoding = true;
    auto* watcher = new QFutureWatcher<QImage>(this);
    m_decodeWatcher = watcher;
    const qint64 total = bytes.size();
    connect(watcher, &QFutureWatcher<QImage>::progressValueChanged, this,
            [this, total](int done) { jpg_loader_completeProgress(done, total); });
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher] {
        watcher->deleteLater();
        // A watcher that is no longer the current one only deletes itself, so a late result cannot
        // replace newer state.
        if (m_decodeWatcher != watcher)
            return;
        m_decodeWatcher = nullptr;
        m_decoding = false;
        // result() needs a stored result, so a future that ended without one becomes a null image.
        // That takes the same failure path as a picture the reader could not decode.
        const QImage picture = watcher->future().resultCount() > 0 ? watcher->result() : QImage();
        if (picture.isNull())
            decodeFailed();
        else
            jpg_loader_complete(picture);
    });
    // The future is set after both connections, so that even a very quick decode is reported. The
    // lambda holds its own reference to the bytes, which keeps them alive after this method
    // returns or the screen is gone.
    watcher->setFuture(QtConcurrent::run([bytes](QPromise<QImage>& promise) {
        // Progress values are int, so larger sizes are capped at INT_MAX.
        promise.setProgressRange(0, int(qMin<qint64>(bytes.size(), INT_MAX)));
        ReportingBuffer buffer(bytes, [&promise](qint64 done) {
            promise.setProgressValue(int(qMin<qint64>(done, INT_MAX)));
        });
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // The attachment is stored upright already.
        reader.setAutoTransform(false);
        promise.addResult(reader.read());
    }));
    return true;
}

void NoteView::decodeFailed()
{
    // Nothing more is under way, so the indicator does not spin on.
    setBusy(false);
    emit decodeEnded();
}

void NoteView::jpg_loader_completeProgress(qint64 done, qint64 total)
{
    // A report that arrives after decoding has ended must not put the progress text back over the
    // title.
    if (!m_decoding)
        return;
    setTitle(progressText(done, total));
}

void NoteView::jpg_loader_complete(const QImage& picture)
{
    setBusy(false);
    m_photo = picture;
    emit photoChanged();
    // Replaces the last progress text with the note's title.
    setTitle(titleFor(m_id));
    emit decodeEnded();
}

void NoteView::releasePhoto()
{
    if (m_decodeWatcher) {
        // Disconnecting also removes the finished handler that would have deleted the watcher, so
        // that is done here. The worker is not stopped: it decodes to the end and its result is
        // dropped.
        disconnect(m_decodeWatcher, nullptr, this, nullptr);
        m_decodeWatcher->deleteLater();
        m_decodeWatcher = nullptr;
        m_decoding = false;
    }
    if (!m_photo.isNull()) {
        m_photo = QImage();
        emit photoChanged();
    }
}

void NoteView::BackBtn()
{
    releasePhoto();
    navigation().pop();
}

void NoteView::deletenotes(int step)
{
    if (step != 0 && step != 1)
        return;
    // Without the note's own id (the screen was never handed its note) a delete would match
    // no row and still rewrite the file: refused before anything is asked or written.
    if (!isDecimalDigits(m_noteId)) {
        // An open question is closed as well, since it could not be carried out.
        closeDeletePanel();
        prompts().message(tr("This note cannot be deleted: it has no valid id"));
        return;
    }
    if (step == 0) {
        m_deleteQuestion = deleteQuestionFor(m_id);
        m_deletePanelOpen = true;
        emit deletePanelChanged();
        return;
    }
    switch (undoBar().deleteNote(m_noteId)) {
    // Nothing was written, so the screen and the panel stay as they are.
    case RewriteOutcome::NothingToWrite:
        return;
    case RewriteOutcome::Failed:
        // The notes file stays as it was; the panel stays open for another try.
        prompts().message(store().lastError());
        return;
    case RewriteOutcome::Rewritten:
        closeDeletePanel();
        releasePhoto();
        navigation().pop();
        return;
    }
}

void NoteView::closeDeletePanel()
{
    if (!m_deletePanelOpen)
        return;
    m_deletePanelOpen = false;
    emit deletePanelChanged();
}

void NoteView::SaveCameraRoll()
{
    // One export at a time: further presses are ignored until writeExport clears the flag.
    if (m_photo.isNull() || m_exporting)
        return;
    m_exporting = true;
    emit exportingChanged();
    auto* watcher = new QFutureWatcher<QByteArray>(this);
    connect(watcher, &QFutureWatcher<QByteArray>::finished, this, [this, watcher] {
        // deleteLater waits for the event loop, so the watcher's result can still be read on the
        // next line.
        watcher->deleteLater();
        writeExport(watcher->result());
    });
    // The lambda keeps its own QImage, which shares the pixels, so releasing m_photo while the
    // encoder runs does not disturb it.
    watcher->setFuture(
        QtConcurrent::run([photo = m_photo] { return PhotoPipeline::encodeJpeg(photo); }));
}

void NoteView::writeExport(const QByteArray& encoded)
{
    // Cleared before the outcome is looked at, so each way out below leaves the screen ready for
    // another export.
    m_exporting = false;
    emit exportingChanged();
    // A failed export says why, and never shows the success text.
    if (encoded.isEmpty()) {
        setTitle(exportRefusedText(tr("the photo could not be encoded")), ExportFailedColor);
        emit exportEnded({});
        return;
    }
    const ExportResult written =
        writeExportFile(platform().documentsDir(), clock().nowMs(), encoded);
    if (written.path.isEmpty()) {
        setTitle(exportRefusedText(written.error), ExportFailedColor);
        emit exportEnded({});
        return;
    }
    const QString path = written.path;
    // The gallery is told only after the file has been written under its final name.
    RefreshGallery().refreshGallery(QDir::toNativeSeparators(path), false, QString(), QString(),
                                    QStringLiteral("ok"));
    setTitle(exportedText(), SuccessColor);
    emit exportEnded(path);
}

bool NoteView::closeTopmost()
{
    // The result tells whether a panel was there to close, so a second call in a row returns
    // false.
    if (!m_deletePanelOpen)
        return false;
    closeDeletePanel();
    return true;
}

} // namespace orvanta
