// The note screen through the real QML: the photo shows, exports and goes with its note.

#include "../screens/photos/PhotoFixtures.h"
#include "ReaderChecks.h"
#include "TasksFixture.h"
#include "UiHarness.h"

#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// One text serves as the note's id, its time and its attachment, and as the stem of its files:
// 1700000000001.jpg and 1700000000001_Small.jpg. It lies one millisecond after the clock that
// withNote() sets.
const QString NoteId = QStringLiteral("1700000000001");

// The item handed to NoteView, matching the second note that withNote() stores. An attachment of
// "0" stands for no photo; the "2" under ID is what the title shows as "Note #2".
QVariantMap noteItem(const QString& attachment)
{
    return {{QStringLiteral("ID"), QStringLiteral("2")},
            {QStringLiteral("Note_ID"), NoteId},
            {QStringLiteral("Note_Type"), QStringLiteral("txt")},
            {QStringLiteral("Note_Text"), QStringLiteral("Fence needs a second coat")},
            {QStringLiteral("Note_Time"), NoteId},
            {QStringLiteral("Note_Done"), QStringLiteral("0")},
            {QStringLiteral("Attachment"), attachment}};
}

UiOptions withNote(bool photo)
{
    UiOptions options;
    options.screen = {720, 1280};
    options.dpi = 320;
    options.nowMs = 1700000000000;
    // Captures by value because the harness runs this after withNote() has returned, when a
    // reference to the parameter would dangle.
    options.prepare = [photo](RecordStore& store) {
        // A second note without a photo, there to survive the deletion: it shows that only the
        // chosen note goes.
        store.appendNote({QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("txt"),
                          QStringLiteral("other"), QStringLiteral("1"), QStringLiteral("0"),
                          QStringLiteral("0")});
        store.appendNote({NoteId, QStringLiteral("7"), QStringLiteral("txt"),
                          QStringLiteral("Fence needs a second coat"), NoteId, QStringLiteral("0"),
                          photo ? NoteId : QStringLiteral("0")});
        if (photo) {
            // The photo and its thumbnail are two files sharing the note's id; deleting the note
            // has to remove both, so both must exist beforehand.
            photofixture::save(store.pathOf(NoteId + QStringLiteral(".jpg")),
                               photofixture::encode(photofixture::markedPicture(600, 800), 80));
            photofixture::save(store.pathOf(NoteId + QStringLiteral("_Small.jpg")),
                               photofixture::encode(photofixture::markedPicture(60, 80), 80));
        }
    };
    return options;
}

} // namespace

// Every test runs its own harness over a freshly prepared store, so none depends on another's
// order. Two open NoteView directly with noteItem(), with and without a photo; one goes the whole
// way from the composer through the task list to export and deletion; the last looks at the busy
// indicators before decoding can finish. Pictures and exports arrive asynchronously, so the tests
// wait for a visible result before reading sizes or texts that depend on it.
class UiPhotosTest : public QObject {
    Q_OBJECT
private slots:
    void photoShowsExportsAndGoesWithItsNote();
    void noteWithoutPhotoIsAllText();
    void photoFromComposerToExportAndDeletion();
    void readerFindsPicturesUnderWay();
};

void UiPhotosTest::photoShowsExportsAndGoesWithItsNote()
{
    UiHarness ui(withNote(true));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(ui.app().pushScreen(QStringLiteral("NoteView"), noteItem(NoteId)));
    ui.settle();
    // The photo is decoded in the background; the busy indicator and the heights below mean
    // nothing until it has arrived.
    QVERIFY(ui.waitFor([&] { return !ui.property("ThisPhoto", "empty").toBool(); }));
    QCOMPARE(ui.text("lb_title"), QStringLiteral("Note #2"));
    QCOMPARE(ui.text("ID_TEXT"), QStringLiteral("Fence needs a second coat"));
    QVERIFY(!ui.isShown("myBusyIndicator"));
    const double viewHeight = ui.item("ID_View")->height();
    const double textHeight = ui.item("ID_TEXT")->height();
    // The photo's area is four times as high as the text's, with less than 2 pixels left for
    // rounding: a text 200 high allows a view between 798 and 802.
    QVERIFY(qAbs(viewHeight - 4 * textHeight) < 2);

    QVERIFY(ui.tap("cmd_export"));
    // The name is the clock's time in hexadecimal: 18bcfe56800 is 1700000000000, the nowMs of
    // withNote(). The note's own id would end in 801.
    const QString exported = ui.documentsDir() + QStringLiteral("/Orvanta/IMG_18bcfe56800.jpg");
    QVERIFY(ui.waitFor([&] { return QFileInfo::exists(exported); }));
    // The gallery is told separately from the writing of the file, so it gets a wait of its own
    // before calls[0] is read.
    QVERIFY(ui.waitFor([&] { return !ui.gallery().calls.isEmpty(); }));
    QCOMPARE(ui.gallery().calls.size(), 1);
    QCOMPARE(ui.gallery().calls[0].arguments,
             QStringList({QDir::toNativeSeparators(exported), QStringLiteral("false"), QString(),
                          QString(), QStringLiteral("ok")}));
    QCOMPARE(ui.text("lb_title"), QStringLiteral("exported successfully to Orvanta Folder."));

    // Checked before the tap as well, so that the prompt seen afterwards is known to come from it.
    QVERIFY(!ui.isShown("PopNotesToolBar"));
    QVERIFY(ui.tap("cmd_delete"));
    QVERIFY(ui.isShown("PopNotesToolBar"));
    QCOMPARE(ui.text("lb_delete_note"), QStringLiteral("Are you sure you want to delete note #2"));
    QVERIFY(ui.tap("cmd_cancel"));
    QVERIFY(!ui.isShown("PopNotesToolBar"));
    // Cancelling must leave both notes stored; without this the count of 1 further down could not
    // be put down to the confirm button.
    QCOMPARE(ui.store().notes().size(), 2);

    QVERIFY(ui.tap("cmd_delete"));
    QVERIFY(ui.tap("cmd_confirm"));
    QCOMPARE(ui.store().notes().size(), 1);
    QCOMPARE(ui.store().notes().constFirst().Note_ID, QStringLiteral("1"));
    QVERIFY(!ui.fileExists(NoteId + QStringLiteral(".jpg")));
    QVERIFY(!ui.fileExists(NoteId + QStringLiteral("_Small.jpg")));
    // The exported copy belongs to the user and outlives the note, unlike the two files in the
    // store.
    QVERIFY(QFileInfo::exists(exported));
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join('\n')));
}

void UiPhotosTest::noteWithoutPhotoIsAllText()
{
    UiHarness ui(withNote(false));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(ui.app().pushScreen(QStringLiteral("NoteView"), noteItem(QStringLiteral("0"))));
    ui.settle();
    QCOMPARE(ui.text("lb_title"), QStringLiteral("Note #2"));
    QVERIFY(!ui.isShown("ID_View"));
    QVERIFY(ui.item("ID_TEXT")->height() > 0);
    QVERIFY(!ui.isShown("myBusyIndicator"));
    // A refused tap is the expected outcome: without a photo there is nothing to export.
    QVERIFY(!ui.tap("cmd_export"));
    // The controls a person touches can be spoken, and say where they are.
    for (const char* name : {"cmd_back", "cmd_delete", "cmd_export"}) {
        // Yields null for an item without accessibility support, so it is checked before the role
        // and name are read.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(ui.item(name));
        QVERIFY2(spoken, name);
        QCOMPARE(spoken->role(), QAccessible::Button);
        QVERIFY2(!spoken->text(QAccessible::Name).isEmpty(), name);
        QVERIFY2(spoken->rect().isValid(), name);
    }
    QVERIFY(ui.tap("cmd_back"));
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
}

void UiPhotosTest::photoFromComposerToExportAndDeletion()
{
    using namespace tasks;
    QTemporaryDir pictures;
    const QString picked = pictures.filePath(QStringLiteral("IMG_0001.jpg"));
    // A camera photo lying on its side: 800 x 600 stored, to be turned a quarter clockwise.
    QVERIFY(photofixture::save(
        picked, photofixture::jpeg(photofixture::markedPicture(800, 600), 6, 70000)));
    UiOptions options;
    options.screen = {720, 1280};
    options.dpi = 320;
    options.nowMs = FixtureNow;
    options.prepare = [](RecordStore& store) { lay(store, false); };
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // Has to be set before cmd_photo is tapped, as the fake picker answers that request with this
    // file.
    ui.photoPicker().setAnswer(FakePhotoPicker::Answer::LocalFile, picked);
    QVERIFY(
        ui.app().pushScreen(QStringLiteral("Tasks"), storedTaskItem(ui.store(), GardenTask, 1280)));
    ui.settle();

    // Compose: text, photo, save.
    QVERIFY(ui.tap(QStringLiteral("cmd_addnote")));
    QVERIFY(ui.type(QStringLiteral("txt_NoteBody"), QStringLiteral("Fence primed")));
    QVERIFY(ui.tap(QStringLiteral("cmd_photo")));
    const QString preview = QStringLiteral("PopSaveNote/ID_PhotoA");
    // Taking the photo over means reading, turning and scaling a full picture, so this wait is
    // given a far longer limit than the plain ones.
    QVERIFY(ui.waitFor([&] { return !ui.property(preview, "empty").toBool(); }, 60000));
    QVERIFY(ui.isShown(preview));
    // Upright 600 x 800; a quarter of the 720 stage is the longer side.
    QCOMPARE(ui.property(preview, "implicitWidth").toInt(), 135);
    QCOMPARE(ui.property(preview, "implicitHeight").toInt(), 180);
    QCOMPARE(ui.text(QStringLiteral("lb_title")), QStringLiteral("Build the raised beds"));
    QVERIFY(!ui.isShown(QStringLiteral("actionBar/busyIndicator")));
    // Moves the clock so that the id taken at saving differs from the fixture's start time; the
    // expected id is FixtureNow + 1000.
    ui.clock().advance(1000);
    const QString id = QString::number(FixtureNow + 1000);
    QVERIFY(ui.tap(QStringLiteral("cmd_noteSave")));
    QVERIFY(!ui.isShown(QStringLiteral("PopSaveNote")));
    // A copy, taken from the end of the list because a new note is appended.
    const NoteRecord saved = ui.store().notes().last();
    QCOMPARE(saved.Note_ID, id);
    QCOMPARE(saved.Note_Text, QStringLiteral("Fence primed"));
    QCOMPARE(saved.Attachment, id);
    QVERIFY(ui.fileExists(id + QStringLiteral(".jpg")));
    QVERIFY(ui.fileExists(id + QStringLiteral("_Small.jpg")));
    // The composer's working files must be gone once the photo has been stored under the note's
    // id.
    QVERIFY(!ui.fileExists(QStringLiteral("photo.jpg")));
    QVERIFY(!ui.fileExists(QStringLiteral("photo_Small.jpg")));

    // The new row, #4, shows the thumbnail.
    QVERIFY(thumbnailsDecoded(ui));
    const QList<QObject*> rows = ui.findAll(QStringLiteral("TasksInnerClass0"));
    QCOMPARE(rows.size(), 4);
    // The search starts at the row because the composer's preview carries the same object name,
    // ID_PhotoA.
    auto* newRow = qobject_cast<QQuickItem*>(rows.last());
    QQuickItem* thumbnail = newRow->findChild<QQuickItem*>(QStringLiteral("ID_PhotoA"));
    QVERIFY(thumbnail && thumbnail->isVisible());
    QCOMPARE(thumbnail->property("implicitWidth").toInt(), 135);
    QVERIFY(thumbnail->width() > 0 && thumbnail->height() > 0);

    // Open the note: the photo shows upright at full size.
    QVERIFY(ui.tap(newRow));
    ui.settle();
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("NoteView"));
    QVERIFY(ui.waitFor([&] { return !ui.property("ThisPhoto", "empty").toBool(); }, 60000));
    // The file holds 800 x 600; the swapped sides show that the stored orientation was applied.
    QCOMPARE(ui.property("ThisPhoto", "implicitWidth").toInt(), 600);
    QCOMPARE(ui.property("ThisPhoto", "implicitHeight").toInt(), 800);
    QCOMPARE(ui.text("lb_title"), QStringLiteral("Note #4"));

    // Export it: a new JPEG in Orvanta, the gallery told.
    QVERIFY(ui.tap("cmd_export"));
    // Base 16 of the clock's time, which has stood still since the note was saved, so it equals
    // the note's id in hexadecimal.
    const QString exported = ui.documentsDir() + QStringLiteral("/Orvanta/IMG_") +
                             QString::number(FixtureNow + 1000, 16) + QStringLiteral(".jpg");
    QVERIFY(ui.waitFor([&] { return !ui.gallery().calls.isEmpty(); }, 60000));
    QCOMPARE(ui.gallery().calls.size(), 1);
    QCOMPARE(ui.gallery().calls[0].functionName, QStringLiteral("refreshGallery"));
    QCOMPARE(ui.gallery().calls[0].arguments,
             QStringList({QDir::toNativeSeparators(exported), QStringLiteral("false"), QString(),
                          QString(), QStringLiteral("ok")}));
    const QImage copy(exported);
    QCOMPARE(copy.size(), QSize(600, 800));
    // A quarter turn clockwise takes (x, y) of the 800 x 600 picture to (599 - y, x), so (75, 75)
    // lands at (524, 75). The marker is therefore sought near the top right and plain ground at
    // the top left. A turn the other way would have the right size too, but would fail here.
    QVERIFY(photofixture::isMarker(copy.pixel(600 - 75, 75)));
    QVERIFY(photofixture::isGround(copy.pixel(75, 75)));

    // Delete it: the notes file rewritten without it, its photo files gone.
    QVERIFY(ui.tap("cmd_delete"));
    QVERIFY(ui.tap("cmd_confirm"));
    ui.settle();
    // Four notes stay in the store while the screen lists three rows: the store also holds one
    // that this task does not show.
    QCOMPARE(ui.store().notes().size(), 4);
    for (const NoteRecord& note : ui.store().notes())
        QVERIFY(note.Note_ID != id);
    QVERIFY(!ui.fileExists(id + QStringLiteral(".jpg")));
    QVERIFY(!ui.fileExists(id + QStringLiteral("_Small.jpg")));
    QVERIFY(QFileInfo::exists(exported));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Tasks"));
    QCOMPARE(ui.findAll(QStringLiteral("TasksInnerClass0")).size(), 3);
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join('\n')));
}

// While a note's photo and a note row's thumbnail are decoded, a screen reader finds their busy
// indicators where they are drawn. Each is read before the decoder's answer can arrive (no
// events run in between: the decoding stays under way).
void UiPhotosTest::readerFindsPicturesUnderWay()
{
    UiHarness ui(withNote(true));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // The task screen's rows: the photo note's thumbnail.
    QVERIFY(ui.app().pushScreen(QStringLiteral("Tasks"),
                                {{QStringLiteral("Task_ID"), QStringLiteral("7")},
                                 {QStringLiteral("Task_Name"), QStringLiteral("Paint the fence")},
                                 {QStringLiteral("AppHeight"), int(ui.window()->height())}}));
    // Laid out and drawn as the next frame does, still before any event.
    ui.window()->grabWindow();
    QList<QQuickItem*> running;
    // The window can hold several indicators of this name, the action bar's among them; a running
    // one directly under HG_Icon is a row's.
    for (QObject* found : ui.findAll(QStringLiteral("busyIndicator"))) {
        auto* indicator = qobject_cast<QQuickItem*>(found);
        if (indicator && indicator->property("running").toBool() &&
            indicator->parentItem()->objectName() == QLatin1String("HG_Icon"))
            running << indicator;
    }
    // Only one of the two notes has a photo, so exactly one thumbnail is under way. This also
    // guards the first() calls below.
    QCOMPARE(running.size(), 1);
    // The helper answers with an empty text when all is well and otherwise with what is wrong. It
    // must run before the next waitFor, which lets events through and the decoding end.
    QString wrong = busyAsToldToAReader(ui, running.first(), QStringLiteral("Loading"));
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("the row's: ") + wrong));
    QVERIFY(ui.waitFor([&] { return !running.first()->property("running").toBool(); }));

    // The note screen: the photo itself, its indicator in the action bar.
    QVERIFY(ui.app().pushScreen(QStringLiteral("NoteView"), noteItem(NoteId)));
    // Draws the new screen without ui.settle(), which would give the decoder's answer a chance to
    // arrive and the indicator to stop.
    ui.window()->grabWindow();
    QQuickItem* indicator = ui.item(QStringLiteral("myBusyIndicator"));
    QVERIFY(indicator && indicator->property("running").toBool());
    wrong = busyAsToldToAReader(ui, indicator, QStringLiteral("Loading"));
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("the note screen's: ") + wrong));
    QVERIFY(ui.waitFor([&] { return !ui.property("ThisPhoto", "empty").toBool(); }));
    // Once the photo shows, the indicator must also be reported as invisible, or a reader would go
    // on announcing "Loading".
    QVERIFY(QAccessible::queryAccessibleInterface(indicator)->state().invisible);
}

QTEST_MAIN(UiPhotosTest)
#include "tst_ui_photos.moc"
