/*
 * Writes a calendar of the projects to a WebDAV server when what it is made from has changed.
 * updateCalendarCopy hashes the project rows with calendarKey and compares the hash with the one
 * in a local mark file; when they agree, neither the tasks nor the network is touched. Otherwise
 * it reads the tasks, uploads the text and stores the new hash last, so that after an earlier
 * failure the old mark stands and the next call tries again.
 */
#include "sync/CalendarCopy.h"

#include "calendar/CalendarFile.h"
#include "data/Dates.h"
#include "data/Numbers.h"
#include "data/RecordStore.h"
#include "data/Sha256.h"
#include "sync/WebDavClient.h"

#include <QCoreApplication>

#include <algorithm>

namespace orvanta::sync {

QByteArray calendarKey(const QList<reminders::ProjectState>& projects, const QDateTime& now,
                       const QString& server)
{
    QStringList lines;
    for (const reminders::ProjectState& project : projects) {
        const ProjectRecord& r = project.record;
        const QDate start = dates::fromStored(r.Start_Day, r.Start_Month, r.Start_Year, now).date();
        const QDate end = dates::fromStored(r.End_Day, r.End_Month, r.End_Year, now).date();
        // Done counts only as above 0 or not, so a change from 1 to 2 keeps the key. The 0x1f
        // between the fields keeps neighbours apart: without it "ab", "c" would hash like "a",
        // "bc".
        lines << QStringList{r.Task_ID,
                             r.Task_Name,
                             start.toString(Qt::ISODate),
                             end.toString(Qt::ISODate),
                             readWholeNumber(r.Done) > 0 ? QStringLiteral("1")
                                                         : QStringLiteral("0"),
                             r.Unlimited}
                     .join(QChar(0x1f));
    }
    // Sorting makes the key independent of the order of the rows; the server goes in after it, so
    // that it stays first.
    std::sort(lines.begin(), lines.end());
    lines.prepend(server);
    return Sha256::hashHex(lines.join(QChar(0x1e)).toUtf8());
}

QString updateCalendarCopy(WebDavClient& dav, RecordStore& store, const QString& server)
{
    const auto warning = [](const QString& reason) {
        return QCoreApplication::translate("orvanta::sync", "the calendar on the server was not "
                                                            "written: %1")
            .arg(reason);
    };
    // The key is the projects' own: their tasks are read only when the copy is written again.
    QList<reminders::ProjectState> projects;
    const QList<ProjectRecord> records = store.projects();
    if (store.lastReadFailed())
        return warning(store.lastError());
    projects.reserve(records.size());
    for (const ProjectRecord& record : records)
        projects.append({record, {}, 0, 0});
    const QDateTime now = dates::now(store.clock());
    const QByteArray key = calendarKey(projects, now, server);
    const QString mark = store.ReadDataFile(CalendarMarkFile).trimmed();
    if (store.lastReadFailed())
        return warning(store.lastError());
    if (mark.toLatin1() == key)
        return {};
    QString error;
    if (!reminders::readProjectStates(store, &projects, &error))
        return warning(error);
    const DavResult put = dav.put(CalendarCopyPath, calendar::calendarText(projects, now));
    if (!put.ok())
        return warning(put.reason);
    if (!store.rewriteFile(CalendarMarkFile, QString::fromLatin1(key)))
        return warning(store.lastError());
    return {};
}

} // namespace orvanta::sync
