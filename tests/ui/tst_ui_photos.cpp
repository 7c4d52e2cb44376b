// The note screen through the real QML: the photo shows, exports and goes with its note.

#include "../screens/photos/PhotoFixtures.h"
#include "UiHarness.h"

#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QQuickItem>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

namespace {

const QString NoteId = QStringLiteral("1700000000001");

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
    options.prepare = [photo](RecordStore& store) {
        store.appendNote({QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("txt"),
                          QStringLiteral("other"), QStringLiteral("1"), QStringLiteral("0"),
                          QStringLiteral("0")});
        store.appendNote({NoteId, QStringLiteral("7"), QStringLiteral("txt"),
                          QStringLiteral("Fence needs a second coat"), NoteId, QStringLiteral("0"),
                          photo ? NoteId : QStringLiteral("0")});
        if (photo) {
            photofixture::save(store.pathOf(NoteId + QStringLiteral(".jpg")),
                               photofixture::encode(photofixture::markedPicture(600, 800), 80));
            photofixture::save(store.pathOf(NoteId + QStringLiteral("_Small.jpg")),
                               photofixture::encode(photofixture::markedPicture(60, 80), 80));
        }
    };
    return options;
}

} // namespace

class UiPhotosTest : public QObject {
    Q_OBJECT
private slots:
    void photoShowsExportsAndGoesWithItsNote();
    void noteWithoutPhotoIsAllText();
};

void UiPhotosTest::photoShowsExportsAndGoesWithItsNote()
{
    UiHarness ui(withNote(true));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(ui.app().pushScreen(QStringLiteral("NoteView"), noteItem(NoteId)));
    ui.settle();
    QVERIFY(ui.waitFor([&] { return !ui.property("ThisPhoto", "empty").toBool(); }));
    QCOMPARE(ui.text("lb_title"), QStringLiteral("Note #2"));
    QCOMPARE(ui.text("lb_Note"), QStringLiteral("Fence needs a second coat"));
    QVERIFY(!ui.isShown("myBusyIndicator"));
    const double viewHeight = ui.item("ID_View")->height();
    const double textHeight = ui.item("ID_TEXT")->height();
    QVERIFY(qAbs(viewHeight - 4 * textHeight) < 2);

    QVERIFY(ui.tap("cmd_export"));
    const QString exported = ui.documentsDir() + QStringLiteral("/Orvanta/IMG_18bcfe56800.jpg");
    QVERIFY(ui.waitFor([&] { return QFileInfo::exists(exported); }));
    QVERIFY(ui.waitFor([&] { return !ui.gallery().calls.isEmpty(); }));
    QCOMPARE(ui.gallery().calls.size(), 1);
    QCOMPARE(ui.gallery().calls[0].arguments,
             QStringList({QDir::toNativeSeparators(exported), QStringLiteral("false"), QString(),
                          QString(), QStringLiteral("ok")}));
    QCOMPARE(ui.text("lb_title"), QStringLiteral("exported successfully to Orvanta Folder."));

    QVERIFY(!ui.isShown("PopNotesToolBar"));
    QVERIFY(ui.tap("cmd_delete"));
    QVERIFY(ui.isShown("PopNotesToolBar"));
    QCOMPARE(ui.text("lb_delete_note"), QStringLiteral("Are you sure you want to delete note #2"));
    QVERIFY(ui.tap("cmd_cancel"));
    QVERIFY(!ui.isShown("PopNotesToolBar"));
    QCOMPARE(ui.store().notes().size(), 2);

    QVERIFY(ui.tap("cmd_delete"));
    QVERIFY(ui.tap("cmd_confirm"));
    QCOMPARE(ui.store().notes().size(), 1);
    QCOMPARE(ui.store().notes().constFirst().Note_ID, QStringLiteral("1"));
    QVERIFY(!ui.fileExists(NoteId + QStringLiteral(".jpg")));
    QVERIFY(!ui.fileExists(NoteId + QStringLiteral("_Small.jpg")));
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
    QVERIFY(!ui.tap("cmd_export"));
    // The controls a person touches can be spoken, and say where they are.
    for (const char* name : {"cmd_back", "cmd_delete", "cmd_export"}) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(ui.item(name));
        QVERIFY2(spoken, name);
        QCOMPARE(spoken->role(), QAccessible::Button);
        QVERIFY2(!spoken->text(QAccessible::Name).isEmpty(), name);
        QVERIFY2(spoken->rect().isValid(), name);
    }
    QVERIFY(ui.tap("cmd_back"));
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
}

QTEST_MAIN(UiPhotosTest)
#include "tst_ui_photos.moc"
