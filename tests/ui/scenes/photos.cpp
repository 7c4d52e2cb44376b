// The photo scenes: the composer with a picked photo's preview; the note screen with a photo,
// without one, and the delete question.
#include "../../screens/photos/PhotoFixtures.h"
#include "Scenes.h"
#include "TasksFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainterPath>
#include <QTransform>

namespace orvanta::test {
namespace {

// Builds the item map that openNote hands to the NoteView screen. The note's own fields come from
// here and not from a record in the store, so of the note only its photo file has to be laid out
// beforehand.
QVariantMap noteItem(bool photo)
{
    // One value serves as the note's ID, its time and, with a photo, its attachment. withPhoto
    // saves its file under the same digits plus ".jpg", so change both together or openNote waits
    // for a photo that has no file.
    const QString id = QStringLiteral("1700000000001");
    return {{QStringLiteral("ID"), QStringLiteral("2")},
            {QStringLiteral("Note_ID"), id},
            {QStringLiteral("Note_Type"), QStringLiteral("txt")},
            {QStringLiteral("Note_Text"),
             QStringLiteral("Second coat on the north side; buy two more brushes.")},
            {QStringLiteral("Note_Time"), id},
            {QStringLiteral("Note_Done"), QStringLiteral("0")},
            {QStringLiteral("Attachment"), photo ? id : QStringLiteral("0")}};
}

// A garden at dusk, as a camera held upright would take it.
QImage gardenPicture(int w, int h)
{
    // Everything below is placed by fractions of w and h, so the same scene comes out at 900 x
    // 1200 and at 1200 x 1600.
    QImage picture(w, h, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h * 0.6);
    sky.setColorAt(0, QColor("#3b5b8c"));
    sky.setColorAt(1, QColor("#f0b36a"));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#ffe08a"));
    painter.drawEllipse(QPointF(w * 0.7, h * 0.42), w * 0.09, w * 0.09);
    QPainterPath hill;
    hill.moveTo(0, h * 0.62);
    hill.cubicTo(w * 0.3, h * 0.5, w * 0.6, h * 0.7, w, h * 0.58);
    hill.lineTo(w, h);
    hill.lineTo(0, h);
    painter.setBrush(QColor("#5d8a3a"));
    painter.drawPath(hill);
    painter.setBrush(QColor("#7a5230"));
    // Three beds, each 0.3 w further right and 0.04 h lower than the one before: left edges at
    // 0.1, 0.4 and 0.7 of the width, the last one ending at 0.92 of both width and height.
    for (int i = 0; i < 3; ++i)
        painter.drawRect(QRectF(w * (0.1 + 0.3 * i), h * (0.78 + 0.04 * i), w * 0.22, h * 0.06));
    return picture;
}

// The file is written through prepare, which runs before the app starts, so the photo is already
// in the data directory when the note screen looks for it.
void withPhoto(UiOptions& options)
{
    options.prepare = [](RecordStore& store) {
        photofixture::save(store.pathOf(QStringLiteral("1700000000001.jpg")),
                           photofixture::encode(gardenPicture(900, 1200), 80));
    };
}

// Pushes the note screen directly instead of tapping through a list. With a photo it returns true
// only once ThisPhoto is no longer empty, so a screenshot can't catch the picture still loading;
// without one, settling is enough.
bool openNote(UiHarness& ui, bool photo)
{
    if (!ui.app().pushScreen(QStringLiteral("NoteView"), noteItem(photo)))
        return false;
    ui.settle();
    return !photo || ui.waitFor([&] { return !ui.property("ThisPhoto", "empty").toBool(); });
}

// The composer open on the task screen, a photo picked: its preview beside the photo button.
bool composeWithPhoto(UiHarness& ui)
{
    const QString picked = QDir(ui.documentsDir()).filePath(QStringLiteral("garden.jpg"));
    // Stored on its side with orientation 6, as phones store portrait photos.
    const QImage stored = gardenPicture(1200, 1600).transformed(QTransform().rotate(-90));
    // The upright 1200 x 1600 picture was turned a quarter counter-clockwise to 1600 x 1200;
    // orientation 6 asks the reader for a quarter turn clockwise, which sets it upright again. The
    // directory is made first because the save needs it; mkpath also succeeds when it already
    // exists.
    if (!QDir().mkpath(ui.documentsDir()) ||
        !photofixture::save(picked, photofixture::jpeg(stored, 6, 70000, 90)))
        return false;
    // The fake picker must hold its answer before cmd_photo is tapped below.
    ui.photoPicker().setAnswer(FakePhotoPicker::Answer::LocalFile, picked);
    const bool pushed = ui.app().pushScreen(
        QStringLiteral("Tasks"), tasks::storedTaskItem(ui.store(), tasks::GardenTask,
                                                       int(ui.services().stage.stageHeight())));
    ui.settle();
    // A path name: ID_PhotoA is looked up inside the newest shown PopSaveNote, not in the whole
    // window.
    const QString preview = QStringLiteral("PopSaveNote/ID_PhotoA");
    return pushed && ui.tap(QStringLiteral("cmd_addnote")) &&
           ui.type(QStringLiteral("txt_NoteBody"),
                   QStringLiteral("The beds at dusk, before the soil comes.")) &&
           ui.tap(QStringLiteral("cmd_photo")) &&
           ui.waitFor([&] { return !ui.property(preview, "empty").toBool(); }, 60000);
}

// A picked photo cut short: kept, with the word in the title.
bool composeWithDamagedPhoto(UiHarness& ui)
{
    const QString picked = QDir(ui.documentsDir()).filePath(QStringLiteral("cut.jpg"));
    // Half of the encoded bytes keeps the start of the JPEG but loses the rest of its image data,
    // so the file still begins as a photo and breaks off partway.
    const QByteArray whole = photofixture::jpeg(gardenPicture(1200, 1600), {}, {}, 95);
    if (!QDir().mkpath(ui.documentsDir()) ||
        !photofixture::save(picked, whole.left(whole.size() / 2)))
        return false;
    ui.photoPicker().setAnswer(FakePhotoPicker::Answer::LocalFile, picked);
    const bool pushed = ui.app().pushScreen(
        QStringLiteral("Tasks"), tasks::storedTaskItem(ui.store(), tasks::GardenTask,
                                                       int(ui.services().stage.stageHeight())));
    ui.settle();
    const QString preview = QStringLiteral("PopSaveNote/ID_PhotoA");
    // The wait is for a preview that isn't empty: the scene counts on the damaged photo being
    // kept, and times out if it is dropped.
    return pushed && ui.tap(QStringLiteral("cmd_addnote")) && ui.tap(QStringLiteral("cmd_photo")) &&
           ui.waitFor([&] { return !ui.property(preview, "empty").toBool(); }, 60000);
}

// An export refused: a file holds the name of the Orvanta folder.
bool exportRefused(UiHarness& ui)
{
    // A plain file named Orvanta stops a directory of that name from being created beside it. It
    // has to be in place before cmd_export is tapped.
    if (!QDir().mkpath(ui.documentsDir()) ||
        !photofixture::save(QDir(ui.documentsDir()).filePath(QStringLiteral("Orvanta")), "x") ||
        !openNote(ui, true) || !ui.tap(QStringLiteral("cmd_export")))
        return false;
    // In the language the scene is drawn in.
    const QString refused =
        QCoreApplication::translate("orvanta::NoteView", "Not exported: %1").section(u'%', 0, 0);
    // Only the text before the placeholder is compared, "Not exported: " in English, because the
    // reason that follows varies.
    return ui.waitFor(
        [&] { return ui.property("lb_title", "text").toString().startsWith(refused); });
}

const SceneGroup photoScenes{{
    {"note-composer-photo", 0, [](UiHarness& ui) { return composeWithPhoto(ui); },
     [](UiOptions& options) {
         // Fixes the app's clock at the fixture's time, so anything the task screen works out from
         // the current time is the same on each run.
         options.nowMs = tasks::FixtureNow;
         options.prepare = [](RecordStore& store) { tasks::lay(store); };
     }},
    {"note-with-photo", 0, [](UiHarness& ui) { return openNote(ui, true); }, withPhoto},
    {"note-without-photo", 0, [](UiHarness& ui) { return openNote(ui, false); }},
    {"note-composer-damaged-photo", 0, [](UiHarness& ui) { return composeWithDamagedPhoto(ui); },
     [](UiOptions& options) {
         options.nowMs = tasks::FixtureNow;
         options.prepare = [](RecordStore& store) { tasks::lay(store); };
     }},
    {"note-export-refused", 0, [](UiHarness& ui) { return exportRefused(ui); }, withPhoto},
    {"note-delete-question", 0,
     [](UiHarness& ui) { return openNote(ui, true) && ui.tap(QStringLiteral("cmd_delete")); },
     withPhoto},
}};

} // namespace
} // namespace orvanta::test
