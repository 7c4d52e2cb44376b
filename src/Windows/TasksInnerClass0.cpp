/*
 * Turns a note's data map into what its row displays: the texts at once, the thumbnail later.
 * Setting the data or attaching the part runs updateRenderer, which fills the text members, drops
 * a decode still under way and, if the thumbnail file exists, starts rowPicture on a worker
 * thread. The result returns through a future watcher to onPhotoComplete, which stores and
 * announces it. rowPicture and resizeBitmap are static and touch no members of the row, so they
 * can run off the UI thread.
 */
#include "Windows/TasksInnerClass0.h"

#include "AppServices.h"
#include "data/Dates.h"
#include "data/Numbers.h"
#include "data/RecordStore.h"
#include "data/Records.h"
#include "data/SafeFile.h"

#include <QBuffer>
#include <QFile>
#include <QFutureWatcher>
#include <QImageReader>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

// Large enough for any thumbnail, small enough that a wrong file cannot exhaust memory.
constexpr qint64 DecodeLimitBytes = 64 * 1024 * 1024;
// No thumbnail the app writes comes near this.
constexpr qint64 MaxThumbnailFileBytes = 16 * 1024 * 1024;

} // namespace

TasksInnerClass0::TasksInnerClass0(QObject* parent) : AppPart(parent) {}

void TasksInnerClass0::attached()
{
    updateRenderer();
}

void TasksInnerClass0::setDataObject(const QVariantMap& data)
{
    if (data == m_data)
        return;
    m_data = data;
    emit dataObjectChanged();
    updateRenderer();
}

void TasksInnerClass0::setBusy(bool busy)
{
    // m_busyRemoved latches at the first change from busy to idle. m_busy starts as true, so a
    // first note without a photo already sets it, and a later photo then loads with busy false.
    if (busy && m_busyRemoved)
        busy = false;
    if (!busy && m_busy)
        m_busyRemoved = true;
    m_busy = busy;
}

void TasksInnerClass0::updateRenderer()
{
    // Data set before the part is attached is only stored; attached() runs this again.
    if (!isAttached() || m_data.isEmpty())
        return;
    const auto text = [this](const char* key) {
        return m_data.value(QString::fromLatin1(key)).toString();
    };
    m_paddingSize = readWholeNumberInt(text("AppHeight")) / 100;
    m_appWidth = readWholeNumberInt(text("App_width"));
    m_titleText = text("Note_Text");
    m_idText = QStringLiteral("#") + text("ID");
    m_dateText = dates::longDate(dates::fromMs(readWholeNumber(text("Note_Time"))));

    m_photoShown = false;
    m_picture = QImage();
    m_photoFile.clear();
    if (m_decode) {
        // The decode of the row's earlier note reports nowhere.
        disconnect(m_decode, nullptr, this, nullptr);
        // The finished handler that would have deleted the watcher is now cut off, so it is
        // deleted here.
        m_decode->deleteLater();
    }
    const QString base = photoBaseNameOf(text("Attachment"));
    const QString file = base + QStringLiteral("_Small.jpg");
    if (!base.isEmpty() && QFile::exists(store().pathOf(file))) {
        m_photoFile = file;
        setBusy(true);
        auto* watcher = new QFutureWatcher<QImage>(this);
        m_decode = watcher;
        // Connected before setFuture, so that a quick decode is not missed. deleteLater waits for
        // the event loop, so result() can still be read after it.
        connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher] {
            watcher->deleteLater();
            onPhotoComplete(watcher->result());
        });
        watcher->setFuture(QtConcurrent::run(
            [path = store().pathOf(file), limit = m_appWidth] { return rowPicture(path, limit); }));
    } else {
        setBusy(false);
    }
    emit rendered();
    emit photoChanged();
}

void TasksInnerClass0::onPhotoComplete(const QImage& picture)
{
    setBusy(false);
    m_picture = picture;
    m_photoShown = !picture.isNull() && !m_photoFile.isEmpty();
    emit photoChanged();
}

QImage TasksInnerClass0::resizeBitmap(const QImage& picture, int maxWidth, int maxHeight)
{
    if (picture.isNull())
        return {};
    // With both maxima 200, a 400x300 picture gets factor 0.5 and becomes 200x150; a 400x800 one
    // gets 0.25 and becomes 100x200.
    const double factor = picture.width() > picture.height() ? double(maxWidth) / picture.width()
                                                             : double(maxHeight) / picture.height();
    const int width = std::max(1, static_cast<int>(picture.width() * factor));
    // A very flat picture would lose this side: 1000x3 at factor 0.2 gives 0.6, cut to 0, and is
    // raised to 1.
    const int height = std::max(1, static_cast<int>(picture.height() * factor));
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, width, height), picture);
    painter.end();
    return result;
}

QImage TasksInnerClass0::rowPicture(const QString& path, int widthLimit)
{
    if (path.isEmpty())
        return {};
    // A regular file only, never a link, never blocking on a pipe; a larger one is not read.
    QByteArray bytes;
    QString error;
    if (!safefile::readPicture(path, MaxThumbnailFileBytes, &bytes, &error))
        return {};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Qt's allocation limit is one for the whole process; this row's is checked here.
    const QSize size = reader.size();
    // Tested before the pixels are decoded, at 4 bytes each: 4096x4096 is exactly the limit and
    // passes, 4097x4096 does not. The qint64 keeps the product from overflowing an int.
    if (!size.isValid() || qint64(size.width()) * size.height() * 4 > DecodeLimitBytes)
        return {};
    QImage decoded = reader.read();
    if (decoded.isNull() || decoded.width() < MinimumPictureSide ||
        decoded.height() < MinimumPictureSide)
        return {};
    QImage picture = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (widthLimit > 0 && picture.width() > widthLimit)
        return resizeBitmap(picture, widthLimit, widthLimit);
    return picture;
}

} // namespace orvanta
