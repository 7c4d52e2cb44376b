// The note screen without a window: the title and layout, decoding the photo, deleting the
// note and exporting its photo.

#include "ExportBytes.h"
#include "KilledWriter.h"
#include "PhotoFixtures.h"

#include "RecordItems.h"
#include "ScreenTestApp.h"

#include "Windows/NoteView.h"
#include "nativeExtensions/RefreshGallery/RefreshGallery.h"

#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace orvanta;
using namespace photofixture;

namespace {

const QString TaskId = QStringLiteral("1690000000000");

// Left at its default, the attachment "0" makes a note without a photo: in the opening table that
// value gives a view share of 0 and the plain title.
NoteRecord note(const QString& id, const QString& task, const QString& text,
                const QString& attachment = QStringLiteral("0"))
{
    return test::textNote(id, task, text, attachment);
}

// The application on a fixed clock with a documents folder and the gallery component; the note
// screen is pushed over an unbuilt home.
struct Fixture : test::ScreenTestApp {
    // The constructor hands out the address of this member and the destructor takes it back, so a
    // component must not stay installed once its fixture is gone. Its list of calls is what the
    // export tests read.
    FakeGalleryComponent gallery;

    // The fixed time makes export names predictable: 1700000000000 is 18bcfe56800 in hexadecimal,
    // the number in IMG_18bcfe56800.jpg. Tests that need a later time move the clock themselves.
    Fixture()
        : ScreenTestApp(
              {.now = 1700000000000, .dpi = 160, .resolution = {405, 720}, .start = false})
    {
        nativecomponents::install(RefreshGallery::ExtensionId, &gallery);
    }
    // This body runs before the members and the base are destroyed. Waiting for the pool first
    // means no decode or export is still running when the gallery component, the store and the
    // folders go away.
    ~Fixture()
    {
        QThreadPool::globalInstance()->waitForDone();
        nativecomponents::uninstall(RefreshGallery::ExtensionId, &gallery);
    }

    // Only names the folder and does not create it. The first export has to make it, and
    // exportRefused() puts a file or a link under this very name.
    QString exportFolder() const { return documentsDir() + QStringLiteral("/Orvanta"); }

    // Notes of the task with running numbers, as the task screen hands them over.
    QVariantMap item(const NoteRecord& record, int running) const
    {
        // "ID" is the running number a person sees, not the note's own Note_ID: 3 here becomes the
        // title "Note #3", and 2 becomes "note #2" in the delete question.
        QVariantMap map = test::fieldsOf(record);
        map.insert(QStringLiteral("ID"), QString::number(running));
        return map;
    }

    // Writes the two files a photo note owns, the photo and its small picture at a tenth of each
    // side: 300 x 400 gives 30 x 40. The division is whole, so a side below 10 would leave a small
    // picture of no size.
    void photoFiles(const QString& base, QSize size)
    {
        save(store.pathOf(base + QStringLiteral(".jpg")),
             encode(markedPicture(size.width(), size.height()), 80));
        save(store.pathOf(base + QStringLiteral("_Small.jpg")),
             encode(markedPicture(size.width() / 10, size.height() / 10), 80));
    }

    // The note screen pushed with the item and built.
    std::unique_ptr<NoteView> open(const QVariantMap& data)
    {
        // The order matters: addHandler() hands the attached screen its note and initApp() then
        // builds it. deletionRefusedWithoutTheNotesId() leaves out addHandler() to get a screen
        // that never received its note. Afterwards the stack holds two screens, home and this one.
        auto view = attach<NoteView>(QStringLiteral("NoteView"), data);
        view->addHandler();
        view->initApp();
        return view;
    }
};

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds. Tests
// that open the screen build a Fixture of their own in the body, so no row sees the files, clock
// or messages of another.
class NoteViewTest : public QObject {
    Q_OBJECT
private slots:
    void opening_data();
    void opening();
    void progressText_data();
    void progressText();
    void backReleasesPhotoAndLeaves();
    void deletion_data();
    void deletion();
    void deletionLeavesUnreadableFileAlone();
    void deletionRefusedWithoutTheNotesId_data();
    void deletionRefusedWithoutTheNotesId();
    void exportWritesNewFilesAndTellsTheGallery();
    void exportNeverFollowsOrReplaces_data();
    void exportNeverFollowsOrReplaces();
    void exportRefused_data();
    void exportRefused();
    void failedExportLeavesNothing();
    void killedExportLeavesOnlyWholeFiles();
    void exportFileName();
};

// The share of the view follows the attachment's name and not whether its file can be read: digits
// give 80 even when the file is gone, a pipe or a link. In the "17x" row the files do exist, so it
// is the name alone that keeps the photo away.
void NoteViewTest::opening_data()
{
    QTest::addColumn<QString>("attachment");
    QTest::addColumn<bool>("files");
    QTest::addColumn<int>("viewPercent");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("photo");
    // What stands in the photo file's place instead of the photo: "pipe" or "link".
    QTest::addColumn<QString>("special");
    QTest::newRow("with photo") << "1700000000001" << true << 80 << "Note #3" << true << "";
    QTest::newRow("without photo") << "0" << false << 0 << "Note #3" << false << "";
    // A missing file ends in 101, while something other than a plain file under the name ends in
    // 103, as the pipe and link rows expect. The title keeps the two cases apart.
    QTest::newRow("photo file gone")
        << "1700000000001" << false << 80 << " Error: File not found 101" << false << "";
    // Only decimal digits name files.
    QTest::newRow("attachment not a file name") << "17x" << true << 0 << "Note #3" << false << "";
    // Read as a data file: a pipe is refused at once, without waiting for a writer.
    QTest::newRow("photo file a pipe")
        << "1700000000001" << false << 80 << " Error: File not found 103" << false << "pipe";
    // A link is never followed, even to a good photo.
    QTest::newRow("photo file a link")
        << "1700000000001" << false << 80 << " Error: File not found 103" << false << "link";
}

void NoteViewTest::opening()
{
    QFETCH(QString, attachment);
    QFETCH(bool, files);
    QFETCH(int, viewPercent);
    QFETCH(QString, title);
    QFETCH(bool, photo);
    QFETCH(QString, special);
    Fixture f;
    if (files)
        f.photoFiles(attachment, {300, 400});
    // The pipe or the link is put at exactly the path where the screen looks for the photo, and
    // before the screen opens.
    const QString photoPath = f.store.pathOf(attachment + ".jpg");
    if (special == u"pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(photoPath).constData(), 0600), 0);
    if (special == u"link") {
        // The link leads to a real, readable photo under another id. The refusal can therefore
        // only come from the link itself and not from a bad picture behind it.
        f.photoFiles(QStringLiteral("1700000000002"), {300, 400});
        QVERIFY(QFile::link(f.store.pathOf(QStringLiteral("1700000000002.jpg")), photoPath));
    }
    const NoteRecord record = note(QStringLiteral("1700000000001"), TaskId,
                                   QStringLiteral("Buy paint\nand brushes"), attachment);
    auto view = f.open(f.item(record, 3));
    // The spies can be attached after open() has built the screen because the decode reports back
    // through the event loop, which next runs inside wait().
    QSignalSpy ended(view.get(), &NoteView::decodeEnded);
    QSignalSpy titleChanges(view.get(), &NoteView::titleChanged);
    // A decode is awaited only where one can start, with an 80 percent view and real files. In the
    // other rows the title, error or not, must already stand when open() returns.
    if (viewPercent > 0 && files)
        QVERIFY(ended.wait(120000));
    QCOMPARE(view->noteText(), QStringLiteral("Buy paint\nand brushes"));
    QCOMPARE(view->viewPercent(), viewPercent);
    // The two shares fill the screen together: 80 for the photo leaves 20 for the text, and 0
    // leaves the text all 100.
    QCOMPARE(view->textPercent(), 100 - viewPercent);
    QCOMPARE(view->titleText(), title);
    QCOMPARE(view->hasPhoto(), photo);
    QVERIFY(!view->busy());
    QCOMPARE(view->spinnerMaxSize(), 116);
    QCOMPARE(view->paddingSize(), 12);
    if (photo) {
        QCOMPARE(view->photo().size(), QSize(300, 400));
        // The title showed the decoder's progress before the number came back.
        QVERIFY(titleChanges.size() >= 2);
    }
}

// Percentages are rounded to the nearest whole number and a half goes up. The expected texts begin
// with a blank, which is part of the text.
void NoteViewTest::progressText_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing yet") << qint64(0) << qint64(4096) << " Uncompressing progress: 0%";
    QTest::newRow("a third") << qint64(1) << qint64(3) << " Uncompressing progress: 33%";
    // 1 of 200 is 0.5 percent, exactly the half, and shows as 1%.
    QTest::newRow("a half rounds up") << qint64(1) << qint64(200) << " Uncompressing progress: 1%";
    // 4 of 1000 is 0.4 percent and still shows as 0%, so the value is not simply rounded up.
    QTest::newRow("just below a half")
        << qint64(4) << qint64(1000) << " Uncompressing progress: 0%";
    QTest::newRow("all") << qint64(5000000) << qint64(5000000) << " Uncompressing progress: 100%";
}

void NoteViewTest::progressText()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(QString, text);
    // The text is made by a static method from the two counts alone, so neither a screen nor a
    // fixture is needed.
    QCOMPARE(NoteView::progressText(done, total), text);
}

void NoteViewTest::backReleasesPhotoAndLeaves()
{
    Fixture f;
    f.photoFiles(QStringLiteral("1700000000001"), {200, 100});
    auto view = f.open(f.item(note(QStringLiteral("1700000000001"), TaskId, QStringLiteral("a"),
                                   QStringLiteral("1700000000001")),
                              1));
    QSignalSpy ended(view.get(), &NoteView::decodeEnded);
    // Back is pressed only once the photo has been decoded. Pressed earlier, there might be no
    // photo to release and the check after it would prove little.
    QVERIFY(ended.wait(120000));
    QCOMPARE(f.app->depth(), 2);
    // Leaving takes the screen off the stack, from depth 2 to 1, but the test still holds the
    // object and can ask it whether the photo was let go.
    view->BackBtn();
    QVERIFY(!view->hasPhoto());
    QCOMPARE(f.app->depth(), 1);
}

// The second row empties the notes file: with no other notes the file must remain with a size of 0
// and not be removed.
void NoteViewTest::deletion_data()
{
    QTest::addColumn<int>("others");
    QTest::newRow("one note among others") << 4;
    QTest::newRow("the only note") << 0;
}

void NoteViewTest::deletion()
{
    QFETCH(int, others);
    Fixture f;
    QList<NoteRecord> kept;
    // Notes of this task and of another, interleaved, with photos.
    for (int i = 0; i < others; ++i) {
        // The ids run from 1700000000100. Odd steps belong to TaskId and even ones to task "99",
        // so with four notes the first and third are the other task's. Each id also names the
        // note's photo.
        const QString id = QString::number(1700000000100LL + i);
        kept.append(
            note(id, i % 2 ? TaskId : QStringLiteral("99"), QStringLiteral("n%1").arg(i), id));
        f.photoFiles(id, {40, 40});
    }
    // The id is lower than those of the other notes, yet the row goes into the middle of the list,
    // at index 2 of 4. Neither the order of ids nor the place in the file gives the note away; it
    // has to be found by its id.
    const NoteRecord doomed = note(QStringLiteral("1700000000050"), TaskId, QStringLiteral("gone"),
                                   QStringLiteral("1700000000050"));
    f.photoFiles(doomed.Note_ID, {40, 40});
    QList<NoteRecord> all = kept;
    all.insert(all.size() / 2, doomed);
    for (const NoteRecord& n : all)
        QVERIFY(f.store.appendNote(n));

    auto view = f.open(f.item(doomed, 2));
    QSignalSpy ended(view.get(), &NoteView::decodeEnded);
    QVERIFY(ended.wait(120000));
    // Deleting takes two calls: 0 opens the panel with the question, 1 carries it out. Notes of
    // both tasks must be unchanged between the two.
    view->deletenotes(0);
    QVERIFY(view->deletePanelOpen());
    QCOMPARE(view->deleteQuestion(), QStringLiteral("Are you sure you want to delete note #2"));
    QCOMPARE(f.store.notes(), all); // asking changes nothing

    view->deletenotes(1);
    QCOMPARE(f.store.notes(), kept);
    QFile file(f.store.pathOf(RecordStore::NotesFile));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Counts complete row endings, each a closing tag and a separator line with their CR LF. Four
    // notes left must give four, so the rewrite may neither drop the last separator nor leave one
    // behind for the deleted row.
    if (others == 0)
        QCOMPARE(file.size(), 0);
    else
        QCOMPARE(file.readAll().count("</row>\r\n**************************************************"
                                      "\r\n"),
                 others);
    QVERIFY(!QFile::exists(f.store.pathOf(doomed.Note_ID + QStringLiteral(".jpg"))));
    QVERIFY(!QFile::exists(f.store.pathOf(doomed.Note_ID + QStringLiteral("_Small.jpg"))));
    // The other notes keep their pictures, including those that belong to the same task as the
    // deleted note.
    for (const NoteRecord& n : std::as_const(kept))
        QVERIFY(QFile::exists(f.store.pathOf(n.Note_ID + QStringLiteral("_Small.jpg"))));
    QVERIFY(!view->deletePanelOpen());
    QCOMPARE(f.app->depth(), 1);
}

// When the notes cannot be read, confirming changes nothing: the panel stays open, the screen
// stays on the stack, and what holds the file's name is left as it was.
void NoteViewTest::deletionLeavesUnreadableFileAlone()
{
    for (const bool unreadable : {false, true}) {
        Fixture f;
        // Missing: nothing to delete. Unreadable (a directory holds the name): the reason shows.
        if (unreadable)
            QVERIFY(QDir(f.store.dataDir()).mkdir(RecordStore::NotesFile));
        // This note has no photo, so there is no decode to wait for. It was not appended to the
        // store either, so the notes file does not exist unless the directory takes its name.
        auto view = f.open(f.item(note(QStringLiteral("5"), TaskId, QStringLiteral("x")), 1));
        view->deletenotes(0);
        view->deletenotes(1);
        QVERIFY(view->deletePanelOpen());
        QCOMPARE(f.app->depth(), 2);
        QCOMPARE(QFileInfo(f.store.pathOf(RecordStore::NotesFile)).isDir(), unreadable);
        // The reason is shown only for the unreadable file; with a missing one the last message
        // must not begin with these words.
        QCOMPARE(f.lastMessage().startsWith(QStringLiteral("Could not read notedata.dat")),
                 unreadable);
        // A delete that finds no notes file must not create an empty one.
        if (!unreadable)
            QVERIFY(!QFile::exists(f.store.pathOf(RecordStore::NotesFile)));
    }
}

void NoteViewTest::deletionRefusedWithoutTheNotesId_data()
{
    QTest::addColumn<bool>("handed");
    QTest::addColumn<QString>("noteId");
    // The id is valid here and the item is even passed along, so the refusal rests only on the
    // screen not having taken its note over.
    QTest::newRow("never handed its note") << false << "1700000000050";
    QTest::newRow("an empty id") << true << "";
    QTest::newRow("an id not of digits") << true << "17x";
    // The blank at the end must not be trimmed away: without it the id would match a stored note,
    // which would then be deleted.
    QTest::newRow("digits and a blank") << true << "1700000000050 ";
}

void NoteViewTest::deletionRefusedWithoutTheNotesId()
{
    QFETCH(bool, handed);
    QFETCH(QString, noteId);
    Fixture f;
    const QList<NoteRecord> all{note(QStringLiteral("1700000000050"), TaskId, QStringLiteral("a")),
                                note(QStringLiteral("1700000000051"), TaskId, QStringLiteral("b"))};
    for (const NoteRecord& n : all)
        QVERIFY(f.store.appendNote(n));
    const QString notesPath = f.store.pathOf(RecordStore::NotesFile);
    // Equal rows alone would not reveal a rewrite. A file replaced by renaming gets another inode,
    // and one rewritten in place a new modification time, so both are remembered here and compared
    // at the end.
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(notesPath).constData(), &before), 0);

    const QVariantMap item = f.item(note(noteId, TaskId, QStringLiteral("a")), 1);
    auto view = handed ? f.open(item) : f.attach<NoteView>(QStringLiteral("NoteView"), item);
    if (!handed)
        view->initApp();
    // The confirming call comes first, without the question before it: the id is checked at the
    // delete itself and not only when the panel opens.
    view->deletenotes(1);
    QCOMPARE(f.lastMessage(), QStringLiteral("This note cannot be deleted: it has no valid id"));
    QCOMPARE(f.app->depth(), 2);
    // Nor is the question asked.
    view->deletenotes(0);
    QVERIFY(!view->deletePanelOpen());
    QCOMPARE(f.store.notes(), all);
    // Not even rewritten with the same rows.
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(notesPath).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

void NoteViewTest::exportWritesNewFilesAndTellsTheGallery()
{
    Fixture f;
    f.photoFiles(QStringLiteral("1700000000001"), {300, 200});
    auto view = f.open(f.item(note(QStringLiteral("1700000000001"), TaskId, QStringLiteral("a"),
                                   QStringLiteral("1700000000001")),
                              1));
    QSignalSpy ended(view.get(), &NoteView::decodeEnded);
    QVERIFY(ended.wait(120000));
    // The folder does not exist yet, which makes the first export responsible for creating it.
    QVERIFY(!QFileInfo::exists(f.exportFolder()));

    QSignalSpy exported(view.get(), &NoteView::exportEnded);
    view->SaveCameraRoll();
    QVERIFY(exported.wait(120000));
    // The name is the fixture's time in hexadecimal, and exportEnded hands over the full path that
    // was written.
    const QString first = f.exportFolder() + QStringLiteral("/IMG_18bcfe56800.jpg");
    QCOMPARE(exported.last().at(0).toString(), first);
    QCOMPARE(QImageReader(first).size(), QSize(300, 200));
    QFile written(first);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // A JPEG carries its quantisation tables with it, so comparing them with the tables for
    // quality 80 shows how it was compressed without looking at a pixel.
    QCOMPARE(quantisationTables(written.readAll()), quantisationTablesAt(80));
    QCOMPARE(f.gallery.calls.size(), 1);
    QCOMPARE(f.gallery.calls[0].functionName, QStringLiteral("refreshGallery"));
    // The arguments are compared as a whole list, so their number and order count as well as the
    // path, which goes out in native separators.
    QCOMPARE(f.gallery.calls[0].arguments,
             QStringList({QDir::toNativeSeparators(first), QStringLiteral("false"), QString(),
                          QString(), QStringLiteral("ok")}));
    QCOMPARE(view->titleText(), QStringLiteral("exported successfully to Orvanta Folder."));
    QCOMPARE(view->titleColor(), QStringLiteral("#449944"));

    // One millisecond moves the name from ...800 to ...801. Without the step the second export
    // would meet its own first file and take a name ending in _1 instead.
    f.clock.advance(1);
    view->SaveCameraRoll();
    QVERIFY(exported.wait(120000));
    QVERIFY(QFile::exists(first));
    QVERIFY(QFile::exists(f.exportFolder() + QStringLiteral("/IMG_18bcfe56801.jpg")));
    QCOMPARE(f.gallery.calls.size(), 2);
}

void NoteViewTest::exportNeverFollowsOrReplaces_data()
{
    // What already holds the name of the next export in the folder: a name relative to the
    // test's temporary directory, linked to (or a plain file when empty).
    QTest::addColumn<QString>("linkTo");
    QTest::newRow("a link to the notes file") << "data/notedata.dat";
    // Neither "far" nor "away" exists. An export that followed this link, or made folders for it,
    // would leave "far" beside the documents folder.
    QTest::newRow("a dangling link into folders that do not exist") << "far/away/photo.jpg";
    QTest::newRow("a file") << QString();
}

void NoteViewTest::exportNeverFollowsOrReplaces()
{
    QFETCH(QString, linkTo);
    Fixture f;
    const NoteRecord record = note(QStringLiteral("1700000000001"), TaskId, QStringLiteral("a"),
                                   QStringLiteral("1700000000001"));
    QVERIFY(f.store.appendNote(record));
    QFile notes(f.store.pathOf(RecordStore::NotesFile));
    QVERIFY(notes.open(QIODevice::ReadOnly));
    // Keeps the notes as they were: an export that wrote through the link would put JPEG bytes
    // into this file.
    const QByteArray notesBefore = notes.readAll();
    // Closed so that the same object can be opened again after the export and read from the start.
    notes.close();
    f.photoFiles(record.Note_ID, {300, 200});
    QVERIFY(QDir().mkpath(f.exportFolder()));
    const QString taken = f.exportFolder() + QStringLiteral("/IMG_18bcfe56800.jpg");
    // The link's target, spelt from the store's own folder so it points where it says.
    const QString target = linkTo.startsWith(QStringLiteral("data/"))
                               ? f.store.pathOf(linkTo.mid(5))
                               : QDir(f.documentsDir()).filePath(QStringLiteral("../") + linkTo);
    if (linkTo.isEmpty())
        QVERIFY(save(taken, "not ours"));
    else
        QVERIFY(QFile::link(target, taken));

    auto view = f.open(f.item(record, 1));
    QSignalSpy ended(view.get(), &NoteView::decodeEnded);
    QVERIFY(ended.wait(120000));
    QSignalSpy exported(view.get(), &NoteView::exportEnded);
    view->SaveCameraRoll();
    QVERIFY(exported.wait(120000));

    // The clock has not moved, so the plain name is still the first choice. Finding it taken, the
    // export goes on to the same number with _1.
    const QString next = f.exportFolder() + QStringLiteral("/IMG_18bcfe56800_1.jpg");
    QCOMPARE(exported.last().at(0).toString(), next);
    QCOMPARE(QImageReader(next).size(), QSize(300, 200));
    QCOMPARE(view->titleText(), QStringLiteral("exported successfully to Orvanta Folder."));
    // What held the name is as it was, and nothing else came into the folder.
    if (linkTo.isEmpty()) {
        QFile file(taken);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not ours"));
    } else {
        QCOMPARE(QFileInfo(taken).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    }
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QCOMPARE(notes.readAll(), notesBefore);
    QVERIFY(!QFileInfo::exists(QDir(f.documentsDir()).filePath(QStringLiteral("../far"))));
    // Hidden entries are listed so that a left-over working file would show. System entries are
    // needed for the dangling link, which Qt otherwise leaves out of the list.
    QCOMPARE(QDir(f.exportFolder())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList(
                 {QStringLiteral("IMG_18bcfe56800.jpg"), QStringLiteral("IMG_18bcfe56800_1.jpg")}));
}

void NoteViewTest::exportRefused_data()
{
    // What holds the folder's name in the documents folder.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("hasPhoto");
    QTest::newRow("a file") << "file" << true;
    QTest::newRow("a link to another folder") << "link" << true;
    QTest::newRow("a dangling link") << "dangling" << true;
    // The folder is blocked here too, but without a photo the export must not get far enough to
    // notice, so the title stays "Note #4".
    QTest::newRow("no photo: nothing happens") << "file" << false;
}

void NoteViewTest::exportRefused()
{
    QFETCH(QString, folder);
    QFETCH(bool, hasPhoto);
    Fixture f;
    const QString elsewhere = QDir(f.documentsDir()).filePath(QStringLiteral("../elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    // Only the link's own target differs between the last two cases: an existing empty folder, or
    // "gone" inside it. Following the dangling link would create "gone", which the final check for
    // an empty folder would find.
    if (folder == QStringLiteral("file"))
        QVERIFY(save(f.exportFolder(), "not a folder"));
    else if (folder == QStringLiteral("link"))
        QVERIFY(QFile::link(elsewhere, f.exportFolder()));
    else
        QVERIFY(QFile::link(elsewhere + QStringLiteral("/gone"), f.exportFolder()));
    const QString attachment = hasPhoto ? QStringLiteral("1700000000001") : QStringLiteral("0");
    if (hasPhoto)
        f.photoFiles(attachment, {30, 20});
    auto view = f.open(
        f.item(note(QStringLiteral("1700000000001"), TaskId, QStringLiteral("a"), attachment), 4));
    QSignalSpy ended(view.get(), &NoteView::decodeEnded);
    if (hasPhoto)
        QVERIFY(ended.wait(120000));
    QSignalSpy exported(view.get(), &NoteView::exportEnded);
    view->SaveCameraRoll();
    if (hasPhoto) {
        QVERIFY(exported.wait(120000));
        // A refused export still ends with the signal, carrying an empty path, so whoever waits
        // for the end is not left waiting.
        QCOMPARE(exported.last().at(0).toString(), QString());
        // Says why, in the colour of a failed write.
        QCOMPARE(view->titleText(),
                 QStringLiteral("Not exported: Orvanta in Documents is a link or no folder"));
        QCOMPARE(view->titleColor(), QStringLiteral("#994444"));
    } else {
        QVERIFY(!view->exporting());
        // No encoding was started: none can end.
        QThreadPool::globalInstance()->waitForDone();
        // Work on the pool reports through the event loop. Only after the pool is idle and the
        // waiting events are delivered does an empty spy prove that nothing was started.
        QCoreApplication::processEvents();
        QVERIFY(exported.isEmpty());
        QCOMPARE(view->titleText(), QStringLiteral("Note #4"));
    }
    QVERIFY(f.gallery.calls.isEmpty());
    // The reason appears in the title only; no message is shown besides it.
    QVERIFY(f.messages.isEmpty());
    // Nothing reached the folder behind the link.
    QVERIFY(QDir(elsewhere).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                    QDir::NoDotAndDotDot));
}

void NoteViewTest::failedExportLeavesNothing()
{
    const QByteArray bytes = encode(markedPicture(600, 400), 95);
    QTemporaryDir documents;
    // The file system takes no file larger than a kilobyte: the write fails part way.
    ::signal(SIGXFSZ, SIG_IGN);
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with
    // EFBIG, the error expected below. The limit counts for the whole process, so the old one is
    // kept here.
    rlimit old{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard one stays, so the process may raise the limit again
    // without special rights.
    small.rlim_cur = 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const NoteView::ExportResult failed =
        NoteView::writeExportFile(documents.path(), 1700000000000, bytes);
    // Put back before the result is looked at: a failing check leaves the method at once, and
    // later tests would then run under the small limit.
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &old), 0);
    QVERIFY(failed.path.isEmpty());
    QCOMPARE(failed.error, QString::fromLocal8Bit(std::strerror(EFBIG)));
    // The folder may stay, but it must be empty, with no partial photo and no hidden working file.
    QVERIFY(QDir(documents.filePath(QStringLiteral("Orvanta")))
                .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

    // The same time gives the plain name without _1, so the failed attempt has not used the name
    // up.
    const NoteView::ExportResult written =
        NoteView::writeExportFile(documents.path(), 1700000000000, bytes);
    QCOMPARE(written.path, documents.filePath(QStringLiteral("Orvanta/IMG_18bcfe56800.jpg")));
    QFile file(written.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void NoteViewTest::killedExportLeavesOnlyWholeFiles()
{
    QTemporaryDir documents;
    // The yardstick for the end: whatever the killed writers left under a final name must equal
    // these bytes exactly.
    const QByteArray bytes = exportbytes::photo();
    qint64 finished = 0;
    // From at once to several writes in, a few milliseconds apart; on a machine where no
    // export finished within one round of kills, the next round's kills come later, so that
    // the kills land both inside writes and after whole ones however fast the machine is.
    unsigned long apartUs = 6000;
    for (int run = 0; run < 16 || finished == 0; ++run) {
        if (run > 0 && run % 16 == 0)
            apartUs = qMin<unsigned long>(apartUs * 2, 500000);
        // Each run starts a thousand numbers after the last, so run 3 begins at 3001. Within a
        // round the delay grows by one step a run: run 5 is killed after 5 x 6000 us, 30 ms, and
        // run 17, in a second round, after 1 x 12000 us.
        test::KilledRun killed;
        test::runAndKill(QStringLiteral(EXPORT_WRITER), documents.path(), run * 1000 + 1,
                         (unsigned long)(run % 16) * apartUs, &killed);
        // A failed check inside runAndKill() returns only from that function, so the loop has to
        // ask for the failure and stop by itself.
        if (QTest::currentTestFailed())
            return;
        // done is the last number finished: 2003 in run 2 means three exports, and 2000 means
        // none.
        finished += killed.done - run * 1000;
    }
    // Every file there is a whole export, and nothing else is there.
    const QDir folder(documents.filePath(QStringLiteral("Orvanta")));
    const QStringList names =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // There may be more files than were reported, because a kill can fall after a file is whole
    // and before it is counted. Fewer would mean that a finished export was lost.
    QVERIFY(names.size() >= finished);
    for (const QString& name : names) {
        QVERIFY2(name.startsWith(QStringLiteral("IMG_")) && name.endsWith(QStringLiteral(".jpg")),
                 qPrintable(name));
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.readAll() == bytes, qPrintable(name));
    }
}

void NoteViewTest::exportFileName()
{
    // Without a second argument there is no suffix; a number given there is added after an
    // underscore, which is how a taken name is avoided.
    QCOMPARE(NoteView::exportFileName(1700000000000), QStringLiteral("IMG_18bcfe56800.jpg"));
    QCOMPARE(NoteView::exportFileName(1700000000000, 2), QStringLiteral("IMG_18bcfe56800_2.jpg"));
}

QTEST_GUILESS_MAIN(NoteViewTest)
#include "tst_note_view.moc"
