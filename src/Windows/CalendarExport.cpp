/*
 * Turns the store's projects into calendar bytes, writes them to a new file and keeps its path,
 * which a later share hands to the platform's share sheet. Every outcome except a successful share
 * sets the status.
 */
#include "Windows/CalendarExport.h"

#include "AppServices.h"
#include "Windows/NoteView.h"
#include "calendar/CalendarFile.h"
#include "data/Dates.h"
#include "platform/PublicExport.h"
#include "platform/ShareSheet.h"
#include "views/StatusForms.h"

#include <QFileInfo>

namespace orvanta {

CalendarExport::CalendarExport(QObject* parent) : AppPart(parent) {}

void CalendarExport::setStatus(const QString& text, const QString& color)
{
    m_statusText = text;
    m_statusColor = color;
    emit changed();
}

void CalendarExport::cmd_exportCalendar()
{
    QByteArray bytes;
    QString error;
    if (!calendar::calendarOfStore(store(), &bytes, &error)) {
        setStatus(NoteView::exportRefusedText(error), status::Refused);
        return;
    }
    // Read once, so that each file name tried is built from the same date, even across midnight.
    const QDate today = dates::now(clock()).date();
    const publicexport::ExportResult written = publicexport::writeNewFile(
        platform().documentsDir(), NoteView::ExportFolder,
        [today](int attempt) { return calendar::exportFileName(today, attempt); }, bytes,
        NoteView::exportFolderNotOwnText());
    // Returns with m_path untouched, so a file exported earlier can still be shared.
    if (written.path.isEmpty()) {
        setStatus(NoteView::exportRefusedText(written.error), status::Refused);
        return;
    }
    // Set before setStatus, whose changed() also tells views to read canShare again.
    m_path = written.path;
    setStatus(tr("Exported to %1 in Documents")
                  .arg(NoteView::ExportFolder + u'/' + QFileInfo(m_path).fileName()),
              status::Success);
}

void CalendarExport::cmd_shareCalendar()
{
    if (m_path.isEmpty()) {
        setStatus(tr("There is no calendar file to share yet: tap \"Export to calendar\" first."),
                  status::Refused);
        return;
    }
    // A missing share sheet and a refused share give the same message.
    if (!platform().shareSheet() ||
        !platform().shareSheet()->shareFile(m_path, tr("Share the calendar")))
        setStatus(tr("This device cannot share files."), status::Failed);
}

} // namespace orvanta
