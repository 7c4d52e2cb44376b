/*
 * Defines the names a backup may hold and the names of the archives themselves. A file name is
 * sorted into a kind, and the kind then gives its size limit, so a name that is not recognised
 * ends with a limit of zero. Archive names are built and parsed with the same time pattern, which
 * lets a folder listing be read back as times.
 */
#include "backup/BackupFormat.h"

#include "data/RecordStore.h"
#include "data/SafeFile.h"

#include <QRegularExpression>

namespace orvanta::backup {

const QStringList& dataFileNames()
{
    static const QStringList names{
        RecordStore::ProjectsFile, RecordStore::TasksFile, RecordStore::NotesFile,
        RecordStore::SettingsFile, RecordStore::FontFile,  RecordStore::RatingMarker,
        RecordStore::AdsMarker,
    };
    return names;
}

EntryKind kindOf(const QString& name)
{
    if (name == ManifestName)
        return EntryKind::Manifest;
    if (name == RecordStore::ProjectsFile || name == RecordStore::TasksFile ||
        name == RecordStore::NotesFile)
        return EntryKind::PlanningFile;
    if (name == RecordStore::SettingsFile || name == RecordStore::FontFile)
        return EntryKind::PreferenceFile;
    if (name == RecordStore::AdsMarker || name == RecordStore::RatingMarker)
        return EntryKind::Marker;
    // Note identifiers are milliseconds: up to 19 digits fit a 64-bit count.
    static const QRegularExpression photo(QStringLiteral("^[0-9]{1,19}(_Small)?\\.jpg$"));
    if (photo.match(name).hasMatch())
        return EntryKind::Photo;
    return EntryKind::Unknown;
}

qint64 sizeLimitOf(EntryKind kind)
{
    switch (kind) {
    case EntryKind::Manifest:
        return MaxManifestBytes;
    case EntryKind::PlanningFile:
    case EntryKind::PreferenceFile:
        return safefile::MaxFileSize;
    case EntryKind::Marker:
        return MaxMarkerBytes;
    case EntryKind::Photo:
        return MaxPhotoBytes;
    case EntryKind::Unknown:
        break;
    }
    return 0;
}

QString archiveName(const QDateTime& when, int attempt)
{
    const QString stamp = when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QString suffix = attempt > 1 ? QStringLiteral("-%1").arg(attempt) : QString();
    return QStringLiteral("Orvanta-backup-%1%2.zip").arg(stamp, suffix);
}

bool isArchiveName(const QString& name, QDateTime* when)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^Orvanta-backup-([0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6})(-[0-9]{1,4})?\\.zip$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return false;
    // The pattern checks digits only; parsing then refuses impossible values such as month 13. The
    // time is read as local, matching archiveName().
    const QDateTime parsed =
        QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd-HHmmss"));
    if (!parsed.isValid())
        return false;
    // Written only on success, so a refused name leaves the caller's value as it was.
    if (when)
        *when = parsed;
    return true;
}

QString printable(const QString& name)
{
    QString shown;
    for (const QChar c : name) {
        // Tested before appending: 60 UTF-16 units pass unchanged, while a 61st is replaced by the
        // ellipsis.
        if (shown.size() >= 60) {
            shown += QStringLiteral("…");
            break;
        }
        shown += (c.unicode() < 0x20 || c.unicode() == 0x7f) ? QChar(u'?') : c;
    }
    return shown;
}

} // namespace orvanta::backup
