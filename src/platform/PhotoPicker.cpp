#include "platform/PhotoPicker.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace orvanta {

LocalFileDelivery::LocalFileDelivery(QString path, QObject* parent)
    : PhotoDelivery(parent), m_path(std::move(path))
{
    const QFileInfo info(m_path);
    if (info.isFile())
        m_size = info.size();
}

bool LocalFileDelivery::readFile(QByteArray* out, QString* error) const
{
    out->clear();
    QFile file(m_path);
    if (m_size > MaxReadBytes) {
        *error = QStringLiteral("%1 is too large").arg(QFileInfo(m_path).fileName());
        return false;
    }
    if (!QFileInfo(m_path).isFile() || !file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Could not open %1: %2")
                     .arg(QFileInfo(m_path).fileName(), file.errorString());
        return false;
    }
    *out = file.read(qMax<qint64>(m_size, 0));
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("Could not read %1: %2")
                     .arg(QFileInfo(m_path).fileName(), file.errorString());
        out->clear();
        return false;
    }
    return true;
}

DecoderSource LocalFileDelivery::decoderSource() const
{
    return [path = m_path]() -> std::unique_ptr<QIODevice> {
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly))
            return nullptr;
        return file;
    };
}

void DesktopPhotoPicker::browse()
{
    emit dialogRequested();
}

QUrl DesktopPhotoPicker::folder() const
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

QStringList DesktopPhotoPicker::nameFilters() const
{
    return {tr("Images (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)")};
}

void DesktopPhotoPicker::chosen(const QUrl& file)
{
    if (!file.isLocalFile()) {
        emit selected(QSharedPointer<PhotoDelivery>());
        return;
    }
    emit selected(QSharedPointer<PhotoDelivery>(new LocalFileDelivery(file.toLocalFile())));
}

void DesktopPhotoPicker::dismissed()
{
    emit canceled();
}

} // namespace orvanta
