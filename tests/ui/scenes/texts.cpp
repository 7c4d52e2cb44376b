// The desktop photo dialog over a folder of pictures with one selected; the task screen with
// a status longer than the bar; a note whose text holds markup; the share screen after Copy.
#include "Scenes.h"
#include "TasksFixture.h"

#include <QDir>
#include <QFile>

namespace orvanta::test {
namespace {

// Covers texts and names that are hard to show, each scene preparing its own input. The photo
// dialog gets a folder written to disk, the status comes from a picture that is none, the
// marked-up note is handed straight to its screen, and the copied text goes through the app's own
// share sheet. Where the app answers later, the steps wait for a visible result before going on.
bool photoDialog(UiHarness& ui)
{
    const QDir folder(ui.documentsDir() + QStringLiteral("/Pictures"));
    // mkpath also creates the missing parents, so this one call makes Pictures and the folder
    // inside it.
    if (!QDir().mkpath(folder.filePath(QStringLiteral("Holidays 2023"))))
        return false;
    for (const char* name :
         {"IMG_20240305_101500.jpg", "IMG_20240306_174233_raised_beds.jpg", "screenshot.png"}) {
        // The file object ends with each round, which closes the file and writes out its 2400 *
        // 1024 = 2,457,600 bytes before the dialog lists the folder.
        QFile file(folder.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(2400 * 1024, 'x')) < 0)
            return false;
    }
    DesktopPhotoPicker* picker = ui.desktopPhotoPicker();
    if (!picker)
        return false;
    picker->browse();
    if (!ui.waitFor([&] { return ui.property("PhotoPickerDialog", "visible").toBool(); }))
        return false;
    ui.find(QStringLiteral("PhotoPickerDialog"))
        ->setProperty("currentFolder", QUrl::fromLocalFile(folder.path()));
    // One folder and three files make four rows. The listing fills in after the folder is set, and
    // the row at index 2 below exists only once this wait has succeeded.
    if (!ui.waitFor([&] { return ui.findAll(QStringLiteral("fileRow")).size() == 4; }))
        return false;
    return ui.tap(qobject_cast<QQuickItem*>(ui.findAll(QStringLiteral("fileRow")).at(2)));
}

void withTasks(UiOptions& options)
{
    options.nowMs = tasks::FixtureNow;
    options.prepare = [](RecordStore& store) { tasks::lay(store, false); };
}

const SceneGroup textScenes{{
    {"photo-dialog", 0, photoDialog, [](UiOptions& options) { options.desktopPhotoPicker = true; }},
    {"task-status", 0,
     [](UiHarness& ui) {
         // A picture that cannot be decoded ends the pick with its status in the title.
         const QString picked = QDir(ui.documentsDir()).filePath(QStringLiteral("broken.jpg"));
         QFile file(picked);
         if (!QDir().mkpath(ui.documentsDir()) || !file.open(QIODevice::WriteOnly) ||
             file.write("not a picture") < 0)
             return false;
         // Closed before the pick, so that the app finds the bytes on disk and not still in this
         // object's buffer.
         file.close();
         // The answer has to be in place before cmd_photo asks the fake picker for it.
         ui.photoPicker().setAnswer(FakePhotoPicker::Answer::LocalFile, picked);
         return tasks::openTask(ui) && ui.tap(QStringLiteral("cmd_addnote")) &&
                ui.type(QStringLiteral("txt_NoteBody"), QStringLiteral("The beds at dusk")) &&
                ui.tap(QStringLiteral("cmd_photo")) && ui.waitFor([&] {
                    // Matches a word of the shown status, so a new wording of that message has to
                    // be followed here.
                    return ui.text(QStringLiteral("lb_status")).contains(QStringLiteral("failed"));
                });
     },
     withTasks},
    {"note-markup", 0,
     [](UiHarness& ui) {
         // All the note's fields travel with the push, and the scene has no prepare step that
         // would store the note. The text mixes tags, a bare ampersand and a line break, which are
         // meant to appear as typed.
         const bool pushed =
             ui.app().pushScreen(QStringLiteral("NoteView"),
                                 {{QStringLiteral("ID"), QStringLiteral("3")},
                                  {QStringLiteral("Note_ID"), QStringLiteral("1700000000002")},
                                  {QStringLiteral("Note_Type"), QStringLiteral("txt")},
                                  {QStringLiteral("Note_Text"),
                                   QStringLiteral("a <b> c & d </row>\n<i>not italic</i>")},
                                  {QStringLiteral("Note_Time"), QStringLiteral("1700000000002")},
                                  {QStringLiteral("Note_Done"), QStringLiteral("0")},
                                  {QStringLiteral("Attachment"), QStringLiteral("0")}});
         ui.settle();
         return pushed;
     }},
    {"share-copied", 0,
     [](UiHarness& ui) {
         return ui.tap(QStringLiteral("cmd_share")) &&
                ui.tap(QStringLiteral("OurApps/cmd_share")) &&
                ui.tap(QStringLiteral("ShareSheet/cmd_copy")) &&
                ui.isShown(QStringLiteral("lb_status"));
     },
     [](UiOptions& options) { options.desktopShareSheet = true; }},
}};

} // namespace
} // namespace orvanta::test
