/*
 * Relays between a file dialog in the view and whoever needs an archive: the request goes out as a
 * signal, and the dialog's answer comes back as a path or a cancel.
 */
#include "platform/ArchivePicker.h"

#include <QDir>

namespace orvanta {

DesktopArchivePicker::DesktopArchivePicker(QString folder, QObject* parent)
    : ArchivePicker(parent), m_folder(std::move(folder))
{
}

void DesktopArchivePicker::browse()
{
    emit dialogRequested();
}

QUrl DesktopArchivePicker::folder() const
{
    // The public backups folder once it exists, else the documents folder above it.
    QDir dir(m_folder);
    while (!dir.exists() && dir.cdUp()) {
    }
    return QUrl::fromLocalFile(dir.absolutePath());
}

QStringList DesktopArchivePicker::nameFilters() const
{
    return {tr("Backups (*.zip *.ZIP)")};
}

void DesktopArchivePicker::accept(const QUrl& file)
{
    // A URL that is not a local file counts as a cancel, so the browse still gets its answer.
    if (!file.isLocalFile()) {
        emit canceled();
        return;
    }
    emit chosen(file.toLocalFile());
}

void DesktopArchivePicker::dismiss()
{
    emit canceled();
}

} // namespace orvanta
