/*
 * Paints an image centred and fitted into the item, keeping a scaled copy between paints. A new
 * image or size drops that copy and announces the new place; the next paint() works out the place
 * and rebuilds the copy.
 */
#include "renderers/PictureView.h"

#include <QPainter>

namespace orvanta {

PictureView::PictureView(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void PictureView::setImage(const QImage& image)
{
    // Copies sharing the same pixels have the same key, so setting one again does nothing; an
    // equal picture decoded separately counts as new.
    if (image.cacheKey() == m_image.cacheKey())
        return;
    m_image = image;
    m_scaled = QImage();
    // Laid out at its own size unless the view sets one.
    setImplicitSize(image.width(), image.height());
    emit imageChanged();
    emit paintedRectChanged();
    update();
}

QRectF PictureView::paintedRect() const
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return {};
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    // A 400x200 image in a 100x100 item is fitted to 100x50 and placed at (0, 25).
    return {(width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
            fitted.height()};
}

void PictureView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        m_scaled = QImage();
        emit paintedRectChanged();
    }
}

void PictureView::paint(QPainter* painter)
{
    const QRectF target = paintedRect();
    if (target.isEmpty())
        return;
    // A very thin picture can round to zero pixels one way; one pixel at least keeps the scaled
    // copy from being null.
    const QSize pixels = target.size().toSize().expandedTo({1, 1});
    if (m_scaled.size() != pixels) {
        m_scaled = pixels == m_image.size()
                       ? m_image
                       : m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    painter->drawImage(target.topLeft(), m_scaled);
}

} // namespace orvanta
