#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace orvanta::backup {

// What a backup holds, as its check found it.
struct BackupSummary {
    QDateTime created; // from the manifest, in UTC
    QString appVersion;
    int projects = 0;
    int tasks = 0;
    int notes = 0;
    int photos = 0;   // full-size note photos (each has its thumbnail beside it)
    qint64 bytes = 0; // all files unpacked
    QStringList names;
};

struct CheckOutcome {
    bool ok = false;
    // Why the archive is refused, a sentence for the person ("This backup is damaged:
    // notedata.dat does not match its checksum").
    QString message;
    BackupSummary summary;
};

// Receives each file of an archive as it is unpacked and checked. A file is only good once
// the whole archive has passed: a caller that unpacks throws everything away on a refusal.
class EntrySink {
public:
    virtual ~EntrySink() = default;
    virtual bool begin(const QString& name, QString* error) = 0;
    virtual bool write(QByteArrayView bytes, QString* error) = 0;
    virtual bool end(QString* error) = 0;
};

// Checks a backup archive before anything is changed: the manifest parses and is this app's
// format, every entry is a known data file or a digits-only photo name (no path, no "..",
// no link, no other entry, none twice), listed in the manifest, within the size limits of
// BackupFormat.h, and unpacks to exactly the size and SHA-256 the manifest gives, counting
// the bytes actually decompressed, so no entry can unpack past what it claims; every data
// file parses as row text. With a sink, each file is handed over as it is read.
CheckOutcome checkArchive(const QString& path, EntrySink* sink = nullptr);
// The same on an archive held in memory.
CheckOutcome checkArchiveBytes(QByteArrayView bytes);

} // namespace orvanta::backup
