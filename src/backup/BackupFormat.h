#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// What a backup archive holds and how it is named: the data files by name, the note photos
// named by their digits-only note identifier, and the manifest. Every limit the check of an
// archive applies is here.
namespace orvanta::backup {

inline const QString ManifestName = QStringLiteral("manifest.json");
// The manifest's format mark and version; a later version is refused, not guessed at.
inline const QString FormatMark = QStringLiteral("orvanta-backup");
inline constexpr int FormatVersion = 1;

// The automatic backups' folder in the private storage directory, and the folder in the
// public documents directory that "Back up now" writes into.
inline const QString AutomaticFolder = QStringLiteral("backups");
inline const QString PublicFolder = QStringLiteral("Orvanta/Backups");
// The newest automatic backups kept.
inline constexpr int AutomaticKept = 7;

// Limits of what an archive may unpack to, counted in bytes actually decompressed. A data
// file is never larger than the store reads (safefile::MaxFileSize, 256 MiB); a marker holds
// two letters; a photo the app stores is at most 6000 pixels on its long side, far below
// 64 MiB; the manifest of 100,000 photos is below 16 MiB. All entries together: 8 GiB.
inline constexpr qint64 MaxManifestBytes = 16LL * 1024 * 1024;
inline constexpr qint64 MaxMarkerBytes = 4096;
inline constexpr qint64 MaxPhotoBytes = 64LL * 1024 * 1024;
inline constexpr qint64 MaxTotalBytes = 8LL * 1024 * 1024 * 1024;
// At most this many entries (a manifest line each).
inline constexpr int MaxEntries = 200000;

enum class EntryKind {
    Unknown,
    Manifest,
    PlanningFile,   // taskdata.dat, subtaskdata.dat, notedata.dat
    PreferenceFile, // Settings.dat, Font.dat
    Marker,         // ads.txt, Rating.txt
    Photo,          // <digits>.jpg, <digits>_Small.jpg
};

// The data files in the order an archive holds them.
const QStringList& dataFileNames();
EntryKind kindOf(const QString& name);
// Whether a file in the data directory belongs to the set a backup holds and a restore
// replaces: a data file or a note photo.
inline bool belongsToSet(const QString& name)
{
    const EntryKind kind = kindOf(name);
    return kind != EntryKind::Unknown && kind != EntryKind::Manifest;
}
// The largest size an entry of this kind may have.
qint64 sizeLimitOf(EntryKind kind);

// "Orvanta-backup-YYYY-MM-DD-HHMMSS.zip" in local time; a second archive in the same second
// gets "-2", "-3", ... before ".zip" (attempt 1 has none).
QString archiveName(const QDateTime& when, int attempt = 1);
// Whether a file name is one archiveName() gives; when it is, *when holds its local time.
bool isArchiveName(const QString& name, QDateTime* when = nullptr);

// A name as a message may show it: control characters replaced, at most 60 characters.
QString printable(const QString& name);

} // namespace orvanta::backup
