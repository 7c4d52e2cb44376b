// A task's notes: the list and its running numbers, the composer with its photo files, the
// note row and its thumbnail rule.

#include "ScreenFixture.h"

#include "Windows/PhotoPipeline.h"
#include "Windows/Tasks.h"
#include "Windows/TasksInnerClass0.h"
#include "Windows/TextParts.h"
#include "data/Dates.h"
#include "data/RowText.h"
#include "platform/testing/FakePhotoPicker.h"

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// One open task screen over its own fixture, with two tasks in the store so that filtering notes
// by task can be told from listing all of them. Members go away in reverse order: first the
// tester, which watches the screen's list, then the screen, then the fixture it was attached to.
struct NoteScreen {
    ScreenFixture f;
    std::unique_ptr<Tasks> screen;
    std::unique_ptr<QAbstractItemModelTester> tester;

    // The files are filled before the screen exists, because initApp already lists the notes: the
    // tests read texts() without loading first. The tester is put on the model before initApp, so
    // that the very first fill is checked as well. In QtTest mode a broken model signal fails the
    // running test.
    explicit NoteScreen(const QList<NoteRecord>& notes = {})
    {
        f.store.appendProject(projectRecord(Project, QStringLiteral("0")));
        f.store.appendTasks({taskRecord(Project, Task), taskRecord(Project, Other)});
        for (const NoteRecord& note : notes)
            f.store.appendNote(note);
        f.app->pushScreen(QStringLiteral("Projects"), {});
        screen = f.attach<Tasks>(QStringLiteral("Tasks"), itemOf(taskRecord(Project, Task)));
        tester = std::make_unique<QAbstractItemModelTester>(
            screen->notes(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        screen->initApp();
    }
    QStringList texts() const
    {
        QStringList list;
        for (const NoteItem& item : screen->notes()->items())
            list << item.Note_Text;
        return list;
    }
    // Writes the note as a person would: open the composer, type, save.
    void writeNote(const QString& text)
    {
        // AddNote has two jobs: with the composer closed it opens it, with the composer open it
        // saves. The text has to be set between the two calls, since opening empties it.
        screen->AddNote();
        screen->setNoteText(text);
        screen->AddNote();
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table, and the slot it is named after then runs once for each row, taking the values with
// QFETCH. Tests that need a screen build their own, so no test leans on files left by an earlier
// one.
class Notes : public QObject {
    Q_OBJECT
private slots:
    void textPartsKeepEveryCharacter_data();
    void textPartsKeepEveryCharacter();
    void listsTheTasksNotesWithRunningNumbers();
    void emptyOrMissingFileListsNothing();
    void freeTextsRoundTrip_data();
    void freeTextsRoundTrip();
    void workingPhotosBecomeTheAttachment_data();
    void workingPhotosBecomeTheAttachment();
    void openingTheComposerClearsEarlierPhotos();
    void photoPickShowsInTitleAndBusyIndicator_data();
    void photoPickShowsInTitleAndBusyIndicator();
    void photosOfAnotherNoteAreNeverOverwritten_data();
    void photosOfAnotherNoteAreNeverOverwritten();
    void failedAppendKeepsThePhotoAndTheText();
    void tapOpensTheNoteScreen();
    void rowShowsNumberTextDateAndThumbnail();
    void resizeBitmap_data();
    void resizeBitmap();
    void rowPicture();
};

void Notes::listsTheTasksNotesWithRunningNumbers()
{
    // Six records, three of them for this task and standing second, fourth and sixth in the file.
    // Their running numbers must be 1, 2 and 3: the count goes over the listed notes, not over the
    // file. The id with a trailing space shows that task ids are compared whole, without trimming.
    NoteScreen s(
        {noteRecord(QStringLiteral("10"), Other, QStringLiteral("x")),
         noteRecord(QStringLiteral("11"), Task, QStringLiteral("first")),
         noteRecord(QStringLiteral("12"), Other, QStringLiteral("y")),
         noteRecord(QStringLiteral("13"), Task, QStringLiteral("second"), QStringLiteral("13")),
         noteRecord(QStringLiteral("14"), QStringLiteral("1700000100000 "),
                    QStringLiteral("not quite the same id")),
         noteRecord(QStringLiteral("15"), Task, QStringLiteral("third"))});
    const QList<NoteItem>& items = s.screen->notes()->items();
    // The list is wrapped in parentheses because the preprocessor would take its commas as
    // separators between macro arguments.
    QCOMPARE(s.texts(), (QStringList{"first", "second", "third"}));
    QCOMPARE(items.at(0).ID, 1);
    QCOMPARE(items.at(2).ID, 3);

    // Rows outside the list give nothing, the one just past the end too.
    QVERIFY(s.screen->notes()->get(3).isEmpty());
    // A row outside the range gives an empty map, so a caller can test isEmpty() instead of
    // checking the range first.
    QVERIFY(s.screen->notes()->get(-1).isEmpty());
    // Rows count from 0 and the ID shown to the user from 1, so row 1 carries ID 2.
    const QVariantMap second = s.screen->notes()->get(1);
    QCOMPARE(second.value("ID").toInt(), 2);
    QCOMPARE(second.value("Note_ID").toString(), QStringLiteral("13"));
    QCOMPARE(second.value("Note_Type").toString(), QStringLiteral("txt"));
    QCOMPARE(second.value("Note_Time").toString(), QStringLiteral("13"));
    QCOMPARE(second.value("Note_Done").toString(), QStringLiteral("0"));
    QCOMPARE(second.value("Attachment").toString(), QStringLiteral("13"));
    // The screen puts its own size into each item, which lets a note row lay itself out from its
    // data alone.
    QCOMPARE(second.value("AppHeight").toInt(), 1280);
    QCOMPARE(second.value("App_width").toDouble(), 720.0);
    // The roles are the item object's keys.
    const QModelIndex index = s.screen->notes()->index(1);
    // Data read through a role and the map from get() must agree. The loop goes over the roles, so
    // a role without a matching key fails here, while a key without a role would go unnoticed.
    const auto roles = s.screen->notes()->roleNames();
    for (auto it = roles.begin(); it != roles.end(); ++it)
        QCOMPARE(index.data(it.key()), second.value(QString::fromLatin1(it.value())));

    // Loading again replaces the list: were the rows added to the old ones, the count would be 6.
    QVERIFY(s.screen->LoadNoteData() > 0);
    QCOMPARE(s.screen->notes()->count(), 3);
}

void Notes::emptyOrMissingFileListsNothing()
{
    // No note was appended, so there is no notes file yet.
    NoteScreen s;
    QCOMPARE(s.screen->LoadNoteData(), 0);
    QCOMPARE(s.screen->notes()->count(), 0);
    // A row cut off before its end marker is no row. It counts as an empty list and not as a read
    // error, hence no message.
    s.f.write(RecordStore::NotesFile, "<row></ro");
    QCOMPARE(s.screen->LoadNoteData(), 0);
    QVERIFY(s.f.messages.isEmpty());
}

void Notes::freeTextsRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("lines") << QStringLiteral("one\r\ntwo\nthree\n");
    // Stored as typed, this text would close its own record early. Here and in the next case the
    // markers must be encoded on writing.
    QTest::newRow("end of row") << QStringLiteral("before</row>after <row>");
    // The text already looks encoded. It comes back unchanged only if decoding makes a single
    // pass: a second one would turn "&amp;gt;" into ">" instead of leaving it as typed.
    QTest::newRow("markers and encoded forms")
        << QStringLiteral("<Attachment==1> a > b &lt; &amp;gt; &");
    // These characters lie outside Latin-1, and the emoji take two UTF-16 units each, so a narrow
    // encoding or a cut inside a pair would show.
    QTest::newRow("emoji and right to left") << QStringLiteral("🚀👍🏽 مشروع");
    // An empty note is saved like others; only its text is empty.
    QTest::newRow("empty") << QString();
}

void Notes::freeTextsRoundTrip()
{
    QFETCH(QString, text);
    // An earlier note is there so that the new one is seen to go behind it and to leave it alone.
    NoteScreen s({noteRecord(QStringLiteral("1"), Task, QStringLiteral("earlier"))});
    s.writeNote(text);
    QVERIFY(!s.screen->composerOpen());
    QCOMPARE(s.texts(), (QStringList{QStringLiteral("earlier"), text}));

    // Read back from the file by a screen built anew.
    NoteScreen fresh;
    // The second screen has a fixture of its own and gets nothing but the bytes of the file. Its
    // initApp ran before these were written, so the list has to be loaded again.
    fresh.f.write(RecordStore::NotesFile, s.f.bytes(RecordStore::NotesFile));
    fresh.screen->LoadNoteData();
    QCOMPARE(fresh.texts().value(1), text);
    const NoteRecord stored = s.f.store.notes().last();
    // The id and the time are both taken from the fixture's clock, which stands at Now.
    QCOMPARE(stored.Note_ID, QString::number(Now));
    QCOMPARE(stored.Note_Time, QString::number(Now));
    QCOMPARE(stored.Task_ID, Task);
    QCOMPARE(stored.Note_Type, QStringLiteral("txt"));
    QCOMPARE(stored.Note_Done, QStringLiteral("0"));
    // "0" stands for a note without a photo.
    QCOMPARE(stored.Attachment, QStringLiteral("0"));
    // Two records, whatever the text held: an unencoded row marker could have made more of them or
    // fewer.
    QCOMPARE(s.f.store.notes().size(), 2);
}

void Notes::workingPhotosBecomeTheAttachment_data()
{
    QTest::addColumn<bool>("photo");
    QTest::addColumn<bool>("thumbnail");
    QTest::addColumn<bool>("attached");

    // Only the complete pair makes an attachment. Half a pair is treated as no photo, so a stored
    // attachment has both its files.
    QTest::newRow("both working files") << true << true << true;
    QTest::newRow("photo without thumbnail") << true << false << false;
    QTest::newRow("thumbnail alone") << false << true << false;
    QTest::newRow("no photo") << false << false << false;
}

void Notes::workingPhotosBecomeTheAttachment()
{
    QFETCH(bool, photo);
    QFETCH(bool, thumbnail);
    QFETCH(bool, attached);
    NoteScreen s;
    // The working files have to be written after this call, because opening the composer deletes
    // those it finds.
    s.screen->AddNote();
    // The pipeline prepares the photo while the composer is open.
    if (photo)
        s.f.write(Tasks::WorkingPhoto, "full");
    if (thumbnail)
        s.f.write(Tasks::WorkingThumbnail, "small");
    s.screen->setNoteText(QStringLiteral("with photo"));
    s.screen->AddNote();

    // value(0) gives a default record if nothing was saved, so the comparisons below fail with
    // readable values instead of reading past the end.
    const NoteRecord note = s.f.store.notes().value(0);
    const QString id = QString::number(Now);
    QCOMPARE(note.Note_ID, id);
    // The attachment is the number that names both files, id.jpg and id_Small.jpg. With no other
    // files around it is the same as the note's id.
    QCOMPARE(note.Attachment, attached ? id : QStringLiteral("0"));
    QCOMPARE(s.f.exists(id + ".jpg"), attached);
    QCOMPARE(s.f.exists(id + "_Small.jpg"), attached);
    if (attached) {
        QCOMPARE(s.f.bytes(id + ".jpg"), QByteArray("full"));
        QCOMPARE(s.f.bytes(id + "_Small.jpg"), QByteArray("small"));
    }
    // Saving clears the working files in each case, by moving a pair to its new names or by
    // removing a lone half. A half left behind could otherwise end up with the next note.
    QVERIFY(!s.f.exists(Tasks::WorkingPhoto));
    QVERIFY(!s.f.exists(Tasks::WorkingThumbnail));
    QCOMPARE(s.screen->notes()->items().value(0).Attachment, note.Attachment);
}

void Notes::openingTheComposerClearsEarlierPhotos()
{
    NoteScreen s;
    s.screen->AddNote();
    // A real pick through the pipeline: working files and the preview.
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString picked = s.f.dir.filePath(QStringLiteral("picked.jpg"));
    QVERIFY(picture.save(picked, "JPEG", 90));
    s.f.picker.setAnswer(FakePhotoPicker::Answer::LocalFile, picked);
    // The spy is made before the pick starts, so that the end of the pick cannot be missed. The
    // long limit costs nothing on a fast machine, as wait() returns once the signal comes.
    QSignalSpy ended(s.screen->pipeline(), &PhotoPipeline::pickEnded);
    s.screen->SelectPhoto();
    QVERIFY(ended.wait(120000));
    QVERIFY(s.screen->pipeline()->hasPreview());
    QCOMPARE(s.screen->titleText(), QStringLiteral("Dig"));
    s.screen->setNoteText(QStringLiteral("draft"));
    s.screen->PopSaveNote_Close();
    QVERIFY(!s.screen->composerOpen());
    // A cancel keeps the files until the next opening.
    QVERIFY(s.f.exists(Tasks::WorkingPhoto));
    QVERIFY(s.f.exists(Tasks::WorkingThumbnail));

    s.screen->AddNote();
    QVERIFY(s.screen->composerOpen());
    QVERIFY(s.screen->noteText().isEmpty());
    QVERIFY(!s.screen->pipeline()->hasPreview());
    QVERIFY(!s.f.exists(Tasks::WorkingPhoto));
    QVERIFY(!s.f.exists(Tasks::WorkingThumbnail));
    // Neither the cancel nor the second opening stored the draft: there is still no notes file at
    // all.
    QVERIFY(!s.f.exists(RecordStore::NotesFile));
}

void Notes::photoPickShowsInTitleAndBusyIndicator_data()
{
    QTest::addColumn<bool>("supported");
    QTest::addColumn<FakePhotoPicker::Answer>("answer");
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("color");
    using A = FakePhotoPicker::Answer;
    // Without a picker the pick ends before it begins, so the answer in this row is never used.
    QTest::newRow("no picker") << false << A::Cancel << false
                               << "Browsing Unsupported. use File Browser"
                               << "#ff6666";
    // A cancelled pick leaves the loading title in place, although the busy indicator stops.
    QTest::newRow("cancel keeps loading") << true << A::Cancel << false << " Loading..."
                                          << "#666666";
    QTest::newRow("stored: the task's name") << true << A::LocalFile << false << "Dig"
                                             << "#444444";
    // The title goes back to the name as last saved, not to the one the screen was opened with.
    QTest::newRow("stored after a rename: the new name")
        << true << A::LocalFile << true << "Dig deeper"
        << "#444444";
    QTest::newRow("not a picture")
        << true << A::DecoderOnly << false << "Image load failed. use file browser"
        << "#ff6666";
}

void Notes::photoPickShowsInTitleAndBusyIndicator()
{
    QFETCH(bool, supported);
    QFETCH(FakePhotoPicker::Answer, answer);
    QFETCH(bool, renamed);
    QFETCH(QString, title);
    QFETCH(QString, color);
    NoteScreen s;
    QCOMPARE(s.screen->pipeline()->appWidth(), 720);
    if (renamed) {
        // 0 opens the rename dialog and 1 saves it, so the new name has to be set in between.
        s.screen->PopEditTaskSave(0);
        s.screen->setEditName(QStringLiteral("Dig deeper"));
        s.screen->PopEditTaskSave(1);
    }
    // A real photo, or for the decoder-only delivery bytes that are no picture.
    const QString picked = s.f.dir.filePath(QStringLiteral("picked.jpg"));
    if (answer == FakePhotoPicker::Answer::DecoderOnly) {
        QFile file(picked);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("no picture") > 0);
    } else {
        QImage picture(80, 60, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(picked, "JPEG", 90));
    }
    s.f.picker.setSupported(supported);
    // The picker holds its answer back until answer() is called. Otherwise the loading state could
    // be over before the test looks at it.
    s.f.picker.setAnswersAtOnce(false);
    s.f.picker.setAnswer(answer, picked);
    s.screen->AddNote();
    QSignalSpy busy(s.screen.get(), &Tasks::busyChanged);
    QSignalSpy ended(s.screen->pipeline(), &PhotoPipeline::pickEnded);
    s.screen->SelectPhoto();
    if (supported) {
        // The pick under way shows in the action bar.
        QVERIFY(s.screen->busy());
        QCOMPARE(s.screen->titleText(), QStringLiteral(" Loading..."));
        s.f.picker.answer();
        // The pick may already have ended inside answer(). A plain wait() would then look for a
        // second signal and run into its limit, so the count is checked first.
        QVERIFY(ended.size() == 1 || ended.wait(120000));
    }
    QCOMPARE(s.screen->titleText(), title);
    QCOMPARE(s.screen->titleColor(), color);
    QVERIFY(!s.screen->busy());
    // One change to busy and one back. An unsupported pick never turns busy on, so it gives no
    // signal.
    QCOMPARE(busy.size(), supported ? 2 : 0);
}

void Notes::photosOfAnotherNoteAreNeverOverwritten_data()
{
    // Which of the files named by this moment are already there.
    QTest::addColumn<bool>("photo");
    QTest::addColumn<bool>("thumbnail");
    // Either file alone is enough to make a number taken. The cases with one file would fail if
    // only the photo or only the thumbnail were looked for.
    QTest::newRow("both") << true << true;
    QTest::newRow("a lone thumbnail") << false << true;
    QTest::newRow("a lone photo") << true << false;
}

void Notes::photosOfAnotherNoteAreNeverOverwritten()
{
    QFETCH(bool, photo);
    QFETCH(bool, thumbnail);
    const QString id = QString::number(Now);
    // The clock stands at Now, so the new note would by itself choose the file names that the
    // other note's photos carry.
    NoteScreen s({noteRecord(id, Other, QStringLiteral("same moment"), id)});
    if (photo)
        s.f.write(id + ".jpg", "other");
    if (thumbnail)
        s.f.write(id + "_Small.jpg", "other small");
    s.screen->AddNote();
    s.f.write(Tasks::WorkingPhoto, "full");
    s.f.write(Tasks::WorkingThumbnail, "small");
    s.screen->AddNote();

    // With Now taken the search goes up by one, and Now + 1 is free. Both files take the new
    // number, so that the pair stays together.
    const QString next = QString::number(Now + 1);
    QCOMPARE(s.f.store.notes().last().Attachment, next);
    // A file that is not there reads as empty bytes. These two lines therefore also show that the
    // free half of the taken number was not filled.
    QCOMPARE(s.f.bytes(id + ".jpg"), photo ? QByteArray("other") : QByteArray());
    QCOMPARE(s.f.bytes(id + "_Small.jpg"), thumbnail ? QByteArray("other small") : QByteArray());
    QCOMPARE(s.f.bytes(next + ".jpg"), QByteArray("full"));
    QCOMPARE(s.f.bytes(next + "_Small.jpg"), QByteArray("small"));
}

void Notes::failedAppendKeepsThePhotoAndTheText()
{
    NoteScreen s;
    s.screen->AddNote();
    s.f.write(Tasks::WorkingPhoto, "full");
    s.f.write(Tasks::WorkingThumbnail, "small");
    // The notes file fails only now, with the composer open and the photo ready, so the error
    // comes up in the save itself.
    s.f.makeUnreadable(RecordStore::NotesFile);
    s.screen->setNoteText(QStringLiteral("keep me"));
    s.screen->AddNote();

    // Only the start is compared, which leaves room for details of the failure after it.
    QVERIFY(s.f.lastMessage().startsWith(Tasks::noteFailedMessage()));
    // The composer stays open with its text, and the working photos are back under their names, so
    // the same save can be tried again.
    QVERIFY(s.screen->composerOpen());
    QCOMPARE(s.screen->noteText(), QStringLiteral("keep me"));
    // No photo is left named by nothing: the move was undone.
    QCOMPARE(s.f.bytes(Tasks::WorkingPhoto), QByteArray("full"));
    QCOMPARE(s.f.bytes(Tasks::WorkingThumbnail), QByteArray("small"));
    QVERIFY(!s.f.exists(QString::number(Now) + ".jpg"));
    QVERIFY(!s.f.exists(QString::number(Now) + "_Small.jpg"));
}

void Notes::tapOpensTheNoteScreen()
{
    NoteScreen s({noteRecord(QStringLiteral("11"), Task, QStringLiteral("first")),
                  noteRecord(QStringLiteral("12"), Task, QStringLiteral("second"))});
    QSignalSpy shown(s.f.app.get(), &Orvanta::screenRequested);
    // Taps on rows that do not exist, past the end and before the start, are ignored and ask for
    // no screen.
    s.screen->MainListDisplay(5);
    s.screen->MainListDisplay(-1);
    QCOMPARE(shown.size(), 0);
    s.screen->MainListDisplay(1);
    QCOMPARE(s.f.app->stackKinds().last(), QStringLiteral("NoteView"));
    // The note screen receives the same map that get() gives for the row.
    QCOMPARE(s.f.app->activeData(), s.screen->notes()->get(1));
}

void Notes::rowShowsNumberTextDateAndThumbnail()
{
    ScreenFixture f;
    TasksInnerClass0 row;
    f.hand(row);
    // A row starts out busy; the first data object decides whether there is a thumbnail to wait
    // for.
    QVERIFY(row.busy());
    // The values follow the order of NoteItem's fields. Several neighbours are strings, so two
    // swapped fields would still compile.
    QVariantMap note = NoteItem{3,
                                QStringLiteral("1709629200000"),
                                QStringLiteral("txt"),
                                QStringLiteral("Soil\non Friday"),
                                QStringLiteral("1709629200000"),
                                QStringLiteral("0"),
                                QStringLiteral("1709629200000"),
                                1280,
                                720}
                           .toMap();
    // The thumbnail file is missing: no picture and no busy indicator.
    row.setDataObject(note);
    QCOMPARE(row.idText(), QStringLiteral("#3"));
    QCOMPARE(row.titleText(), QStringLiteral("Soil\non Friday"));
    // 1709629200000 ms is 5 March 2024, 09:00 UTC. That is the same date in every time zone from
    // UTC-9 to UTC+14, so the check does not depend on where it runs.
    QCOMPARE(row.dateText(), dates::longDate(QDate(2024, 3, 5)));
    QCOMPARE(row.paddingSize(), 12);
    QCOMPARE(row.appWidth(), 720);
    QVERIFY(row.photoFile().isEmpty());
    QVERIFY(!row.busy());
    QVERIFY(!row.photoShown());

    // Once taken out, the busy indicator does not come back in that row; the thumbnail is
    // decoded off the UI thread and shown at its size.
    QImage thumbnail(160, 120, QImage::Format_RGB32);
    thumbnail.fill(Qt::darkGreen);
    QVERIFY(thumbnail.save(f.path(QStringLiteral("1709629200000_Small.jpg")), "JPEG", 80));
    // The same attachment is given again, now that its file exists. The new ID makes the object
    // differ from the one the row holds.
    note.insert(QStringLiteral("ID"), 4);
    row.setDataObject(note);
    QCOMPARE(row.photoFile(), QStringLiteral("1709629200000_Small.jpg"));
    QVERIFY(!row.busy());
    // Making the spy after setDataObject is early enough, because the decoded picture is delivered
    // through the event loop, which runs only inside wait().
    QSignalSpy decoded(&row, &TasksInnerClass0::photoChanged);
    QVERIFY(decoded.wait(120000));
    QVERIFY(row.photoShown());
    QCOMPARE(row.picture().size(), QSize(160, 120));

    // A thumbnail file that does not decode: the busy indicator goes, no picture comes.
    f.write(QStringLiteral("1709629300000_Small.jpg"), "jpeg");
    note.insert(QStringLiteral("Attachment"), QStringLiteral("1709629300000"));
    // This needs a new row: the first one has lost its busy indicator for good and could not show
    // it going away.
    TasksInnerClass0 fresh;
    f.hand(fresh);
    fresh.setDataObject(note);
    QVERIFY(fresh.busy());
    QSignalSpy failed(&fresh, &TasksInnerClass0::photoChanged);
    // photoChanged is sent for a failed decode as well, so a waiting view learns that no picture
    // will come.
    QVERIFY(failed.wait(120000));
    QVERIFY(!fresh.busy());
    QVERIFY(!fresh.photoShown());
    QVERIFY(fresh.picture().isNull());

    // A thumbnail that is a pipe with no writer: read as a data file, refused at once.
    QCOMPARE(::mkfifo(QFile::encodeName(f.path(QStringLiteral("1709629400000_Small.jpg"))), 0600),
             0);
    note.insert(QStringLiteral("Attachment"), QStringLiteral("1709629400000"));
    TasksInnerClass0 piped;
    f.hand(piped);
    QSignalSpy pipeEnded(&piped, &TasksInnerClass0::photoChanged);
    piped.setDataObject(note);
    // Opening a pipe for reading normally blocks until someone writes to it. A row that did so
    // would never send the signal, and the wait would run out.
    QVERIFY(pipeEnded.wait(120000));
    QVERIFY(!piped.busy());
    QVERIFY(!piped.photoShown());

    // An attachment that is not all digits names no file.
    note.insert(QStringLiteral("Attachment"), QStringLiteral("../1709629200000"));
    // The digits are those of the good thumbnail above, so the prefix alone is the reason for the
    // refusal.
    fresh.setDataObject(note);
    QVERIFY(fresh.photoFile().isEmpty());
    QVERIFY(!fresh.photoShown());
}

void Notes::resizeBitmap_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("box");
    QTest::addColumn<QSize>("result");

    // The longer side takes the box and the other follows in proportion, cut to whole pixels: 3000
    // * 270 / 4000 is 202.5 and becomes 202.
    QTest::newRow("wide, scaled down") << QSize(4000, 3000) << 270 << QSize(270, 202);
    QTest::newRow("tall, scaled down") << QSize(3000, 4000) << 270 << QSize(202, 270);
    QTest::newRow("square uses the height") << QSize(500, 500) << 100 << QSize(100, 100);
    QTest::newRow("small, scaled up") << QSize(100, 50) << 200 << QSize(200, 100);
    // 2 * 100 / 1000 is 0.2, which would be cut to 0 and leave no image, so a side is never less
    // than 1.
    QTest::newRow("thin keeps a pixel") << QSize(1000, 2) << 100 << QSize(100, 1);
}

void Notes::resizeBitmap()
{
    QFETCH(QSize, picture);
    QFETCH(int, box);
    QFETCH(QSize, result);
    QImage source(picture, QImage::Format_RGB32);
    source.fill(Qt::red);
    const QImage scaled = TasksInnerClass0::resizeBitmap(source, box, box);
    QCOMPARE(scaled.size(), result);
    // The colour shows that the picture was really drawn into the new size and that the result is
    // not just an empty image.
    QCOMPARE(QColor(scaled.pixel(0, 0)), QColor(Qt::red));
}

void Notes::rowPicture()
{
    QTemporaryDir dir;
    // Writes a plain picture of the given size and returns its path, so each case below can have a
    // file of its own.
    const auto save = [&dir](const char* name, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = dir.filePath(QString::fromLatin1(name));
        image.save(path, "JPEG", 80);
        return path;
    };
    // A row wider than the picture does not enlarge it. In the next case 90 / 180 halves both
    // sides, giving 90 by 60.
    QCOMPARE(TasksInnerClass0::rowPicture(save("a.jpg", {180, 120}), 720).size(), QSize(180, 120));
    // Narrower than the row now: scaled to fit.
    QCOMPARE(TasksInnerClass0::rowPicture(save("b.jpg", {180, 120}), 90).size(), QSize(90, 60));
    // A side of 9 pixels is too small to show, whether it is the width or the height.
    QVERIFY(TasksInnerClass0::rowPicture(save("c.jpg", {9, 40}), 720).isNull());
    QVERIFY(TasksInnerClass0::rowPicture(save("d.jpg", {40, 9}), 720).isNull());
    QVERIFY(TasksInnerClass0::rowPicture(dir.filePath("missing.jpg"), 720).isNull());
    // A link in a thumbnail's place is not followed, even to a good picture.
    const QString link = dir.filePath("link.jpg");
    QVERIFY(QFile::link(save("e.jpg", {180, 120}), link));
    QVERIFY(TasksInnerClass0::rowPicture(link, 720).isNull());
    // A good picture padded past 16 MB (sparse, so nothing is written) is refused by its size.
    const QString oversized = save("f.jpg", {180, 120});
    // Growing the file adds zeros behind the picture, which the decoder does not need to read. At
    // 16777217 bytes the size alone refuses it; at exactly 16777216 it is still accepted and
    // decodes as before.
    QVERIFY(QFile::resize(oversized, 16 * 1024 * 1024 + 1));
    QVERIFY(TasksInnerClass0::rowPicture(oversized, 720).isNull());
    QVERIFY(QFile::resize(oversized, 16 * 1024 * 1024));
    QCOMPARE(TasksInnerClass0::rowPicture(oversized, 720).size(), QSize(180, 120));
    const QString broken = dir.filePath("broken.jpg");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    QVERIFY(TasksInnerClass0::rowPicture(broken, 720).isNull());
    QCOMPARE(TasksInnerClass0::rowPicture(broken, 720).format(), QImage::Format_Invalid);
}

void Notes::textPartsKeepEveryCharacter_data()
{
    const qsizetype max = TextParts::MaxPartLength;
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");
    // Empty text still makes one empty part, so the list has a row even then.
    QTest::newRow("empty") << QString() << QStringList{QString()};
    // A line break ends a part and is not kept in it, and "\r\n" counts as one break. The break at
    // the very end gives a last empty part.
    QTest::newRow("lines") << QStringLiteral("one\r\ntwo\n\nthree\n")
                           << QStringList{"one", "two", "", "three", ""};
    // A word with no space to cut at is cut at the limit: the parts are max, max and 5 long.
    const QString word(max * 2 + 5, QLatin1Char('w'));
    QTest::newRow("one long word")
        << word << QStringList{word.first(max), word.sliced(max, max), word.sliced(2 * max)};
    // Cut after the last space within the length: no word is split.
    const QString words = QString(max - 3, QLatin1Char('a')) + QStringLiteral(" bcdef ghi");
    // The first space ends at max - 2 and the next one lies past the limit. A cut at max would
    // fall inside "bcdef", after "bc", so the part ends two characters short.
    QTest::newRow("words") << words
                           << QStringList{QString(max - 3, QLatin1Char('a')) + u' ',
                                          QStringLiteral("bcdef ghi")};
}

void Notes::textPartsKeepEveryCharacter()
{
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    TextParts model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setText(text);
    // The whole text comes back with its line breaks, although the parts leave them out.
    QCOMPARE(model.text(), text);
    QCOMPARE(model.rowCount(), parts.size());
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString part = model.data(model.index(row), TextParts::PartRole).toString();
        QCOMPARE(part, parts.at(row));
        QVERIFY(part.size() <= TextParts::MaxPartLength);
    }
    // The parts are served under their own role; the display role gives nothing.
    QCOMPARE(model.data(model.index(0), Qt::DisplayRole), QVariant());
}

// The application object made here also provides the event loop that the waits above depend on.
QTEST_MAIN(Notes)
#include "tst_notes.moc"
