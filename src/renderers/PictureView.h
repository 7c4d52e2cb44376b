#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace orvanta {

// Shows a decoded picture held by a screen's logic, fitted into the item with its
// proportions kept and centred; its implicit size is the picture's. The scaled copy is made
// once per size, not on every frame. The one way the app draws its photos and thumbnails.
class PictureView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY imageChanged)
    // The picture's place inside the item, in item coordinates.
    Q_PROPERTY(QRectF paintedRect READ paintedRect NOTIFY paintedRectChanged)
public:
    explicit PictureView(QQuickItem* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    bool empty() const { return m_image.isNull(); }
    QRectF paintedRect() const;

    void paint(QPainter* painter) override;

signals:
    void imageChanged();
    void paintedRectChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QImage m_image;
    QImage m_scaled;
};

} // namespace orvanta
