#pragma once

#include "photos/PhotoWork.h"
#include "platform/PhotoPicker.h"
#include "views/ScreenLogic.h"
#include "views/StatusForms.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <atomic>
#include <memory>

namespace orvanta {

// Attaching a photo to a note in the task screen's composer: the pick, the read, the EXIF
// orientation, the upright picture at full and thumbnail size as the working files photo.jpg
// and photo_Small.jpg, the preview, and the status that the task screen's title shows.
// Decoding and encoding run on a worker thread; every report arrives on the UI thread. A newer
// pick supersedes one still under way.
class PhotoPipeline : public orvanta::AppPart {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(QString statusColor READ statusColor NOTIFY statusChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QImage preview READ preview NOTIFY previewChanged)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY previewChanged)
    // The photo attached by the last pick is only the part of the picture that could be read.
    Q_PROPERTY(bool photoDamaged READ photoDamaged NOTIFY previewChanged)
    Q_PROPERTY(int Orientation READ orientation NOTIFY orientationChanged)
    Q_PROPERTY(int App_width READ appWidth WRITE setAppWidth NOTIFY appWidthChanged)
    Q_PROPERTY(QString Task_Name READ taskName WRITE setTaskName NOTIFY taskNameChanged)

public:
    static inline const QString PhotoFile = QStringLiteral("photo.jpg");
    static inline const QString ThumbnailFile = QStringLiteral("photo_Small.jpg");
    static constexpr qsizetype ExifWindow = photos::ExifWindow;
    static constexpr int JpegQuality = photos::JpegQuality;

    static inline const QString LoadingColor = status::PhotoLoading;
    static inline const QString FailureColor = status::PhotoFailed;
    static inline const QString OrdinaryColor = status::Plain;

    static QString loadingText();
    static QString unsupportedText();
    static QString loadFailedText();
    static QString noDeliveryText();
    static QString remoteFileText();
    static QString damagedText();
    static constexpr qint64 DecodeBudgetBytes = photos::DecodeBudgetBytes;
    static jpegcodec::MemoryBudget& decodeBudget() { return photos::decodeBudget(); }

    explicit PhotoPipeline(QObject* parent = nullptr);
    ~PhotoPipeline() override;

    QString statusText() const { return m_statusText; }
    QString statusColor() const { return m_statusColor; }
    bool busy() const { return m_busy; }
    QImage preview() const { return m_preview; }
    bool hasPreview() const { return !m_preview.isNull(); }
    bool photoDamaged() const { return m_damaged; }
    int orientation() const { return m_orientation; }
    int appWidth() const { return m_appWidth; }
    void setAppWidth(int width);
    QString taskName() const { return m_taskName; }
    void setTaskName(const QString& name);
    // Whether a pick is between its start and its end.
    bool picking() const { return m_delivery || m_working || m_browsing; }

    // The composer's photo button.
    Q_INVOKABLE void SelectPhoto();
    // The composer opens anew: a pick still under way is dropped and the preview cleared.
    Q_INVOKABLE void reset();

    // The picker's reports.
    void mediaEventSELECT(const QSharedPointer<PhotoDelivery>& delivery);
    Q_INVOKABLE void browseCanceled();
    Q_INVOKABLE void cameraError();
    // The delivery's data stream is complete.
    Q_INVOKABLE void onFileLoadedCOMPLETE();
    // Reads the delivery's file in one synchronous read.
    Q_INVOKABLE void readMediaData();
    // An input error while reading the file.
    Q_INVOKABLE void imageLoadFailed();
    // Runs the EXIF reader over the bytes and sets Orientation (0 when none is found).
    Q_INVOKABLE int parse(const QByteArray& bytes);
    // The worker has decoded the picture: store the working files, show the thumbnail.
    void loaderCompleted(const PreparedPhoto& photo);

    // The picture work of photos/PhotoWork.h, under the names the task screen knows.
    static QImage resizeBitmap(const QImage& picture, double maxWidth, double maxHeight,
                               Qt::TransformationMode quality = Qt::SmoothTransformation)
    {
        return photos::resizeBitmap(picture, maxWidth, maxHeight, quality);
    }
    static int orientationOf(QByteArrayView leadingBytes)
    {
        return photos::orientationOf(leadingBytes);
    }
    static QSize thumbnailSize(QSize picture, double maxWidth, double maxHeight)
    {
        return photos::thumbnailSize(picture, maxWidth, maxHeight);
    }
    static QSize thumbnailSize(QSize picture, double box)
    {
        return photos::thumbnailSize(picture, box);
    }
    static QImage upright(QImage decoded, int orientation)
    {
        return photos::upright(std::move(decoded), orientation);
    }
    static QByteArray encodeJpeg(const QImage& picture,
                                 jpegcodec::Reservation* reservation = nullptr)
    {
        return photos::encodeJpeg(picture, reservation);
    }
    static QImage scaledOnWhite(const QImage& picture, QSize size)
    {
        return photos::scaledOnWhite(picture, size);
    }
    static PreparedPhoto preparePhoto(const QByteArray& bytes, const DecoderSource& source,
                                      int orientation, double thumbnailBox,
                                      const PickLimits& limits = {})
    {
        return photos::preparePhoto(bytes, source, orientation, thumbnailBox, limits);
    }

signals:
    void statusChanged();
    void busyChanged();
    void previewChanged();
    void orientationChanged();
    void appWidthChanged();
    void taskNameChanged();
    // A pick has ended, stored or not.
    void pickEnded();

private:
    void setStatus(const QString& text, const QString& color);
    void setBusy(bool busy);
    void setOrientation(int orientation);
    void detachPicker();
    void detachDelivery();
    // The buffer read from the delivery: EXIF look-up, then decode from memory or fall back.
    void examine(const QByteArray& bytes);
    void decode(const QByteArray& bytes);
    void fallbackDecode();
    void startWorker(const QByteArray& bytes, const DecoderSource& source);
    void dropDelivery();
    void removeWorkingFiles();
    // Stops the pick under way and starts a new count of who is current.
    void supersede();

    QString m_statusText;
    QString m_statusColor = OrdinaryColor;
    bool m_busy = false;
    QImage m_preview;
    bool m_damaged = false;
    int m_orientation = 0;
    int m_appWidth = 0;
    QString m_taskName;

    QPointer<PhotoPicker> m_picker;
    QSharedPointer<PhotoDelivery> m_delivery;
    bool m_browsing = false;
    bool m_working = false;
    // Each pick has its own number; reports of an older one are dropped.
    quint64 m_pick = 0;
    // Set when the pick's work is superseded, so that its worker stops.
    std::shared_ptr<std::atomic<bool>> m_cancel = std::make_shared<std::atomic<bool>>(false);
};

} // namespace orvanta
