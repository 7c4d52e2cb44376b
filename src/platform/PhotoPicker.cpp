#include "platform/PhotoPicker.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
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
    m_dialogOpen = true;
    emit dialogRequested();
}

bool DesktopPhotoPicker::closeDialog()
{
    if (!m_dialogOpen)
        return false;
    emit dialogCloseRequested();
    // A view that did not answer still ends the browse.
    if (m_dialogOpen)
        dismissed();
    return true;
}

QUrl DesktopPhotoPicker::folder() const
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

QStringList DesktopPhotoPicker::nameFilters() const
{
    return {tr("Images (%1)").arg(namePatterns().join(QLatin1Char(' ')))};
}

QStringList DesktopPhotoPicker::namePatterns() const
{
    return {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
            QStringLiteral("*.JPG"), QStringLiteral("*.JPEG"), QStringLiteral("*.PNG")};
}

QString DesktopPhotoPicker::fileDetails(qint64 bytes, const QDateTime& modified) const
{
    const QLocale locale;
    return locale.formattedDataSize(bytes) + QStringLiteral("  ") +
           locale.toString(modified, QLocale::ShortFormat);
}

void DesktopPhotoPicker::chosen(const QUrl& file)
{
    m_dialogOpen = false;
    if (!file.isLocalFile()) {
        emit selected(QSharedPointer<PhotoDelivery>());
        return;
    }
    emit selected(QSharedPointer<PhotoDelivery>(new LocalFileDelivery(file.toLocalFile())));
}

void DesktopPhotoPicker::dismissed()
{
    m_dialogOpen = false;
    emit canceled();
}

} // namespace orvanta
