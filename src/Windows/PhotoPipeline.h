#pragma once

#include "Windows/JpegCodec.h"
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

// What the worker made of one picked picture: the upright photo and its thumbnail, each
// encoded as JPEG, and the thumbnail picture for the preview. ok is false when the picture
// could not be decoded (or is beyond the decoder's memory limit).
struct PreparedPhoto {
    bool ok = false;
    // Only part of the picture could be read (the file ends early or lost data); the part
    // that was read is stored.
    bool damaged = false;
    QSize uprightSize;
    QByteArray photoJpeg;
    QByteArray thumbnailJpeg;
    QImage thumbnail;
};

// What bounds the work for one picked picture: the memory budget it takes every buffer from
// (null: the one the app's picks share) and the flag a newer pick sets to stop it.
struct PickLimits {
    jpegcodec::MemoryBudget* budget = nullptr;
    const std::atomic<bool>* cancel = nullptr;
};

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
    // The EXIF reader sees at most this many leading bytes.
    static constexpr qsizetype ExifWindow = 64 * 1024;
    static constexpr int JpegQuality = 80;

    static inline const QString LoadingColor = status::PhotoLoading;
    static inline const QString FailureColor = status::PhotoFailed;
    static inline const QString OrdinaryColor = status::Plain;

    static QString loadingText();
    static QString unsupportedText();
    static QString loadFailedText();
    static QString noDeliveryText();
    static QString remoteFileText();
    static QString damagedText();
    // The memory that all picks under way share: the largest photo (200 MP, decoded at its
    // reduced scale) with its file, its encoding and the rest, or one progressive picture of
    // 24 MP, fits; a second decode waits while a superseded one stops.
    static constexpr qint64 DecodeBudgetBytes = 192LL * 1024 * 1024;
    static jpegcodec::MemoryBudget& decodeBudget();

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

    // The thumbnail rule: scaled by maxWidth / width when wider than high, else by
    // maxHeight / height; whole pixels, at least one each way; on opaque white.
    static QImage resizeBitmap(const QImage& picture, double maxWidth, double maxHeight,
                               Qt::TransformationMode quality = Qt::SmoothTransformation);
    // The orientation that the EXIF block in the leading bytes names; 0 when there is none.
    static int orientationOf(QByteArrayView leadingBytes);
    // The size that the thumbnail rule gives; a square box of that side.
    static QSize thumbnailSize(QSize picture, double maxWidth, double maxHeight);
    static QSize thumbnailSize(QSize picture, double box);
    // The upright picture: turned for orientations 3, 6 and 8, every other one as stored.
    static QImage upright(QImage decoded, int orientation);
    // JPEG at quality 80; encoded a second time when the first result is shorter than 10 bytes.
    static QByteArray encodeJpeg(const QImage& picture,
                                 jpegcodec::Reservation* reservation = nullptr);
    // The picture smoothly scaled to that size, opaque, 32 bits a pixel.
    static QImage scaledOnWhite(const QImage& picture, QSize size);
    // Decode, turn, encode, thumbnail: the worker's whole job. Runs on any thread. The
    // picture comes from bytes when they are not empty, else from source; a JPEG is decoded
    // straight into its upright picture, anything else by Qt's decoder. Every buffer is taken
    // from the budget first; a picture beyond it, beyond 200 MP or of too many scans, and a
    // cancelled pick, give no photo.
    static PreparedPhoto preparePhoto(const QByteArray& bytes, const DecoderSource& source,
                                      int orientation, double thumbnailBox,
                                      const PickLimits& limits = {});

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
    // The upright picture encoded and released, then the thumbnail from the reduced copy.
    static PreparedPhoto finish(QImage picture, const QImage& reduced, double thumbnailBox,
                                jpegcodec::Reservation& reservation);
    static PreparedPhoto throughQt(const QByteArray& bytes, int orientation, double thumbnailBox,
                                   jpegcodec::Reservation& reservation);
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
