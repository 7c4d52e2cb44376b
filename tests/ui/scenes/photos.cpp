// The note screen's scenes: with a photo, without one, and the delete question.
#include "../../screens/photos/PhotoFixtures.h"
#include "Scenes.h"

namespace orvanta::test {
namespace {

QVariantMap noteItem(bool photo)
{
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

void withPhoto(UiOptions& options)
{
    options.prepare = [](RecordStore& store) {
        photofixture::save(store.pathOf(QStringLiteral("1700000000001.jpg")),
                           photofixture::encode(photofixture::markedPicture(900, 1200), 80));
    };
}

bool openNote(UiHarness& ui, bool photo)
{
    if (!ui.app().pushScreen(QStringLiteral("NoteView"), noteItem(photo)))
        return false;
    ui.settle();
    return !photo || ui.waitFor([&] { return !ui.property("ThisPhoto", "empty").toBool(); });
}

const SceneGroup photoScenes{{
    {"note-with-photo", 0, [](UiHarness& ui) { return openNote(ui, true); }, withPhoto},
    {"note-without-photo", 0, [](UiHarness& ui) { return openNote(ui, false); }},
    {"note-delete-question", 0,
     [](UiHarness& ui) { return openNote(ui, true) && ui.tap(QStringLiteral("cmd_delete")); },
     withPhoto},
}};

} // namespace
} // namespace orvanta::test
