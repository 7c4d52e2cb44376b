#pragma once

#include "views/ScreenLogic.h"

#include <QImage>
#include <QPointer>
#include <QVariantMap>

template <typename T> class QFutureWatcher;

namespace orvanta {

// The note row of the task screen: running number, text, long date of its time and, for a
// note with a photo whose thumbnail file exists, the thumbnail, decoded off the UI thread.
class TasksInnerClass0 : public orvanta::AppPart {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap dataObject READ dataObject WRITE setDataObject NOTIFY dataObjectChanged)
    Q_PROPERTY(int paddingSize READ paddingSize NOTIFY rendered)
    Q_PROPERTY(int App_width READ appWidth NOTIFY rendered)
    Q_PROPERTY(QString idText READ idText NOTIFY rendered)
    Q_PROPERTY(QString titleText READ titleText NOTIFY rendered)
    Q_PROPERTY(QString dateText READ dateText NOTIFY rendered)
    Q_PROPERTY(QImage picture READ picture NOTIFY photoChanged)
    Q_PROPERTY(bool photoShown READ photoShown NOTIFY photoChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY photoChanged)
public:
    // Thumbnails narrower or lower than this are not shown.
    static constexpr int MinimumPictureSide = 10;

    explicit TasksInnerClass0(QObject* parent = nullptr);

    QVariantMap dataObject() const { return m_data; }
    void setDataObject(const QVariantMap& data);
    int paddingSize() const { return m_paddingSize; }
    int appWidth() const { return m_appWidth; }
    QString idText() const { return m_idText; }
    QString titleText() const { return m_titleText; }
    QString dateText() const { return m_dateText; }
    // The thumbnail file being decoded or shown, in the data directory; empty when none.
    QString photoFile() const { return m_photoFile; }
    QImage picture() const { return m_picture; }
    bool photoShown() const { return m_photoShown; }
    bool busy() const { return m_busy; }

    Q_INVOKABLE void updateRenderer();
    // The thumbnail's decoding ended with that picture (null: no picture to show).
    void onPhotoComplete(const QImage& picture);

    // The thumbnail rule, at ordinary quality: the longer side (the height for a square) is
    // scaled to its maximum; fractions dropped, at least 1 pixel.
    static QImage resizeBitmap(const QImage& picture, int maxWidth, int maxHeight);
    // The picture a row shows for a thumbnail file: null when it cannot be decoded or is
    // narrower or lower than MinimumPictureSide; scaled down when wider than widthLimit.
    static QImage rowPicture(const QString& path, int widthLimit);

signals:
    void dataObjectChanged();
    void rendered();
    void photoChanged();

protected:
    void attached() override;

private:
    void setBusy(bool busy);

    QVariantMap m_data;
    int m_paddingSize = 0;
    int m_appWidth = 0;
    QString m_idText;
    QString m_titleText;
    QString m_dateText;
    QString m_photoFile;
    QImage m_picture;
    bool m_photoShown = false;
    // The decode under way; a newer data object drops it.
    QPointer<QFutureWatcher<QImage>> m_decode;
    bool m_busy = true;
    // Once taken out of the row, the busy indicator does not come back in it.
    bool m_busyRemoved = false;
};

} // namespace orvanta
