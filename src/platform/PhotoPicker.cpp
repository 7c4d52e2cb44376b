#include "platform/PhotoPicker.h"

#include "data/SafeFile.h"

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

namespace {

// The picked file as every picture is read: a regular file only, opened without blocking (a
// pipe never holds a reader up), never past the size limit; a missing file is an error. The
// person chose this file, so a link they picked (a gallery folder that links elsewhere) is
// followed to its target first, which is then read like any other picture.
bool readPicked(const QString& path, QByteArray* out, QString* error)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    return safefile::readPicture(target.isEmpty() ? path : target, LocalFileDelivery::MaxReadBytes,
                                 out, error);
}

} // namespace

bool LocalFileDelivery::readFile(QByteArray* out, QString* error) const
{
    out->clear();
    return readPicked(m_path, out, error);
}

DecoderSource LocalFileDelivery::decoderSource() const
{
    return [path = m_path]() -> std::unique_ptr<QIODevice> {
        QByteArray bytes;
        QString error;
        if (!readPicked(path, &bytes, &error))
            return nullptr;
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        return buffer;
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
