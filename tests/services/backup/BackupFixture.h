#pragma once

// What the backup tests, the restore crash test's writer, the fuzz seeds and the benchmark
// share: a data directory filled through the store, the set of a directory as bytes, and
// archives built entry by entry with libzip, so that each test can make the damage it needs.

#include "backup/BackupFormat.h"
#include "data/RecordStore.h"
#include "data/Records.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QString>

#include <zip.h>

#include <sys/stat.h>

namespace orvanta::test::backupfixture {

// Bytes that look like a JPEG to a person and do not shrink, as a photo does not.
inline QByteArray photoBytes(quint32 seed, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    if (size >= 4) {
        bytes[0] = char(0xff);
        bytes[1] = char(0xd8);
        bytes[size - 2] = char(0xff);
        bytes[size - 1] = char(0xd9);
    }
    return bytes;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// A data directory with projects, tasks, notes (one with line breaks and the characters the
// format encodes), the preference and marker files, and photoCount photos of photoSize bytes
// each with their thumbnails. tag makes two fillings differ in every file.
inline bool fill(RecordStore& store, const QString& tag, int projects = 3, int photoCount = 2,
                 qsizetype photoSize = 20000)
{
    const qint64 base = 1700000000000LL + (qHash(tag) % 1000) * 1000000LL;
    bool ok = true;
    QList<TaskRecord> tasks;
    for (int p = 0; p < projects; ++p) {
        const QString id = QString::number(base + p * 1000);
        ok = ok && store.appendProject({id, tag + QStringLiteral(" project %1").arg(p), "1", "1",
                                        "3", "2024", "30", "6", "2024", "0", "false", "500"});
        for (int t = 0; t < 2; ++t)
            tasks.append({id, QString::number(base + p * 1000 + 10 * (t + 1)),
                          tag + QStringLiteral(" task %1").arg(t), "0", id, "0", "40", "12"});
    }
    ok = ok && store.appendTasks(tasks);
    for (int n = 0; n < photoCount + 1; ++n) {
        const QString noteId = QString::number(base + 500000 + n);
        const bool withPhoto = n < photoCount;
        ok = ok &&
             store.appendNote({noteId, tasks.value(n % tasks.size()).Task_ID, "txt",
                               tag + QStringLiteral(" note %1\nline two <b> & \"quoted\"").arg(n),
                               noteId, "0", withPhoto ? noteId : QStringLiteral("0")});
        if (withPhoto) {
            ok = ok &&
                 writeFile(store.pathOf(noteId + ".jpg"), photoBytes(quint32(base + n), photoSize));
            ok = ok && writeFile(store.pathOf(noteId + "_Small.jpg"),
                                 photoBytes(quint32(base + n + 77), photoSize / 10));
        }
    }
    ok = ok && store.AppSetSettings("1", "0", "0");
    ok = ok && store.AppSetFontSize(22);
    ok = ok && store.writeMarker(RecordStore::AdsMarker);
    ok = ok && store.writeMarker(RecordStore::RatingMarker);
    return ok;
}

// The set a backup holds (data files and note photos) in a data directory, by name.
inline QMap<QString, QByteArray> setOf(const QString& dataDir)
{
    QMap<QString, QByteArray> files;
    const QDir dir(dataDir);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!backup::belongsToSet(name))
            continue;
        QFile file(dir.filePath(name));
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?"));
    }
    return files;
}

// Every entry under a directory with its bytes, hidden ones too: to see that nothing changed.
inline QMap<QString, QByteArray> everything(const QString& dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir,
                    QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(QDir(dir).relativeFilePath(path), it.fileInfo().isDir() ? QByteArray("<dir>")
                                                       : file.open(QIODevice::ReadOnly)
                                                           ? file.readAll()
                                                           : QByteArray("<unreadable>"));
    }
    return files;
}

// What a data directory holds beyond its set and what belongs there: the locks and the
// automatic backups (archives alone).
inline QStringList leftovers(const QString& dataDir)
{
    QStringList found;
    const QDir dir(dataDir);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (backup::belongsToSet(name) || name == RecordStore::LockFile ||
            name == QStringLiteral(".backup.lock"))
            continue;
        if (name == backup::AutomaticFolder) {
            for (const QString& inner : QDir(dir.filePath(name))
                                            .entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot)) {
                if (!backup::isArchiveName(inner))
                    found << name + "/" + inner;
            }
            continue;
        }
        found << name;
    }
    return found;
}

// One entry of an archive a test builds.
struct Entry {
    QString name;
    QByteArray bytes;
    bool store = false;         // stored as is, else deflated
    quint32 unixMode = 0100644; // S_IFLNK | 0777 makes a link
};

inline QByteArray sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The manifest of entries as the app writes it.
inline QJsonObject manifestOf(const QList<Entry>& entries)
{
    QJsonArray files;
    for (const Entry& entry : entries)
        files.append(QJsonObject{{"name", entry.name},
                                 {"size", double(entry.bytes.size())},
                                 {"sha256", QString::fromLatin1(sha256Hex(entry.bytes))}});
    return {{"format", backup::FormatMark},
            {"formatVersion", backup::FormatVersion},
            {"appVersion", "1.0"},
            {"created", "2024-05-01T10:00:00.000Z"},
            {"files", files}};
}

inline QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson();
}

// Writes an archive of the entries to path with libzip; false when libzip refuses.
inline bool buildArchive(const QString& path, const QList<Entry>& entries)
{
    QFile::remove(path);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archive)
        return false;
    for (const Entry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.constData(),
                                                 zip_uint64_t(entry.bytes.size()), 0);
        const zip_int64_t index = source ? zip_file_add(archive, entry.name.toUtf8().constData(),
                                                        source, ZIP_FL_ENC_UTF_8)
                                         : -1;
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        zip_set_file_compression(archive, zip_uint64_t(index),
                                 entry.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         entry.unixMode << 16);
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return false;
    }
    return true;
}

// The entries of a data directory's set, and its manifest last, as a good archive holds them.
inline QList<Entry> entriesOf(const QString& dataDir)
{
    QList<Entry> entries;
    const QMap<QString, QByteArray> set = setOf(dataDir);
    for (auto it = set.begin(); it != set.end(); ++it)
        entries.append({it.key(), it.value(), it.key().endsWith(".jpg")});
    return entries;
}

inline QList<Entry> withManifest(QList<Entry> entries)
{
    entries.append({backup::ManifestName, json(manifestOf(entries))});
    return entries;
}

} // namespace orvanta::test::backupfixture
