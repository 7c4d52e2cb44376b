#include "Windows/TasksInnerClass0.h"

#include "Orvanta.h"
#include "data/Dates.h"
#include "data/Numbers.h"
#include "data/RecordStore.h"
#include "data/Records.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickAsyncImageProvider>
#include <QQuickImageResponse>
#include <QQuickTextureFactory>
#include <QRunnable>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

// Large enough for any thumbnail, small enough that a wrong file cannot exhaust memory.
constexpr int DecodeLimitMb = 64;

class ThumbnailResponse final : public QQuickImageResponse, public QRunnable {
public:
    ThumbnailResponse(QString path, int widthLimit) : m_path(std::move(path)), m_limit(widthLimit)
    {
        setAutoDelete(false);
    }
    void run() override
    {
        m_image = TasksInnerClass0::rowPicture(m_path, m_limit);
        emit finished();
    }
    QQuickTextureFactory* textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override
    {
        return m_image.isNull() ? QStringLiteral("no picture") : QString();
    }

private:
    QString m_path;
    int m_limit;
    QImage m_image;
};

// Ids are "<width limit>/<base name>_Small.jpg"; the base name is digits only.
class ThumbnailProvider final : public QQuickAsyncImageProvider {
public:
    explicit ThumbnailProvider(QString dataDir) : m_dataDir(std::move(dataDir)) {}
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize&) override
    {
        const qsizetype slash = id.indexOf(QLatin1Char('/'));
        const int limit = slash > 0 ? id.left(slash).toInt() : 0;
        const QString file = slash > 0 ? id.mid(slash + 1) : QString();
        QString path;
        if (file.endsWith(QStringLiteral("_Small.jpg")) &&
            !photoBaseNameOf(file.chopped(10)).isEmpty())
            path = QDir(m_dataDir).filePath(file);
        auto* response = new ThumbnailResponse(path, limit);
        m_pool.start(response);
        return response;
    }

private:
    QString m_dataDir;
    QThreadPool m_pool;
};

} // namespace

TasksInnerClass0::TasksInnerClass0(QObject* parent) : AppPart(parent) {}

void TasksInnerClass0::installProvider(QQmlEngine* engine, const QString& dataDir)
{
    if (engine && !engine->imageProvider(ProviderName))
        engine->addImageProvider(ProviderName, new ThumbnailProvider(dataDir));
}

void TasksInnerClass0::attached()
{
    installProvider(qmlEngine(this), store().dataDir());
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
    if (busy && m_busyRemoved)
        busy = false;
    if (!busy && m_busy)
        m_busyRemoved = true;
    m_busy = busy;
}

void TasksInnerClass0::updateRenderer()
{
    if (!app() || m_data.isEmpty())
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
    m_photoSource = QUrl();
    const QString base = photoBaseNameOf(text("Attachment"));
    const QString file = base + QStringLiteral("_Small.jpg");
    if (!base.isEmpty() && QFile::exists(store().pathOf(file))) {
        m_photoSource = QUrl(QStringLiteral("image://") + ProviderName + QLatin1Char('/') +
                             QString::number(m_appWidth) + QLatin1Char('/') + file);
        setBusy(true);
    } else {
        setBusy(false);
    }
    emit rendered();
    emit photoChanged();
}

void TasksInnerClass0::onPhotoComplete(bool ok)
{
    setBusy(false);
    m_photoShown = ok && !m_photoSource.isEmpty();
    emit photoChanged();
}

QImage TasksInnerClass0::resizeBitmap(const QImage& picture, int maxWidth, int maxHeight)
{
    if (picture.isNull())
        return {};
    const double factor = picture.width() > picture.height() ? double(maxWidth) / picture.width()
                                                             : double(maxHeight) / picture.height();
    const int width = std::max(1, static_cast<int>(picture.width() * factor));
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
    QImageReader reader(path);
    reader.setAllocationLimit(DecodeLimitMb);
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
