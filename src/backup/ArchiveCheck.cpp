/*
 * Decides whether a backup archive is whole and holds only files of the app, and can hand the
 * unpacked bytes to an EntrySink in the same pass. checkArchive and checkArchiveBytes open the
 * archive with libzip and give it to a Checker, whose steps read the directory, read the manifest,
 * compare the two, and then unpack and verify the files. Each step relies on what the earlier ones
 * stored, and the first refusal ends the run with its message. The sink receives bytes while they
 * are still being checked, so what it holds counts only once the outcome is ok.
 */
#include "backup/ArchiveCheck.h"

#include "backup/BackupFormat.h"
#include "backup/RowTextCheck.h"
#include "data/RecordStore.h"
#include "data/Sha256.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <zip.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta::backup {

namespace {

QString damaged(const QString& what)
{
    return QCoreApplication::translate("orvanta::backup", "This backup is damaged: %1").arg(what);
}

// One file as the manifest describes it. The checksum is kept as raw bytes, decoded from the
// manifest's hex digits, to compare directly with the computed hash.
struct Listed {
    QString name;
    qint64 size = 0;
    QByteArray sha256;
};

struct Entry {
    zip_uint64_t index = 0;
    qint64 claimed = 0; // the size the archive's directory gives
};

// Good for one run, since its members gather state as the steps proceed. It owns neither the
// archive nor the sink; a null sink means that the files are checked and their bytes dropped.
class Checker {
public:
    Checker(zip_t* archive, EntrySink* sink) : m_archive(archive), m_sink(sink) {}

    CheckOutcome run()
    {
        CheckOutcome outcome;
        // The order matters, and && stops at the first step that fails, so m_message holds that
        // step's reason.
        outcome.ok = listEntries() && readManifest() && matchManifest() && readFiles();
        outcome.message = m_message;
        // A failed run may have filled part of the summary, so it is passed on only after success.
        if (outcome.ok)
            outcome.summary = m_summary;
        return outcome;
    }

private:
    // Always returns false, so that a check can set its message and leave in one statement.
    bool refuse(const QString& message)
    {
        m_message = message;
        return false;
    }

    // Works from the archive's directory alone and unpacks nothing, so an archive that claims too
    // much is refused before memory or disk is spent on it. Fills m_entries, which the later steps
    // look files up in.
    bool listEntries()
    {
        const zip_int64_t count = zip_get_num_entries(m_archive, 0);
        if (count < 0)
            return refuse(damaged(QCoreApplication::translate("orvanta::backup",
                                                              "its list of files cannot be read")));
        // The manifest is an entry too, hence one more than MaxEntries.
        if (count > MaxEntries + 1)
            return refuse(QCoreApplication::translate("orvanta::backup",
                                                      "This backup holds too many files (%1)")
                              .arg(count));
        qint64 total = 0;
        for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
            zip_stat_t st;
            zip_stat_init(&st);
            // libzip marks in st.valid which fields it filled in; the others must not be read, so
            // each use below tests its flag.
            if (zip_stat_index(m_archive, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
                return refuse(damaged(QCoreApplication::translate(
                    "orvanta::backup", "its list of files cannot be read")));
            const QString name = QString::fromUtf8(st.name);
            const QString shown = printable(name);
            const EntryKind kind = kindOf(name);
            if (kind == EntryKind::Unknown)
                return refuse(
                    QCoreApplication::translate(
                        "orvanta::backup", "This backup holds a file that is not the app's: %1")
                        .arg(shown));
            // m_entries is keyed by name. A second entry of the same name would replace the first,
            // and only one of the two would be checked.
            if (m_entries.contains(name))
                return refuse(
                    QCoreApplication::translate("orvanta::backup", "This backup holds %1 twice")
                        .arg(shown));
            zip_uint8_t system = 0;
            zip_uint32_t attributes = 0;
            if (zip_file_get_external_attributes(m_archive, i, 0, &system, &attributes) != 0)
                return refuse(damaged(QCoreApplication::translate(
                    "orvanta::backup", "its list of files cannot be read")));
            if (system == ZIP_OPSYS_UNIX) {
                // For entries made on Unix the upper 16 bits of the attributes are the file mode.
                // A link with attributes 0xA1FF0000 gives the mode 0xA1FF, whose type bits 0xA000
                // are S_IFLNK. A type of 0 means that none was recorded, which is accepted.
                const mode_t type = (attributes >> 16) & S_IFMT;
                if (type == S_IFLNK)
                    return refuse(QCoreApplication::translate(
                                      "orvanta::backup", "This backup holds a link, not a file: %1")
                                      .arg(shown));
                if (type != 0 && type != S_IFREG)
                    return refuse(
                        QCoreApplication::translate(
                            "orvanta::backup", "This backup holds something that is not a file: %1")
                            .arg(shown));
            }
            if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
                return refuse(
                    QCoreApplication::translate("orvanta::backup", "This backup is encrypted: %1")
                        .arg(shown));
            if ((st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method != ZIP_CM_STORE &&
                st.comp_method != ZIP_CM_DEFLATE)
                return refuse(QCoreApplication::translate(
                                  "orvanta::backup",
                                  "This backup uses a compression this app cannot read: %1")
                                  .arg(shown));
            // Without a size there would be nothing to hold the unpacking to later.
            if (!(st.valid & ZIP_STAT_SIZE))
                return refuse(damaged(
                    QCoreApplication::translate("orvanta::backup", "%1 gives no size").arg(shown)));
            // Compared as unsigned, before the conversion to qint64 below: a size beyond that
            // type's range would otherwise turn negative and pass.
            if (st.size > zip_uint64_t(sizeLimitOf(kind)))
                return refuse(tooLarge(shown, sizeLimitOf(kind)));
            // The sum is tested after each entry, so it can pass the maximum by no more than one
            // file's limit.
            total += qint64(st.size);
            if (total > MaxTotalBytes)
                return refuse(
                    QCoreApplication::translate("orvanta::backup",
                                                "This backup is too large to restore: its files "
                                                "unpack to more than %1 GiB")
                        .arg(MaxTotalBytes >> 30));
            m_entries.insert(name, {i, qint64(st.size)});
        }
        return true;
    }

    static QString tooLarge(const QString& shown, qint64 limit)
    {
        // The shift turns bytes into whole MiB, rounding down: 5242880 >> 20 is 5.
        return QCoreApplication::translate(
                   "orvanta::backup",
                   "This backup is too large to restore: %1 is larger than %2 MiB")
            .arg(shown)
            .arg(limit >> 20);
    }

    // Unpacks one entry, counting what is actually decompressed: never more than it claims.
    template <typename Take> bool unpack(const QString& name, const Entry& entry, Take take)
    {
        // Feeds the entry to take in pieces of up to 256 KiB. When take returns false the
        // unpacking stops, and take must have called refuse itself, as no message is set for it
        // here.
        const QString shown = printable(name);
        zip_file_t* file = zip_fopen_index(m_archive, entry.index, 0);
        if (!file)
            return refuse(
                damaged(QCoreApplication::translate("orvanta::backup", "%1 cannot be unpacked (%2)")
                            .arg(shown, QString::fromLocal8Bit(zip_strerror(m_archive)))));
        // One buffer serves all entries and is overwritten by each read, so take must use or copy
        // a piece before it returns.
        m_buffer.resize(256 * 1024);
        char* const buffer = m_buffer.data();
        qint64 total = 0;
        bool ok = true;
        while (ok) {
            const zip_int64_t n = zip_fread(file, buffer, zip_uint64_t(m_buffer.size()));
            if (n < 0) {
                zip_error_t* error = zip_file_get_error(file);
                // libzip compares the entry's CRC as it reads, so a mismatch shows up as a read
                // error; it gets a message of its own.
                ok = refuse(zip_error_code_zip(error) == ZIP_ER_CRC
                                ? damaged(QCoreApplication::translate(
                                              "orvanta::backup", "%1 does not match its checksum")
                                              .arg(shown))
                                : damaged(QCoreApplication::translate("orvanta::backup",
                                                                      "%1 cannot be unpacked (%2)")
                                              .arg(shown, QString::fromLocal8Bit(
                                                              zip_error_strerror(error)))));
                break;
            }
            if (n == 0)
                break;
            total += n;
            // Tested before take sees the piece, so surplus bytes reach neither the hash nor the
            // sink. With a claim of 300000 and a first read of 262144, the rest may bring at most
            // 37856.
            if (total > entry.claimed) {
                ok = refuse(damaged(QCoreApplication::translate("orvanta::backup",
                                                                "%1 unpacks to more than it claims")
                                        .arg(shown)));
                break;
            }
            ok = take(QByteArrayView(buffer, n));
        }
        // The loop leaves by break rather than return, so that the entry is closed on failures
        // too.
        zip_fclose(file);
        // More than the claim was refused in the loop, so a difference here means too little.
        // Testing ok first keeps the message of an earlier refusal.
        if (ok && total != entry.claimed)
            return refuse(damaged(
                QCoreApplication::translate("orvanta::backup", "%1 is shorter than it claims")
                    .arg(shown)));
        return ok;
    }

    // Takes the summary's date and version and the list of files from the manifest. Whether that
    // list agrees with the archive is left to matchManifest.
    bool readManifest()
    {
        const auto found = m_entries.constFind(ManifestName);
        if (found == m_entries.constEnd())
            return refuse(damaged(
                QCoreApplication::translate("orvanta::backup", "%1 is missing").arg(ManifestName)));
        QByteArray bytes;
        // Holding the whole manifest in memory is bounded: listEntries has refused one above its
        // kind's limit, and unpack stops at the claimed size.
        if (!unpack(ManifestName, *found, [&](QByteArrayView piece) {
                bytes.append(piece);
                return true;
            }))
            return false;
        const QString wrong = damaged(
            QCoreApplication::translate("orvanta::backup", "%1 cannot be read").arg(ManifestName));
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject())
            return refuse(wrong);
        const QJsonObject manifest = document.object();
        // Tested before the other fields, so that some other program's JSON is reported as not
        // being a backup of this app rather than as a damaged one.
        if (manifest.value(QStringLiteral("format")).toString() != FormatMark)
            return refuse(
                QCoreApplication::translate("orvanta::backup",
                                            "This file is not a backup of this app: %1 does not "
                                            "name its format")
                    .arg(ManifestName));
        // JSON numbers arrive as doubles. A missing or non-numeric version becomes -1 and is
        // refused along with 0 and 1.5; a whole number from 1 up to FormatVersion passes.
        const double version = manifest.value(QStringLiteral("formatVersion")).toDouble(-1);
        if (version != std::floor(version) || version < 1)
            return refuse(wrong);
        if (version > FormatVersion)
            return refuse(
                QCoreApplication::translate("orvanta::backup",
                                            "This backup was made by a newer version of the app "
                                            "(format %1); update the app to restore it")
                    .arg(qint64(version)));
        m_summary.created = QDateTime::fromString(
            manifest.value(QStringLiteral("created")).toString(), Qt::ISODateWithMs);
        if (!m_summary.created.isValid())
            return refuse(wrong);
        m_summary.created = m_summary.created.toUTC();
        m_summary.appVersion = manifest.value(QStringLiteral("appVersion")).toString();
        const QJsonValue files = manifest.value(QStringLiteral("files"));
        if (!files.isArray())
            return refuse(wrong);
        // Lower-case digits only; a checksum written with capitals is refused.
        static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
        QSet<QString> seen;
        for (const QJsonValue& value : files.toArray()) {
            const QJsonObject file = value.toObject();
            Listed listed;
            listed.name = file.value(QStringLiteral("name")).toString();
            const QString shown = printable(listed.name);
            const EntryKind kind = kindOf(listed.name);
            if (!value.isObject() || listed.name.isEmpty())
                return refuse(wrong);
            // A value that is not an object has already been refused above through its missing
            // name. The manifest may not list itself, as it could not hold its own checksum.
            if (kind == EntryKind::Unknown || kind == EntryKind::Manifest)
                return refuse(
                    QCoreApplication::translate(
                        "orvanta::backup", "This backup lists a file that is not the app's: %1")
                        .arg(shown));
            if (seen.contains(listed.name))
                return refuse(
                    QCoreApplication::translate("orvanta::backup", "This backup lists %1 twice")
                        .arg(shown));
            seen.insert(listed.name);
            const double size = file.value(QStringLiteral("size")).toDouble(-1);
            if (size < 0 || size != std::floor(size))
                return refuse(wrong);
            // Compared as a double, because converting one that is too large for qint64 has no
            // defined result. After this test the conversion below is in range.
            if (size > double(sizeLimitOf(kind)))
                return refuse(tooLarge(shown, sizeLimitOf(kind)));
            listed.size = qint64(size);
            const QString sha = file.value(QStringLiteral("sha256")).toString();
            if (!hex.match(sha).hasMatch())
                return refuse(wrong);
            listed.sha256 = QByteArray::fromHex(sha.toLatin1());
            m_listed.append(listed);
        }
        return true;
    }

    // Compares both ways: each listed file must be in the archive with the same size, and each
    // entry but the manifest must be listed. As names are unique on both sides, the two sets are
    // then equal.
    bool matchManifest()
    {
        QSet<QString> listed;
        for (const Listed& file : std::as_const(m_listed)) {
            listed.insert(file.name);
            const auto found = m_entries.constFind(file.name);
            if (found == m_entries.constEnd())
                return refuse(
                    damaged(QCoreApplication::translate("orvanta::backup", "%1 is missing")
                                .arg(printable(file.name))));
            // unpack holds an entry to its claimed size, so this equality makes the manifest's
            // size hold for the unpacked bytes as well.
            if (found->claimed != file.size)
                return refuse(
                    damaged(QCoreApplication::translate("orvanta::backup",
                                                        "%1 does not have the size its manifest "
                                                        "gives")
                                .arg(printable(file.name))));
        }
        for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
            if (it.key() != ManifestName && !listed.contains(it.key()))
                return refuse(
                    QCoreApplication::translate("orvanta::backup",
                                                "This backup holds a file its manifest does not "
                                                "list: %1")
                        .arg(printable(it.key())));
        }
        return true;
    }

    // Hashes, checks and passes on each file in one pass, in the manifest's order. The sink sees
    // begin, any number of writes and then end for a file; a file refused midway gets no end.
    bool readFiles()
    {
        for (const Listed& file : std::as_const(m_listed)) {
            const EntryKind kind = kindOf(file.name);
            const QString shown = printable(file.name);
            const bool rowText =
                kind == EntryKind::PlanningFile || kind == EntryKind::PreferenceFile;
            Sha256 hash;
            RowTextCheck check;
            QString sinkError;
            if (m_sink && !m_sink->begin(file.name, &sinkError))
                return refuse(sinkError);
            // matchManifest has shown that the name is present; for an unknown one value() would
            // give a default entry, which points at index 0.
            const bool unpacked =
                unpack(file.name, m_entries.value(file.name), [&](QByteArrayView piece) {
                    hash.add(piece);
                    if (rowText)
                        check.feed(piece);
                    if (m_sink && !m_sink->write(piece, &sinkError))
                        return refuse(sinkError);
                    return true;
                });
            if (!unpacked)
                return false;
            // The hash is complete only after the last piece, when the sink already has the bytes.
            // end() comes after this test and the row check, so it is called only for a file that
            // passed both.
            if (hash.result() != file.sha256)
                return refuse(damaged(
                    QCoreApplication::translate("orvanta::backup", "%1 does not match its checksum")
                        .arg(shown)));
            QString problem;
            if (rowText && !check.finish(&problem))
                return refuse(
                    damaged(QCoreApplication::translate("orvanta::backup",
                                                        "%1 is not a data file of this app (%2)")
                                .arg(shown, problem)));
            if (m_sink && !m_sink->end(&sinkError))
                return refuse(sinkError);
            // A photo's thumbnail, ending in _Small.jpg, is not counted: 12 photos with their
            // thumbnails are 24 files and count as 12. The size and names below do include
            // thumbnails.
            if (file.name == RecordStore::ProjectsFile)
                m_summary.projects = int(check.rows());
            else if (file.name == RecordStore::TasksFile)
                m_summary.tasks = int(check.rows());
            else if (file.name == RecordStore::NotesFile)
                m_summary.notes = int(check.rows());
            else if (kind == EntryKind::Photo && !file.name.endsWith(QStringLiteral("_Small.jpg")))
                ++m_summary.photos;
            m_summary.bytes += file.size;
            m_summary.names.append(file.name);
        }
        return true;
    }

    // Both stay the caller's; the archive is discarded by whoever opened it.
    zip_t* m_archive;
    EntrySink* m_sink;
    QHash<QString, Entry> m_entries;
    QList<Listed> m_listed;
    BackupSummary m_summary;
    QString m_message;
    QByteArray m_buffer; // what an entry is unpacked into, piece by piece
};

// For failures that come before there is an archive to give to a Checker.
CheckOutcome refused(const QString& message)
{
    CheckOutcome outcome;
    outcome.message = message;
    return outcome;
}

// looksLikeZip: the file starts as a ZIP archive does, so one that libzip cannot open is a
// damaged (for example cut off) archive rather than no archive at all.
CheckOutcome openFailed(int code, bool looksLikeZip)
{
    switch (code) {
    // A ZIP keeps its directory at the end, so an archive that lost its tail is reported by libzip
    // as no ZIP at all; only its first bytes tell the two apart.
    case ZIP_ER_NOZIP:
        if (looksLikeZip)
            return refused(damaged(QCoreApplication::translate(
                "orvanta::backup", "its list of files is missing; the file may "
                                   "be cut off")));
        return refused(QCoreApplication::translate(
            "orvanta::backup", "This file is not a backup: it is not a ZIP archive"));
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
        return refused(
            damaged(QCoreApplication::translate("orvanta::backup", "its list of files is broken")));
    case ZIP_ER_MEMORY:
        return refused(QCoreApplication::translate(
            "orvanta::backup", "This backup cannot be read: not enough memory"));
    default: {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // Copied into a QString before zip_error_fini, which frees the text that the error owns.
        const QString reason = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        return refused(
            QCoreApplication::translate("orvanta::backup", "This backup cannot be read: %1")
                .arg(reason));
    }
    }
}

} // namespace

CheckOutcome checkArchive(const QString& path, EntrySink* sink)
{
    // O_NONBLOCK keeps the open from waiting for a writer if the path is a pipe, and O_NOCTTY
    // keeps a terminal from becoming the process's own.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refused(
            QCoreApplication::translate("orvanta::backup", "Could not open the backup: %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st {};
    // Asks about the open descriptor, not the path, so the answer holds for the very file that is
    // read below, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refused(QCoreApplication::translate(
            "orvanta::backup", "This file is not a backup: it is not a regular file"));
    }
    char start[4] = {};
    // pread leaves the file position alone, so libzip still starts at the beginning.
    const bool looksLikeZip = ::pread(fd, start, 4, 0) == 4 && std::memcmp(start, "PK\3\4", 4) == 0;
    int code = 0;
    // On success the archive takes over the descriptor, so only the failure branch closes it.
    // ZIP_CHECKCONS makes libzip also compare the directory with the headers in front of the
    // entries.
    zip_t* archive = zip_fdopen(fd, ZIP_CHECKCONS, &code);
    if (!archive) {
        ::close(fd);
        return openFailed(code, looksLikeZip);
    }
    CheckOutcome outcome = Checker(archive, sink).run();
    // Discarding closes the archive without writing anything back to the file.
    zip_discard(archive);
    return outcome;
}

// Runs the same checks on an archive held in memory, without a sink. The bytes must stay valid
// during the call, because libzip is told not to free them and reads them in place.
CheckOutcome checkArchiveBytes(QByteArrayView bytes)
{
    // An empty buffer would open as an archive without entries.
    if (bytes.isEmpty())
        return openFailed(ZIP_ER_NOZIP, false);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(bytes.data(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* archive =
        source ? zip_open_from_source(source, ZIP_CHECKCONS | ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        // The code is read before the error is released. A source belongs to the archive only once
        // the open has succeeded, so after a failure it is freed here.
        const int code = zip_error_code_zip(&error);
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        return openFailed(code, bytes.startsWith("PK\3\4"));
    }
    zip_error_fini(&error);
    CheckOutcome outcome = Checker(archive, nullptr).run();
    zip_discard(archive);
    return outcome;
}

} // namespace orvanta::backup
