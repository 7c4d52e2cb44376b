// Backup and restore through the services: archives written and read back byte for byte,
// refused archives that change nothing, the automatic backups, and a switch cut by a kill.

#include "BackupFixture.h"

#include "backup/ArchiveCheck.h"
#include "backup/ArchiveWriter.h"
#include "backup/AutomaticBackups.h"
#include "backup/BackupFormat.h"
#include "backup/DiskSync.h"
#include "backup/Folders.h"
#include "backup/Restore.h"
#include "backup/RowTextCheck.h"
#include "backup/StoreLock.h"
#include "data/Clock.h"
#include "data/RowText.h"
#include "data/SafeFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvanta;
using namespace orvanta::test::backupfixture;

namespace {

// 2024-05-01 12:00:00 UTC.
constexpr qint64 May1Noon = 1714564800000LL;

// Leaves folderParts unset, so the archive lands directly in out; the round trip test relies on
// that when it compares the two paths. The request holds only the address of the clock, which the
// caller keeps alive for the length of the call.
backup::BackupOutcome backUp(const QString& dataDir, const QString& out, const Clock& clock)
{
    backup::BackupRequest request;
    request.dataDir = dataDir;
    request.folderBase = out;
    request.clock = &clock;
    request.appVersion = QStringLiteral("1.0");
    return backup::writeBackup(request);
}

// Hands the outcome back as it is, message included, because the tests for refused archives
// compare the message word for word. No BusyMark is taken around the call, unlike in the writer of
// the crash test.
backup::RestoreOutcome restore(const QString& dataDir, const QString& archive, const Clock& clock)
{
    backup::RestoreRequest request;
    request.dataDir = dataDir;
    request.archivePath = archive;
    request.clock = &clock;
    request.appVersion = QStringLiteral("1.0");
    return backup::restoreArchive(request);
}

// The compression method of each entry of an archive.
QMap<QString, int> methodsOf(const QString& path)
{
    // An archive that cannot be opened gives an empty map. The round trip test compares the number
    // of entries first, so its loop over the methods cannot pass by having nothing to look at.
    QMap<QString, int> methods;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return methods;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, zip_uint64_t(i), 0, &st);
        // The name in st belongs to the open archive, so it is copied into a QString before
        // zip_discard ends the archive's life. Two entries with one name would fall together in
        // the map and show up as a wrong count.
        methods.insert(QString::fromUtf8(st.name), st.comp_method);
    }
    // Discarding closes the archive without writing, which is all that a reader needs.
    zip_discard(archive);
    return methods;
}

// Sets the uncompressed size that the local header and the directory give for name.
bool patchClaimedSize(QByteArray* zipBytes, const QByteArray& name, quint32 size)
{
    // Counts the headers changed: a name must be found once in its local header and once in the
    // central directory. Any other count makes the function return false, so that a test does not
    // go on with an archive whose two claims disagree.
    int patched = 0;
    // Searches for the name and then looks back for the header in front of it. A local header has
    // 30 fixed bytes before the name, with the size at offset 22; a directory entry has 46, with
    // the size at offset 24. So a name found at 130 whose local header starts at 100 gets its size
    // replaced at 122 to 125. Hits without a signature at the right distance, such as the end of
    // subtaskdata.dat when taskdata.dat is looked for, are passed over.
    for (qsizetype at = zipBytes->indexOf(name); at >= 0; at = zipBytes->indexOf(name, at + 1)) {
        // ZIP stores numbers with the low byte first: a claim of 1000 (0x3e8) becomes e8 03 00 00.
        // The replacement is as long as what it replaces, so the offsets in the archive stay
        // right.
        const char le[4] = {char(size), char(size >> 8), char(size >> 16), char(size >> 24)};
        if (at >= 30 && zipBytes->mid(at - 30, 4) == QByteArray("PK\3\4", 4)) {
            zipBytes->replace(at - 30 + 22, 4, le, 4);
            ++patched;
        } else if (at >= 46 && zipBytes->mid(at - 46, 4) == QByteArray("PK\1\2", 4)) {
            zipBytes->replace(at - 46 + 24, 4, le, 4);
            ++patched;
        }
    }
    return patched == 2;
}

// A file that cannot be opened reads as empty, the same as a file without bytes. Comparing the
// result with bytes that are not empty therefore checks that the file exists as well.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the slots in the order they are declared, initTestCase first and a _data slot
// before the test of the same name. The tests share m_source and m_good, which are filled once and
// then only read from; a test that changes data fills a temporary directory of its own. A new slot
// must keep to this, or the tests after it would compare with a changed source.
class BackupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTripKeepsEveryFileByteForByte();
    void backupNeverReplacesAFileNorFollowsALink();
    void badArchiveIsRefusedAndChangesNothing_data();
    void badArchiveIsRefusedAndChangesNothing();
    void automaticBackupsOncePerDayNewestSevenKept();
    void secondBackupWhileOneRunsIsRefused();
    void saveAndDeletionDuringABackupNeitherWaitNorBreakIt();
    void switchCutByAKillIsFinishedAtStart();
    void restoreOverTheDataWritesOnlyWhatDiffers();
    void claimedSizesAgainstTheLimits_data();
    void claimedSizesAgainstTheLimits();
    void failedSafetyBackupRestoresNothing();
    void journalWithoutItsMarkChangesNothing_data();
    void journalWithoutItsMarkChangesNothing();
    void archiveAndUnpackedFilesAreSyncedBeforeTheyCount();
    void storeLockIsHeldWhileTheWorkRuns();
    void backupCountsItsPhotosAsAPersonDoes();
    void rowTextCheck_data();
    void rowTextCheck();

private:
    // Holds the good backup and the archives built for the data rows. Those are named after their
    // row, and buildArchive removes a file that is already there, so two rows with the same tag
    // would end up sharing the later archive.
    QTemporaryDir m_archives;
    QString m_good; // a good backup of m_source
    // The data that m_good was made from: 3 projects, 6 tasks, 3 notes and 2 photos, from the
    // default arguments of fill. The counts in the round trip test depend on these numbers.
    QTemporaryDir m_source;
};

// Makes what the other tests start from. When a check fails here, Qt Test does not run the test
// functions, so they need not ask whether m_good is set.
void BackupTest::initTestCase()
{
    QVERIFY(m_archives.isValid() && m_source.isValid());
    RecordStore store(m_source.path());
    QVERIFY(fill(store, QStringLiteral("source")));
    // A clock with a given time makes the creation time in the manifest known, so the round trip
    // test can compare it exactly.
    const Clock clock(May1Noon);
    const backup::BackupOutcome written = backUp(m_source.path(), m_archives.path(), clock);
    QVERIFY2(written.ok, qPrintable(written.error));
    m_good = written.path;
}

// Follows one set through a backup, a restore over other data, and a second restore from the
// safety backup that the first one made. Each stage is compared by file name and bytes, so a file
// too many fails as surely as a changed one.
void BackupTest::roundTripKeepsEveryFileByteForByte()
{
    const QMap<QString, QByteArray> source = setOf(m_source.path());
    QCOMPARE(source.size(), 7 + 4); // the seven data files, two photos with thumbnails
    QVERIFY(backup::isArchiveName(QFileInfo(m_good).fileName()));
    QCOMPARE(QFileInfo(m_good).absolutePath(), QFileInfo(m_archives.path()).absoluteFilePath());

    // Photos stored as they are, text deflated, the manifest last and in the app's format.
    const QMap<QString, int> methods = methodsOf(m_good);
    // The one entry beyond the set is the manifest, which ends in .json and so must be deflated
    // like the data files.
    QCOMPARE(methods.size(), source.size() + 1);
    for (auto it = methods.begin(); it != methods.end(); ++it)
        QCOMPARE(it.value(), it.key().endsWith(".jpg") ? ZIP_CM_STORE : ZIP_CM_DEFLATE);
    const backup::CheckOutcome checked = backup::checkArchive(m_good);
    QVERIFY2(checked.ok, qPrintable(checked.message));
    // The numbers follow from fill: 3 projects with 2 tasks each make 6 tasks, and 2 photos bring
    // 3 notes, as the last note has none. Thumbnails do not count as photos, or the last number
    // would be 4.
    QCOMPARE(checked.summary.projects, 3);
    QCOMPARE(checked.summary.tasks, 6);
    QCOMPARE(checked.summary.notes, 3);
    QCOMPARE(checked.summary.photos, 2);
    QCOMPARE(checked.summary.created, QDateTime::fromMSecsSinceEpoch(May1Noon, Qt::UTC));

    // Into a directory holding another set, with the composer's working photo beside it.
    QTemporaryDir target;
    RecordStore store(target.path());
    // The target holds 7 data files and 3 photos with thumbnails, 13 files, against the 11 of the
    // source. The sets can only be equal afterwards if the restore also removes what the archive
    // does not hold.
    QVERIFY(fill(store, QStringLiteral("target"), 2, 3));
    // This name is not part of the set, so the restore must neither delete the file nor count it
    // as a leftover of its own work.
    QVERIFY(writeFile(store.pathOf("photo.jpg"), "working"));
    const QMap<QString, QByteArray> before = setOf(target.path());
    const Clock clock(May1Noon + 3600000);
    const backup::RestoreOutcome restored = restore(target.path(), m_good, clock);
    QVERIFY2(restored.ok, qPrintable(restored.message));
    QCOMPARE(setOf(target.path()), source);
    QCOMPARE(readAll(store.pathOf("photo.jpg")), QByteArray("working"));
    // The working photo is the only extra file allowed, so the staging folder and the journal must
    // be gone once the restore reports success.
    QCOMPARE(leftovers(target.path()), QStringList{"photo.jpg"});
    QCOMPARE(store.projects().size(), 3);

    // The set before was saved first, as an automatic backup that restores it.
    const QList<backup::AutomaticBackup> automatic = backup::automaticBackups(target.path());
    QCOMPARE(automatic.size(), 1);
    QCOMPARE(automatic.first().path, restored.safetyBackup);
    // A directory that starts empty, so whatever set is found there afterwards came out of the
    // safety backup alone.
    QTemporaryDir again;
    const backup::RestoreOutcome back = restore(again.path(), restored.safetyBackup, clock);
    QVERIFY2(back.ok, qPrintable(back.message));
    QCOMPARE(setOf(again.path()), before);
}

// Checks two ways in which a backup into a public folder could harm what is there: by overwriting
// a file that already has the name, and by writing through a link to somewhere else.
void BackupTest::backupNeverReplacesAFileNorFollowsALink()
{
    QTemporaryDir documents;
    const Clock clock(May1Noon);
    backup::BackupRequest request;
    request.dataDir = m_source.path();
    request.folderBase = documents.path();
    // Each part is one folder below folderBase. The link test further down puts its link in place
    // of the first part and expects the refusal to name that path.
    request.folderParts = QStringList{"Orvanta", "Backups"};
    request.clock = &clock;
    const QString folder = documents.filePath("Orvanta/Backups");
    QVERIFY(QDir().mkpath(folder));
    // Built from the same moment that the clock gives, so the backup's first choice of name is
    // certain to be taken.
    const QString taken =
        QDir(folder).filePath(backup::archiveName(QDateTime::fromMSecsSinceEpoch(May1Noon)));
    QVERIFY(writeFile(taken, "someone's file"));

    const backup::BackupOutcome first = backup::writeBackup(request);
    QVERIFY2(first.ok, qPrintable(first.error));
    // The second argument is the number of the try: with the plain name taken, the archive gets
    // the name for 2 and the file that was there stays as it is.
    QCOMPARE(first.fileName, backup::archiveName(QDateTime::fromMSecsSinceEpoch(May1Noon), 2));
    QCOMPARE(readAll(taken), QByteArray("someone's file"));
    QVERIFY(backup::checkArchive(first.path).ok);
    // Nothing but the two archives: no temporary file is left.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
             2);

    // A link in the public folder is refused, and nothing is written where it points.
    QTemporaryDir elsewhere;
    QTemporaryDir linked;
    // Makes a symbolic link named Orvanta that leads to the other directory. A backup that
    // followed it would create its folder and archive there, which the last check of this test
    // would find.
    QVERIFY(QFile::link(elsewhere.path(), linked.filePath("Orvanta")));
    request.folderBase = linked.path();
    const backup::BackupOutcome refused = backup::writeBackup(request);
    QVERIFY(!refused.ok);
    QCOMPARE(
        refused.error,
        QStringLiteral("%1 is a link or a file, not a folder").arg(linked.filePath("Orvanta")));
    QVERIFY(QDir(elsewhere.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// Builds one archive for each kind of damage, together with the exact message expected. Each
// starts from the good entries and differs in as little as possible, so that the message shows
// which check refused it and not merely that something did.
void BackupTest::badArchiveIsRefusedAndChangesNothing_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("message");
    const QList<Entry> good = entriesOf(m_source.path());
    const auto path = [this](const char* name) {
        return m_archives.filePath(QString(name) + ".zip");
    };
    // The tag is both the name of the row and the name of the archive file. A QVERIFY that fails
    // in here returns from the lambda only: the failure is recorded, this row is left out, and the
    // rows after it are still made.
    const auto add = [&](const char* tag, const QList<Entry>& entries, const QString& message) {
        QVERIFY(buildArchive(path(tag), entries));
        QTest::newRow(tag) << path(tag) << message;
    };
    // Changes the bytes of one entry in a copy of the good ones. What is tested depends on the
    // manifest added afterwards: withManifest hashes the new bytes, so the content check has to
    // find the fault, while manifestOf(good) keeps the old hash, so the checksum has to. A name
    // that is not among the entries changes nothing.
    const auto withFile = [&](const QString& name, const QByteArray& bytes) {
        QList<Entry> entries = good;
        for (Entry& entry : entries) {
            if (entry.name == name)
                entry.bytes = bytes;
        }
        return entries;
    };

    QVERIFY(writeFile(path("text"), "just some text, no archive"));
    QTest::newRow("not a zip") << path("text")
                               << "This file is not a backup: it is not a ZIP archive";
    QVERIFY(writeFile(path("empty"), ""));
    QTest::newRow("empty file") << path("empty")
                                << "This file is not a backup: it is not a ZIP archive";
    const QByteArray goodBytes = readAll(m_good);
    // A ZIP keeps its directory at the end, so the first half still begins like an archive but has
    // lost the list of its entries.
    QVERIFY(writeFile(path("cut"), goodBytes.left(goodBytes.size() / 2)));
    QTest::newRow("cut off") << path("cut")
                             << "This backup is damaged: its list of files is missing; the file "
                                "may be cut off";
    {
        // A byte of a stored photo changed: its CRC no longer matches.
        QByteArray bytes = goodBytes;
        // The entries come sorted by name from a map. Digits sort before the letters of the data
        // files, and the dot in .jpg before the underscore in _Small.jpg, so the first is a full
        // photo of 20000 bytes, long enough for the 32 bytes taken at 1000.
        const QString photo = good.at(0).name; // the first photo by name
        QVERIFY(photo.endsWith(".jpg"));
        // Works because photos are stored and not deflated: their bytes stand in the archive as
        // they are and can be searched for.
        const qsizetype at = bytes.indexOf(good.at(0).bytes.mid(1000, 32));
        QVERIFY(at > 0);
        // XOR with a value other than zero is sure to change the byte, whatever it was. The length
        // stays the same, so only the checksum can tell.
        bytes[at] = char(bytes[at] ^ 0x55);
        QVERIFY(writeFile(path("crc"), bytes));
        QTest::newRow("damaged photo")
            << path("crc") << "This backup is damaged: " + photo + " does not match its checksum";
    }
    add("no manifest", good, "This backup is damaged: manifest.json is missing");
    add("manifest not json", good + QList<Entry>{{"manifest.json", "{ not json"}},
        "This backup is damaged: manifest.json cannot be read");
    {
        QJsonObject manifest = manifestOf(good);
        manifest["format"] = "something-else";
        add("foreign manifest", good + QList<Entry>{{"manifest.json", json(manifest)}},
            "This file is not a backup of this app: manifest.json does not name its format");
        // Starts again from a good manifest, so that the format name is right and the version is
        // the only thing left to refuse.
        manifest = manifestOf(good);
        manifest["formatVersion"] = backup::FormatVersion + 1;
        // One above the current version is the nearest that must be refused. The row after it uses
        // a fixed number, which shows that the message gives the archive's own format.
        add("next format", good + QList<Entry>{{"manifest.json", json(manifest)}},
            QStringLiteral("This backup was made by a newer version of the app (format %1); "
                           "update the app to restore it")
                .arg(backup::FormatVersion + 1));
        manifest["formatVersion"] = 7;
        add("newer format", good + QList<Entry>{{"manifest.json", json(manifest)}},
            "This backup was made by a newer version of the app (format 7); update the app to "
            "restore it");
    }
    {
        // notedata.dat changed after its manifest line was made: same size, other bytes.
        QByteArray notes = setOf(m_source.path()).value("notedata.dat");
        notes.replace("note 0", "note X");
        QList<Entry> entries = withFile("notedata.dat", notes);
        entries.append({"manifest.json", json(manifestOf(good))});
        // The archive is built from the changed bytes, so the checksum that the ZIP keeps is
        // right; only the SHA-256 in the manifest gives the change away.
        add("hash mismatch", entries,
            "This backup is damaged: notedata.dat does not match its checksum");
        // Now both the size and the hash differ from the manifest. The expected message fixes that
        // the size is what gets reported.
        notes += "\r\n";
        entries = withFile("notedata.dat", notes);
        entries.append({"manifest.json", json(manifestOf(good))});
        add("size mismatch", entries,
            "This backup is damaged: notedata.dat does not have the size its manifest gives");
    }
    {
        QList<Entry> entries = good;
        entries.removeIf([](const Entry& e) { return e.name == "taskdata.dat"; });
        entries.append({"manifest.json", json(manifestOf(good))});
        add("listed file missing", entries, "This backup is damaged: taskdata.dat is missing");
    }
    // The extra photo is added after the manifest was made. Its name is one that the app could
    // use, so the missing line in the manifest is the only reason to refuse it.
    add("unlisted file", withManifest(good) + QList<Entry>{{"1234.jpg", photoBytes(3, 100), true}},
        "This backup holds a file its manifest does not list: 1234.jpg");
    add("row file cut off",
        withManifest(withFile("taskdata.dat", "<row><Task_ID==1><Task_Name==Cut")),
        "This backup is damaged: taskdata.dat is not a data file of this app (its last row is "
        "cut off)");
    // The bytes start with 0xff, which cannot occur in UTF-8, so the text check has to stop at the
    // start of the file.
    add("row file binary", withManifest(withFile("subtaskdata.dat", photoBytes(9, 5000))),
        "This backup is damaged: subtaskdata.dat is not a data file of this app (it is not "
        "UTF-8 text)");
    // What no app writes, with a right hash: a planning file of NUL bytes (a big one would
    // restore as no projects and slow every start), and NUL bytes inside a value.
    add("planning file of NUL bytes",
        withManifest(withFile("taskdata.dat", QByteArray(256 * 1024, '\0'))),
        "This backup is damaged: taskdata.dat is not a data file of this app (it holds NUL "
        "bytes)");
    {
        QByteArray notes = setOf(m_source.path()).value("notedata.dat");
        // The escape takes three octal digits, so the literal is the four letters, a NUL and the
        // character 0: six bytes, as long as the text replaced, with the space turned into a NUL.
        // The length must be given, since a literal without one would end at the NUL.
        notes.replace("note 0", QByteArray("note\0000", 6));
        add("NUL inside a note", withManifest(withFile("notedata.dat", notes)),
            "This backup is damaged: notedata.dat is not a data file of this app (it holds NUL "
            "bytes)");
    }
    {
        // A note naming another note's photo, or a file outside the data directory.
        const QString notes = QString::fromUtf8(setOf(m_source.path()).value("notedata.dat"));
        // Reads the rows with the app's own parser, so the changed records below are written in
        // the same form as real ones and differ only in the attachment.
        const QList<NoteRecord> rows = [&] {
            QList<NoteRecord> found;
            rowtext::forEachRow(notes,
                                [&](QStringView row) { found.append(NoteRecord::fromRow(row)); });
            return found;
        }();
        // The rows below need two notes, the second with a photo of its own. A note with a photo
        // names it by its own Note_ID, which is the rule that the next archive breaks.
        QVERIFY(rows.size() >= 2 && rows[1].Attachment == rows[1].Note_ID);
        NoteRecord other = rows[0];
        other.Attachment = rows[1].Note_ID;
        add("note naming another note's photo",
            withManifest(
                withFile("notedata.dat", (other.toRow() + rowtext::Separator.toString()).toUtf8())),
            "This backup is damaged: notedata.dat is not a data file of this app (note " +
                other.Note_ID + ": it names another note's photo)");
        NoteRecord outside = rows[0];
        outside.Attachment = "../outside.jpg";
        add("note naming a file elsewhere",
            withManifest(withFile("notedata.dat",
                                  (outside.toRow() + rowtext::Separator.toString()).toUtf8())),
            "This backup is damaged: notedata.dat is not a data file of this app (note " +
                outside.Note_ID + ": its attachment \"../outside.jpg\" is no photo name)");
    }
    add("text outside the rows",
        withManifest(withFile("subtaskdata.dat", "garbage\r\n<row><Task_ID==1></row>")),
        "This backup is damaged: subtaskdata.dat is not a data file of this app (it holds text "
        "outside its rows)");
    add("row holds a stray text",
        withManifest(withFile("Settings.dat", "<row><HideProjects==1>stray</row>")),
        "This backup is damaged: Settings.dat is not a data file of this app (a row holds "
        "text outside its fields)");
    // The manifest lists this file with the right size and hash, so the name alone has to get it
    // refused. The same holds for the three rows that follow.
    add("unknown name", withManifest(good + QList<Entry>{{"run.sh", "echo hi"}}),
        "This backup holds a file that is not the app's: run.sh");
    add("path", withManifest(good + QList<Entry>{{"../taskdata.dat", "<row></row>"}}),
        "This backup holds a file that is not the app's: ../taskdata.dat");
    add("folder", withManifest(good + QList<Entry>{{"photos/1.jpg", "x", true}}),
        "This backup holds a file that is not the app's: photos/1.jpg");
    add("photo name with letters", withManifest(good + QList<Entry>{{"12a.jpg", "x", true}}),
        "This backup holds a file that is not the app's: 12a.jpg");
    // The mode is octal for a symbolic link with all permissions, and buildArchive puts it in the
    // upper 16 bits of the entry's Unix attributes. For such an entry the bytes are the target of
    // the link.
    add("link", withManifest(good + QList<Entry>{{"99.jpg", "no-such-target", true, 0120777}}),
        "This backup holds a link, not a file: 99.jpg");
    {
        // An entry whose directory claims fewer bytes than it unpacks to; once small, once a
        // bomb of 32 MiB that must not be unpacked whole.
        const auto lying = [&](const char* tag, const QByteArray& bytes, quint32 claim) {
            // Makes the manifest and both ZIP headers agree on the same false size. No comparison
            // of claims can then find the lie; it shows only while the entry is unpacked, when
            // more than claim bytes come out.
            QList<Entry> entries = good;
            entries.append({"424242.jpg", bytes});
            QJsonObject manifest = manifestOf(entries);
            QJsonArray files = manifest["files"].toArray();
            QJsonObject last = files.last().toObject();
            last["size"] = double(claim);
            // The lying entry was added last and manifestOf keeps the order, so its line is the
            // last one. The JSON values are copies, which is why the object goes back into the
            // array and the array into the manifest.
            files.replace(files.size() - 1, last);
            manifest["files"] = files;
            entries.append({"manifest.json", json(manifest)});
            QVERIFY(buildArchive(path(tag), entries));
            QByteArray zipBytes = readAll(path(tag));
            QVERIFY(patchClaimedSize(&zipBytes, "424242.jpg", claim));
            QVERIFY(writeFile(path(tag), zipBytes));
            QTest::newRow(tag) << path(tag)
                               << "This backup is damaged: 424242.jpg unpacks to more than it "
                                  "claims";
        };
        lying("larger than it claims", QByteArray(5000, 'a'), 100);
        // 32 MiB is below the limit for a photo, so the size limit would not stop it; unpacking
        // has to end soon after the 1000 bytes claimed.
        lying("bomb", QByteArray(32 << 20, '\0'), 1000);
    }
    add("too large",
        withManifest(good + QList<Entry>{{"77.jpg", QByteArray(backup::MaxPhotoBytes + 1, '\0')}}),
        "This backup is too large to restore: 77.jpg is larger than 64 MiB");
}

void BackupTest::badArchiveIsRefusedAndChangesNothing()
{
    QFETCH(QString, archive);
    QFETCH(QString, message);
    QTemporaryDir target;
    RecordStore store(target.path());
    QVERIFY(fill(store, QStringLiteral("current")));
    // Takes the whole directory and not just the set, so a staging folder, a journal or a safety
    // backup made before the refusal would show as a difference.
    const QMap<QString, QByteArray> before = everything(target.path());
    const Clock clock(May1Noon);
    const backup::RestoreOutcome outcome = restore(target.path(), archive, clock);
    QVERIFY(!outcome.ok);
    QCOMPARE(outcome.message, message);
    QCOMPARE(everything(target.path()), before);
    // The check alone says the same of the bytes in memory.
    const QByteArray bytes = readAll(archive);
    // The check of bytes in memory must give the same message as the restore from a file, so the
    // two ways in cannot drift apart unnoticed.
    QCOMPARE(backup::checkArchiveBytes(bytes).message, message);
}

// Goes through nine days with a clock moved by hand. On each day a backup is due before one is
// written, and no longer due right after it or an hour later.
void BackupTest::automaticBackupsOncePerDayNewestSevenKept()
{
    QTemporaryDir dir;
    RecordStore store(dir.path());
    QVERIFY(fill(store, QStringLiteral("daily"), 1, 1, 1000));
    Clock clock(May1Noon);
    QVERIFY(backup::automaticBackupDue(dir.path(), clock));
    QStringList written;
    for (int day = 0; day < 9; ++day) {
        QVERIFY(backup::automaticBackupDue(dir.path(), clock));
        const backup::BackupOutcome outcome =
            backup::writeAutomaticBackup(dir.path(), clock, QStringLiteral("1.0"));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        // Put in front, so that the list runs from the newest to the oldest, the order in which
        // automaticBackups is expected to give them.
        written.prepend(outcome.fileName);
        QVERIFY(!backup::automaticBackupDue(dir.path(), clock));
        clock.advance(3600000); // later the same day: not due
        QVERIFY(!backup::automaticBackupDue(dir.path(), clock));
        // Together with the hour above this makes 24 hours, so each round starts at the same time
        // on the next day.
        clock.advance(23 * 3600000LL);
    }
    QStringList kept;
    for (const backup::AutomaticBackup& backup : backup::automaticBackups(dir.path()))
        kept << backup.name;
    // Of nine backups the seven newest stay: those of the third to the ninth day, with the first
    // two removed.
    QCOMPARE(kept, written.first(7));
}

void BackupTest::secondBackupWhileOneRunsIsRefused()
{
    QTemporaryDir dir;
    // This mark stays in scope to the end of the test, so it is still held when the second one is
    // tried. Both are in one process, so the mark must also shut out a second holder there.
    const backup::BusyMark first(dir.path());
    QVERIFY(first.held());
    const backup::BusyMark second(dir.path());
    QVERIFY(!second.held());
    QCOMPARE(
        second.reason(),
        QStringLiteral("Another backup or restore is running; try again when it has finished."));
}

void BackupTest::saveAndDeletionDuringABackupNeitherWaitNorBreakIt()
{
    QTemporaryDir dir;
    RecordStore store(dir.path());
    // Photos of 1 MiB with thumbnails a tenth as large far outweigh the data files, so a progress
    // of 0.3 falls while photos are being written.
    QVERIFY(fill(store, QStringLiteral("busy"), 2, 4, 1 << 20));
    const QMap<QString, QByteArray> taken = setOf(dir.path());
    // The first note is one of the four that fill gives a photo, so deleting it must also remove a
    // file that the running backup still has to deliver.
    const NoteRecord gone = store.notes().first();
    const QString photo = gone.photoBaseName() + QStringLiteral(".jpg");
    QVERIFY(taken.contains(photo));
    const QString taskId = store.tasks().first().Task_ID;

    // A third of the way through, among the photos: the store's lock is free for a save, as
    // the app would take it; a save and a note deleted with its photo go through.
    QTemporaryDir out;
    const Clock clock(May1Noon);
    backup::BackupRequest request;
    request.dataDir = dir.path();
    request.folderBase = out.path();
    request.clock = &clock;
    request.appVersion = QStringLiteral("1.0");
    bool tried = false;
    bool lockFree = false;
    bool saved = false;
    bool deleted = false;
    // Does its work once, at the first report of 0.3 or more. The results go into flags that are
    // checked after writeBackup has returned, since a QVERIFY in here would leave only the
    // callback and not the test.
    request.progress = [&](double done) {
        if (tried || done < 0.3)
            return;
        tried = true;
        // A lock taken with flock belongs to the opened file and not to the process. A descriptor
        // opened anew therefore meets a lock that the backup holds in this same process, and
        // LOCK_NB makes it fail at once and not wait.
        const int fd = ::open(QFile::encodeName(store.pathOf(RecordStore::LockFile)).constData(),
                              O_RDWR | O_CLOEXEC);
        lockFree = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        // Closing also gives up the lock just taken. Kept open, it would block the save below,
        // which needs the same lock.
        if (fd >= 0)
            ::close(fd);
        if (!lockFree)
            return; // a save now would wait for the whole backup
        // A second store on the same directory stands for the app that goes on working while the
        // backup runs.
        RecordStore app(dir.path(), &clock);
        saved = app.ChangeSubTaskVal(taskId, QStringLiteral("Progress"), QStringLiteral("77"));
        deleted = app.deleteNote(gone.Note_ID) == RewriteOutcome::Rewritten;
    };
    const backup::BackupOutcome written = backup::writeBackup(request);
    QVERIFY2(written.ok, qPrintable(written.error));
    QVERIFY(tried);
    QVERIFY(lockFree);
    QVERIFY(saved && deleted);

    // Nothing of the save or the deletion is lost.
    QVERIFY(!QFileInfo::exists(store.pathOf(photo)));
    bool kept = false;
    for (const TaskRecord& task : store.tasks())
        kept = kept || (task.Task_ID == taskId && task.Progress == u"77");
    QVERIFY(kept);
    // The archive holds the set as it was taken, the deleted photo with it, every file as its
    // manifest says; the folder it was taken into is gone.
    const backup::CheckOutcome checked = backup::checkArchive(written.path);
    QVERIFY2(checked.ok, qPrintable(checked.message));
    QTemporaryDir back;
    const backup::RestoreOutcome restored = restore(back.path(), written.path, clock);
    QVERIFY2(restored.ok, qPrintable(restored.message));
    // The comparison is with the set read before the backup began, so the archive must hold the
    // old value of the task and the photo deleted meanwhile, and nothing of the later state.
    QCOMPARE(setOf(back.path()), taken);
    QCOMPARE(leftovers(dir.path()), QStringList());

    // One that a kill left behind is removed at the next start.
    const QString left = store.pathOf(backup::SnapshotPrefix + QStringLiteral("0000dead"));
    QVERIFY(QDir().mkpath(left));
    QVERIFY(writeFile(QDir(left).filePath(RecordStore::NotesFile), "<row></row>"));
    QString error;
    QVERIFY(backup::finishInterruptedRestore(dir.path(), &error));
    QCOMPARE(leftovers(dir.path()), QStringList());
}

// Builds by hand the state on disk after a kill in the middle of a switch, then lets the start
// routine finish it. The journal decides the direction: with a valid one the new set must be
// completed, without one the old set stays.
void BackupTest::switchCutByAKillIsFinishedAtStart()
{
    // The new set lies in the staging folder and the journal names it; the kill came after
    // two of its files were moved in.
    QTemporaryDir dir;
    RecordStore store(dir.path());
    QVERIFY(fill(store, QStringLiteral("old"), 2, 3));
    QTemporaryDir fresh;
    RecordStore freshStore(fresh.path());
    QVERIFY(fill(freshStore, QStringLiteral("new"), 1, 1));
    const QMap<QString, QByteArray> incoming = setOf(fresh.path());
    const QString staging = store.pathOf(backup::StagingFolder);
    QVERIFY(QDir().mkpath(staging));
    // The journal is a line with its mark, then one file name on each line. It names the whole new
    // set, including files already moved, so that old files which are not in it can be told apart
    // and removed.
    QByteArray journal = "orvanta-restore 1\n";
    int moved = 0;
    for (auto it = incoming.begin(); it != incoming.end(); ++it) {
        journal += it.key().toUtf8() + '\n';
        // The first two names in sorted order, the new photo and its thumbnail, already lie in the
        // data directory; the seven data files are still in staging. A name that is in the journal
        // but not in staging must therefore count as moved and not as missing.
        QVERIFY(writeFile(moved < 2 ? store.pathOf(it.key()) : QDir(staging).filePath(it.key()),
                          it.value()));
        ++moved;
    }
    QString error;
    QVERIFY(safefile::writeAll(store.pathOf(backup::JournalFile), journal, &error));
    QVERIFY(backup::finishInterruptedRestore(dir.path(), &error));
    // The old set had 13 files and the new one has 9, so the sets are equal only if the old photos
    // were removed too.
    QCOMPARE(setOf(dir.path()), incoming);
    QCOMPARE(leftovers(dir.path()), QStringList());

    // A staging folder without a journal: the unpacking was cut, the old set stands.
    const QMap<QString, QByteArray> before = setOf(dir.path());
    QVERIFY(QDir().mkpath(staging));
    // A planning file that would show at once in the comparison if it were moved in by mistake.
    QVERIFY(writeFile(QDir(staging).filePath("taskdata.dat"), "<row></row>"));
    QVERIFY(backup::finishInterruptedRestore(dir.path(), &error));
    QCOMPARE(setOf(dir.path()), before);
    QCOMPARE(leftovers(dir.path()), QStringList());
}

// Restores an archive over the data it was made from, after three photos were changed in different
// ways. What differs must be replaced, and what is the same must stay the very same file on disk.
void BackupTest::restoreOverTheDataWritesOnlyWhatDiffers()
{
    // Photos of 1 MiB, so that a difference can lie pieces after the start.
    QTemporaryDir dir;
    RecordStore store(dir.path());
    QVERIFY(fill(store, QStringLiteral("over"), 2, 3, 1 << 20));
    QTemporaryDir out;
    const Clock clock(May1Noon);
    const backup::BackupOutcome written = backUp(dir.path(), out.path(), clock);
    QVERIFY2(written.ok, qPrintable(written.error));
    const QMap<QString, QByteArray> archived = setOf(dir.path());
    QStringList photos;
    for (const QString& name : archived.keys()) {
        if (name.endsWith(".jpg") && !name.endsWith("_Small.jpg"))
            photos << name;
    }
    QCOMPARE(photos.size(), 3);

    // One photo differs far into it, one is longer, one is a link elsewhere; the rest is
    // as archived.
    QByteArray changed = archived.value(photos[0]);
    // Flips one bit at offset 700000 of 1048576. Size and beginning stay equal, so only a
    // comparison that reads on through the file finds it.
    changed[700000] = char(changed[700000] ^ 1);
    QVERIFY(writeFile(store.pathOf(photos[0]), changed));
    // The archived bytes are an exact beginning of this file, so a comparison that stops at the
    // archived length would take the two for equal.
    QVERIFY(writeFile(store.pathOf(photos[1]), archived.value(photos[1]) + "more"));
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath("target.jpg");
    QVERIFY(writeFile(target, archived.value(photos[2])));
    QVERIFY(QFile::remove(store.pathOf(photos[2])));
    // The link leads to a file with exactly the archived bytes. Reading through it finds no
    // difference, yet the restore must put a real file in its place and leave the target alone.
    QVERIFY(QFile::link(target, store.pathOf(photos[2])));
    // Takes the .jpg off the photo's name to get its thumbnail, which is unchanged although the
    // photo itself is not.
    const QByteArray kept = QFile::encodeName(store.pathOf(photos[0].chopped(4) + "_Small.jpg"));
    struct stat was {};
    QCOMPARE(::stat(kept.constData(), &was), 0);

    const backup::RestoreOutcome restored = restore(dir.path(), written.path, clock);
    QVERIFY2(restored.ok, qPrintable(restored.message));
    QCOMPARE(setOf(dir.path()), archived);
    QVERIFY(!QFileInfo(store.pathOf(photos[2])).isSymLink());
    QCOMPARE(readAll(target), archived.value(photos[2]));
    // The unchanged photo is the same file, not written again.
    struct stat now {};
    // Here lstat is used so that a link put in the file's place would not be followed. An equal
    // inode number shows that no new file was moved over the old one.
    QCOMPARE(::lstat(kept.constData(), &now), 0);
    QCOMPARE(now.st_ino, was.st_ino);
    QCOMPARE(leftovers(dir.path()), QStringList());
    // The safety backup holds the data as it was before.
    const backup::CheckOutcome safety = backup::checkArchive(restored.safetyBackup);
    QVERIFY2(safety.ok, qPrintable(safety.message));
}

namespace {

// An archive of small entries whose zip headers and manifest claim the sizes given: the
// limits are judged on what an archive claims, before anything is unpacked.
QString claimingArchive(const QString& path, const QList<std::pair<QString, quint32>>& claims)
{
    // The real entries have just 64 bytes each, so sizes of up to 8 GiB can be claimed without
    // writing them. An archive whose claims pass the limits is then refused for being shorter than
    // it says.
    QList<Entry> entries;
    for (const auto& [name, claim] : claims)
        entries.append({name, photoBytes(quint32(entries.size()), 64)});
    QJsonObject manifest = manifestOf(entries);
    QJsonArray files = manifest["files"].toArray();
    for (qsizetype i = 0; i < files.size(); ++i) {
        QJsonObject file = files[i].toObject();
        // The manifest lists the entries in the order of claims, so one index serves both. The
        // hash stays that of the 64 real bytes.
        file["size"] = double(claims[i].second);
        files[i] = file;
    }
    manifest["files"] = files;
    entries.append({"manifest.json", json(manifest)});
    if (!buildArchive(path, entries))
        return {};
    QByteArray bytes = readAll(path);
    // Brings the ZIP headers in line with the manifest, so that the claimed size and not a
    // disagreement between the two is judged. An empty path tells the caller that some step
    // failed.
    for (const auto& [name, claim] : claims) {
        if (!patchClaimedSize(&bytes, name.toUtf8(), claim))
            return {};
    }
    return writeFile(path, bytes) ? path : QString();
}

} // namespace

void BackupTest::claimedSizesAgainstTheLimits_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("message");
    // Unlike the rows for bad archives, these give only the claimed sizes; claimingArchive makes
    // the contents.
    const auto add = [&](const char* tag, const QList<std::pair<QString, quint32>>& claims,
                         const QString& message) {
        const QString path = claimingArchive(m_archives.filePath(QString(tag) + ".zip"), claims);
        QVERIFY(!path.isEmpty());
        QTest::newRow(tag) << path << message;
    };
    const quint32 photoLimit = quint32(backup::MaxPhotoBytes);
    const quint32 fileLimit = quint32(safefile::MaxFileSize);
    // At its limit an entry is allowed (it is then found shorter than it claims); one byte
    // more is too large.
    add("photo at the limit", {{"11.jpg", photoLimit}},
        "This backup is damaged: 11.jpg is shorter than it claims");
    add("photo above the limit", {{"11.jpg", photoLimit + 1}},
        "This backup is too large to restore: 11.jpg is larger than 64 MiB");
    add("data file at the limit", {{"taskdata.dat", fileLimit}},
        "This backup is damaged: taskdata.dat is shorter than it claims");
    add("data file above the limit", {{"taskdata.dat", fileLimit + 1}},
        "This backup is too large to restore: taskdata.dat is larger than 256 MiB");
    // All together (the manifest counted too) at most 8 GiB: 128 photos at their limit are
    // that much, less the room the manifest takes.
    QList<std::pair<QString, quint32>> photos;
    // 128 times 64 MiB is exactly 8 GiB. Each photo is allowed by itself, so only the sum can be
    // too large.
    for (int i = 0; i < 128; ++i)
        photos.append({QStringLiteral("%1.jpg").arg(100000 + i), photoLimit});
    // Takes 65536 bytes off the last claim, so that the photos and the manifest together stay
    // within 8 GiB. The row then has to get past the limits and fail on the first photo's real
    // length.
    photos.last().second -= 64 * 1024;
    add("8 GiB in all", photos, "This backup is damaged: 100000.jpg is shorter than it claims");
    // With the full claim back, the photos alone reach 8 GiB and the manifest takes the sum over
    // it.
    photos.last().second = photoLimit;
    add("above 8 GiB in all", photos,
        "This backup is too large to restore: its files unpack to more than 8 GiB");
}

void BackupTest::claimedSizesAgainstTheLimits()
{
    QFETCH(QString, archive);
    QFETCH(QString, message);
    QCOMPARE(backup::checkArchive(archive).message, message);
}

void BackupTest::failedSafetyBackupRestoresNothing()
{
    // The automatic backups' folder cannot be made: a file holds its name.
    QTemporaryDir target;
    RecordStore store(target.path());
    QVERIFY(fill(store, QStringLiteral("current")));
    // A plain file under the folder's name makes creating the folder fail, whatever rights the
    // test runs with.
    QVERIFY(writeFile(store.pathOf(backup::AutomaticFolder), "in the way"));
    const QMap<QString, QByteArray> before = everything(target.path());
    const Clock clock(May1Noon);
    const backup::RestoreOutcome outcome = restore(target.path(), m_good, clock);
    QVERIFY(!outcome.ok);
    // Only the beginning is compared, because the rest gives the cause of the failed backup. The
    // archive itself is good, so nothing else can be the reason for the refusal.
    QVERIFY2(outcome.message.startsWith(
                 "The current data could not be saved first, so nothing was restored: "),
             qPrintable(outcome.message));
    QCOMPARE(everything(target.path()), before);
}

void BackupTest::journalWithoutItsMarkChangesNothing_data()
{
    // The rows go from no content at all to a journal with the right mark and a single wrong name.
    // That last one must be turned down as a whole, as a path like this would lead out of the data
    // directory.
    QTest::addColumn<QByteArray>("journal");
    QTest::addRow("empty") << QByteArray();
    QTest::addRow("names without the mark") << QByteArray("taskdata.dat\nnotedata.dat\n");
    QTest::addRow("another version's mark") << QByteArray("orvanta-restore 2\ntaskdata.dat\n");
    QTest::addRow("foreign text") << QByteArray("#!/bin/sh\nrm -rf /\n");
    QTest::addRow("a name outside the set") << QByteArray("orvanta-restore 1\n../taskdata.dat\n");
}

void BackupTest::journalWithoutItsMarkChangesNothing()
{
    // A staging folder with a new set beside a journal that is none of the app's: the old
    // set stands, and the traces go.
    QFETCH(QByteArray, journal);
    QTemporaryDir dir;
    RecordStore store(dir.path());
    QVERIFY(fill(store, QStringLiteral("old"), 2, 2));
    const QMap<QString, QByteArray> before = setOf(dir.path());
    const QString staging = store.pathOf(backup::StagingFolder);
    QVERIFY(QDir().mkpath(staging));
    // If the journal were followed, this single row would replace the planning file and the
    // comparison with the old set would fail.
    QVERIFY(writeFile(QDir(staging).filePath("taskdata.dat"), "<row><Task_ID==9></row>"));
    QVERIFY(writeFile(store.pathOf(backup::JournalFile), journal));
    QString error;
    // A journal that is not valid is no error for the start: the call must succeed, and both the
    // journal and the staging folder must be gone afterwards.
    QVERIFY2(backup::finishInterruptedRestore(dir.path(), &error), qPrintable(error));
    QCOMPARE(setOf(dir.path()), before);
    QCOMPARE(leftovers(dir.path()), QStringList());
}

namespace {

// What the syncs in place saw: each file with its size then, and each folder.
struct Synced {
    QString path;
    qint64 size = -1; // -1: a folder
};
// The restore's safety backup syncs on its own thread beside the unpacking: one lock for both.
QMutex g_syncedLock;
// Filled in the order of the syncs and read by the test once the backup or restore has returned.
// The test clears it between its parts, so that a sync of an earlier part cannot satisfy a later
// check.
QList<Synced> g_synced;
// Atomic because the test sets it while recordFileSync may read it on another thread. It makes the
// syncs of files fail, not those of folders.
std::atomic<bool> g_failSync = false;

void noteSynced(const Synced& synced)
{
    const QMutexLocker locker(&g_syncedLock);
    g_synced.append(synced);
}

// Reads the link that Linux keeps for each open descriptor. It gives the name the file has at the
// moment of the sync, which is how a temporary name can be told from the final one.
QString pathOfFd(int fd)
{
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
}

// Stands in for the sync of a file: notes it first, with its size at that moment, and then really
// syncs it. A failure is played as fsync would report it, with -1 and errno set, so the code under
// test takes its normal error path.
int recordFileSync(int fd)
{
    struct stat st {};
    ::fstat(fd, &st);
    noteSynced({pathOfFd(fd), qint64(st.st_size)});
    if (g_failSync) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

int recordFolderSync(int fd)
{
    noteSynced({pathOfFd(fd), -1});
    return ::fsync(fd);
}

bool wasSynced(const QString& path, qint64 size)
{
    // Both forms are compared because the kernel gives the path with links resolved, while the
    // test may know it by another one. For a file that has been moved away since, the canonical
    // path is empty and only the path as given can match.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QMutexLocker locker(&g_syncedLock);
    for (const Synced& synced : std::as_const(g_synced)) {
        if ((synced.path == path || synced.path == canonical) && synced.size == size)
            return true;
    }
    return false;
}

} // namespace

void BackupTest::archiveAndUnpackedFilesAreSyncedBeforeTheyCount()
{
    g_synced.clear();
    g_failSync = false;
    // The calls are shared by the whole process, so the earlier ones are put back by a guard,
    // which also runs when a QVERIFY leaves the test early.
    const backup::SyncCalls before = backup::setSyncCalls({&recordFileSync, &recordFolderSync});
    const auto restoreCalls = qScopeGuard([&] { backup::setSyncCalls(before); });

    // The archive is synced whole under its temporary name, before it gets its own.
    QTemporaryDir out;
    const Clock clock(May1Noon);
    const backup::BackupOutcome written = backUp(m_source.path(), out.path(), clock);
    QVERIFY2(written.ok, qPrintable(written.error));
    // Compared with the size at the time of the sync: a sync made before the last bytes were
    // written would have noted a smaller one.
    const qint64 size = QFileInfo(written.path).size();
    bool archiveSynced = false;
    for (const Synced& synced : std::as_const(g_synced)) {
        const QString name = QFileInfo(synced.path).fileName();
        archiveSynced = archiveSynced || (name.startsWith(".Orvanta-backup-") &&
                                          name.endsWith(".part") && synced.size == size);
    }
    QVERIFY(archiveSynced);
    // The folder needs a sync as well, since the new name of the archive is an entry in it.
    QVERIFY(wasSynced(out.path(), -1));

    // A restore syncs every file it unpacked, whole, and the folder they are in, before its
    // journal says they count.
    g_synced.clear();
    QTemporaryDir dir;
    const backup::RestoreOutcome restored = restore(dir.path(), written.path, clock);
    QVERIFY2(restored.ok, qPrintable(restored.message));
    const QString staging = QDir(dir.path()).filePath(backup::StagingFolder);
    const QMap<QString, QByteArray> set = setOf(dir.path());
    QCOMPARE(set.size(), restored.summary.names.size());
    // Looks for the files under their staging paths, though they are in the data directory by now.
    // A file synced only after the move would have been noted under its final path and would fail
    // here.
    for (auto it = set.begin(); it != set.end(); ++it)
        QVERIFY2(wasSynced(QDir(staging).filePath(it.key()), it.value().size()),
                 qPrintable(it.key()));
    QVERIFY(wasSynced(staging, -1));

    // An archive whose sync fails is no backup: nothing is left of it.
    g_failSync = true;
    QTemporaryDir failed;
    const backup::BackupOutcome refused = backUp(m_source.path(), failed.path(), clock);
    QVERIFY(!refused.ok);
    // The system's own text for the error has to reach the message, so that a person can see why
    // the backup failed.
    QVERIFY2(refused.error.contains(QString::fromLocal8Bit(std::strerror(EIO))),
             qPrintable(refused.error));
    QVERIFY(QDir(failed.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void BackupTest::storeLockIsHeldWhileTheWorkRuns()
{
    QTemporaryDir dir;
    RecordStore store(dir.path());
    QVERIFY(fill(store, QStringLiteral("lock"), 1, 0));
    // Tells whether someone holds the store's lock by trying to take it through a descriptor of
    // its own. If that works, closing gives it up again, so the probe leaves no trace. The result
    // is worked out before the close, which could change errno.
    const auto lockTaken = [&] {
        const int fd = ::open(QFile::encodeName(store.pathOf(RecordStore::LockFile)).constData(),
                              O_RDWR | O_CLOEXEC);
        const bool taken = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (fd >= 0)
            ::close(fd);
        return taken;
    };
    bool heldDuring = false;
    QVERIFY(backup::underStoreLock(store, [&] {
        heldDuring = lockTaken();
        return true;
    }));
    QVERIFY(heldDuring);
    // Checks that the lock is given up once the wrapper returns. Without this, a wrapper that
    // never let go would pass the check made during the work.
    QVERIFY(!lockTaken());
    // The work's own answer is the wrapper's.
    QVERIFY(!backup::underStoreLock(store, [] { return false; }));
}

void BackupTest::backupCountsItsPhotosAsAPersonDoes()
{
    // Three photos, each with its thumbnail: "1 of 3" up to "3 of 3", thumbnails not counted.
    QTemporaryDir dir;
    RecordStore store(dir.path());
    QVERIFY(fill(store, QStringLiteral("counted"), 2, 3));
    QTemporaryDir out;
    const Clock clock(May1Noon);
    backup::BackupRequest request;
    request.dataDir = dir.path();
    request.folderBase = out.path();
    request.clock = &clock;
    QList<std::pair<int, int>> counts;
    // Collects each report in order, so that a repeated or left out number shows in the comparison
    // as well as a wrong total.
    request.photoProgress = [&](int done, int total) { counts.append({done, total}); };
    const backup::BackupOutcome written = backup::writeBackup(request);
    QVERIFY2(written.ok, qPrintable(written.error));
    // The first report comes with 0 done, so the total must be known before the first photo is
    // written.
    const QList<std::pair<int, int>> expected{{0, 3}, {1, 3}, {2, 3}, {3, 3}};
    QCOMPARE(counts, expected);
}

void BackupTest::rowTextCheck_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem"); // empty: parses
    QTest::addColumn<int>("rows");
    // The text that stands between rows and after the last one. The check must accept it whole,
    // cut short or missing, as the rows below show.
    const QByteArray sep = "\r\n**************************************************\r\n";
    QTest::newRow("empty") << QByteArray() << "" << 0;
    QTest::newRow("rows with separators")
        << "<row><A==1><B==></row>" + sep + "<row><A==2></row><row><C==x\ny></row>" + sep << ""
        << 3;
    QTest::newRow("multi-line value and less-than")
        << QByteArray("<row><T==a<b\r\nc></row>") << "" << 1;
    // The first 20 bytes of the separator are the line break and 18 asterisks. Such a piece
    // between rows is let through, while other text in the same place is refused.
    QTest::newRow("a part of a separator line, then rows")
        << "<row><A==1></row>" + sep.left(20) + "<row><A==2></row>\r\n"
        << "" << 2;
    QTest::newRow("text before the rows")
        << QByteArray("junk<row><A==1></row>") << "it holds text outside its rows" << 0;
    // The number of rows is checked for refused input too: the first row was complete before the
    // stray text came, so it counts.
    QTest::newRow("text between rows") << "<row><A==1></row>" + sep + "junk <ro"
                                       << "it holds text outside its rows" << 1;
    QTest::newRow("a line break alone is no row") << QByteArray("\n") << "" << 0;
    QTest::newRow("NUL inside a value")
        << QByteArray("<row><A==1\0002></row>", 17) << "it holds NUL bytes" << 0;
    QTest::newRow("NUL bytes outside rows") << QByteArray(4096, '\0') << "it holds NUL bytes" << 0;
    // Matters when the bytes are fed one at a time: each piece is then invalid UTF-8 by itself, so
    // the check has to carry the unfinished character over to the next piece.
    QTest::newRow("four-byte character cut between pieces")
        << QByteArray("<row><A==\xf0\x9f\x98\x80></row>") << "" << 1;
    QTest::newRow("torn last row") << "<row><A==1></row>" + sep + "<row><A==2>"
                                   << "its last row is cut off" << 1;
    QTest::newRow("field without name")
        << QByteArray("<row><==1></row>") << "a field has no name" << 0;
    // A less-than sign may stand in a value, as an earlier row shows, but the whole end mark of a
    // row may not: the field was never closed.
    QTest::newRow("row ends inside a value")
        << QByteArray("<row><A==1</row>></row>") << "a row ends inside a field" << 0;
    QTest::newRow("stray text") << QByteArray("<row>x<A==1></row>")
                                << "a row holds text outside its fields" << 0;
    QTest::newRow("broken end") << QByteArray("<row><A==1></rox>") << "a row's end is broken" << 0;
    QTest::newRow("not UTF-8") << QByteArray("<row><A==\xff\xfe></row>") << "it is not UTF-8 text"
                               << 0;
}

void BackupTest::rowTextCheck()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    QFETCH(int, rows);
    // Fed whole and a byte at a time alike.
    for (const qsizetype piece : {qsizetype(1), qsizetype(1) << 20}) {
        backup::RowTextCheck check;
        // For empty input the loop does not run at all, so finish must accept a check that was
        // never fed.
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            check.feed(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
        QString found;
        // The return value and the text must agree: true goes with an empty problem, false with
        // the reason.
        QCOMPARE(check.finish(&found), problem.isEmpty());
        QCOMPARE(found, problem);
        QCOMPARE(check.rows(), rows);
    }
}

// Starts the tests with a core application and no window system. The include after it brings in
// the code moc generates for BackupTest, needed here because a class with Q_OBJECT is declared in
// a source file.
QTEST_GUILESS_MAIN(BackupTest)
#include "tst_backup.moc"
