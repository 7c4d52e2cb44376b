// The settings screen's backup section through the real window: "Back up now" writes the
// archive into the public folder, the share button hands it on, and after the app's storage
// is wiped a restore from the picked archive brings every file back, byte for byte, with the
// home screen showing the projects again; a file that is no backup is refused on screen.
#include "Contrast.h"
#include "ReaderChecks.h"
#include "UiHarness.h"

#include "../screens/projects/ProjectData.h"
#include "../services/backup/BackupFixture.h"

#include "backup/AutomaticBackups.h"
#include "data/Clock.h"
#include "data/Trash.h"
#include "views/UndoBar.h"

#include <QAccessible>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;
using namespace orvanta::test::backupfixture;

namespace {

UiOptions phone(std::function<void(RecordStore&)> prepare = {})
{
    UiOptions options;
    options.screen = {720, 1280};
    options.dpi = 320;
    options.prepare = std::move(prepare);
    return options;
}

// The settings' backup page, opened by its row on the settings screen.
bool openSettings(UiHarness& ui)
{
    return ui.tap(QStringLiteral("cmd_menu")) && ui.tap(QStringLiteral("cmd_settings")) &&
           ui.app().activeScreenName() == QStringLiteral("Settings") &&
           ui.tap(QStringLiteral("row_BackupSettings")) &&
           ui.app().activeScreenName() == QStringLiteral("BackupSettings");
}

// Scrolls the settings page so that the named control is on screen, then taps it.
bool tapInPage(UiHarness& ui, const QString& name)
{
    QQuickItem* target = ui.item(name);
    QQuickItem* page = target;
    while (page && !page->inherits("QQuickFlickable"))
        page = page->parentItem();
    if (!target)
        return false;
    if (!page) // not in a page that scrolls (a dialog's answer): in view as it is
        return ui.tap(name);
    const QPointF inPage =
        target->mapToItem(page->property("contentItem").value<QQuickItem*>(), QPointF(0, 0));
    const double most = std::max(0.0, page->property("contentHeight").toDouble() - page->height());
    page->setProperty("contentY", std::clamp(inPage.y() - page->height() / 3, 0.0, most));
    ui.settle();
    return ui.tap(name);
}

// Whether the item is drawn inside the window and not under the action bar.
bool inView(UiHarness& ui, const QString& name)
{
    QQuickItem* item = ui.item(name);
    QQuickItem* bar = ui.item(QStringLiteral("actionBar"));
    if (!item || !bar || !item->isVisible())
        return false;
    const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const double top = bar->mapToScene(QPointF(0, bar->height())).y();
    return place.top() >= top - 0.5 && place.bottom() <= ui.window()->height() + 0.5;
}

// Every text item drawn inside the item, itself included.
void textsIn(QQuickItem* item, QList<QQuickItem*>& found)
{
    if (!item || !item->isVisible())
        return;
    if (item->inherits("QQuickText"))
        found << item;
    for (QQuickItem* child : item->childItems())
        textsIn(child, found);
}

// The colour a row of the archive picker is seen in: its background (when drawn) over the
// dialog's own.
QColor rowColour(QQuickItem* row)
{
    auto* dialog = row->property("dialog").value<QObject*>();
    auto* dialogBackground = dialog ? dialog->property("background").value<QQuickItem*>() : nullptr;
    if (!dialogBackground)
        return {};
    QColor seen = dialogBackground->property("color").value<QColor>();
    auto* background = row->property("background").value<QQuickItem*>();
    if (background && background->isVisible() && background->opacity() > 0) {
        QColor own = background->property("color").value<QColor>();
        own.setAlphaF(own.alphaF() * float(background->opacity()));
        seen = over(own, seen);
    }
    return seen;
}

} // namespace

class UiBackupTest : public QObject {
    Q_OBJECT
private slots:
    void backUpWipeAndRestoreThroughTheScreen();
    void fileThatIsNoBackupIsRefusedOnScreen();
    void readerFindsTheBackupUnderWay();
    void aDeletionOfferedBeforeARestoreIsNotUndone();
    void theRestoreQuestionIsADialogInView_data();
    void theRestoreQuestionIsADialogInView();
    void theNewestBackupOfEitherKindIsShared();
    void theArchivePickersRowsAreReadable_data();
    void theArchivePickersRowsAreReadable();
};

void UiBackupTest::backUpWipeAndRestoreThroughTheScreen()
{
    UiHarness ui(phone([](RecordStore& store) { QVERIFY(fill(store, QStringLiteral("ui"))); }));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    const QMap<QString, QByteArray> before = setOf(ui.dataDir());
    QCOMPARE(before.size(), 11);
    QVERIFY(openSettings(ui));
    QVERIFY(!ui.item("cmd_shareBackup")->isEnabled());

    QVERIFY(tapInPage(ui, "cmd_backupNow"));
    QVERIFY(ui.waitFor([&] { return ui.text("lb_backupStatus").startsWith("Saved in "); }));
    const QString folder = QDir(ui.documentsDir()).filePath("Orvanta/Backups");
    const QStringList archives = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(archives.size(), 1);
    // It says where, as a person finds the folder.
    QCOMPARE(ui.text("lb_backupStatus"), "Saved in " + QDir(ui.documentsDir()).dirName() +
                                             "/Orvanta/Backups: " + archives.first());
    QVERIFY(inView(ui, "lb_backupStatus"));
    QCOMPARE(ui.property("lb_backupStatus", "color").toString(), QStringLiteral("#449944"));
    const QString archive = QDir(folder).filePath(archives.first());

    QVERIFY(tapInPage(ui, "cmd_shareBackup"));
    QCOMPARE(ui.shareSheet().fileCalls.size(), 1);
    QCOMPARE(ui.shareSheet().fileCalls.first().text, archive);

    // The phone is reset: the app's storage holds nothing of the set any more.
    for (const QString& name : before.keys())
        QVERIFY(QFile::remove(QDir(ui.dataDir()).filePath(name)));
    ui.archivePicker().setAnswer(archive);
    QVERIFY(tapInPage(ui, "cmd_restore"));
    QVERIFY(ui.waitFor([&] { return ui.isShown("PopRestore"); }));
    QCOMPARE(ui.archivePicker().browseCount, 1);
    QVERIFY2(ui.text("lb_restoreQuestion")
                 .contains("It holds 3 projects, 6 tasks, 3 notes and 2 photos"),
             qPrintable(ui.text("lb_restoreQuestion")));
    QVERIFY(tapInPage(ui, "cmd_restoreYes"));
    QVERIFY(ui.waitFor([&] { return ui.app().activeScreenName() == Orvanta::HomeName; }));
    QCOMPARE(setOf(ui.dataDir()), before);
    QVERIFY(ui.waitFor(
        [&] { return ui.text("MsgBox/lb_title").startsWith("Backup restored: 3 projects"); }));
    // The home screen lists the restored projects.
    QStringList titles;
    for (QObject* title : ui.findAll("lb_Title"))
        titles << title->property("text").toString();
    QVERIFY2(titles.contains("ui project 0") && titles.contains("ui project 2"),
             qPrintable(titles.join(", ")));
}

void UiBackupTest::fileThatIsNoBackupIsRefusedOnScreen()
{
    UiHarness ui(
        phone([](RecordStore& store) { QVERIFY(fill(store, QStringLiteral("kept"), 1, 1)); }));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    const QMap<QString, QByteArray> before = everything(ui.dataDir());
    const QString text = QDir(ui.documentsDir()).filePath("notes.zip");
    QVERIFY(writeFile(text, "not an archive"));
    QVERIFY(openSettings(ui));
    ui.archivePicker().setAnswer(text);
    QVERIFY(tapInPage(ui, "cmd_restore"));
    QVERIFY(ui.waitFor([&] {
        return !ui.text("lb_backupStatus").isEmpty() &&
               !ui.property("BackupSection", "visible").isNull() &&
               ui.text("lb_backupStatus") != "Checking the backup…";
    }));
    QCOMPARE(ui.text("lb_backupStatus"),
             QStringLiteral("This file is not a backup: it is not a ZIP archive"));
    QCOMPARE(ui.property("lb_backupStatus", "color").toString(), QStringLiteral("#ff4444"));
    QVERIFY(!ui.isShown("PopRestore"));
    QCOMPARE(everything(ui.dataDir()), before);
}

// While a backup runs, a screen reader finds its progress bar where it is drawn, busy while
// it cannot tell how far the backup is. Pressed as a reader presses, and read before the
// worker's answer can arrive (no events run in between: the backup stays under way).
void UiBackupTest::readerFindsTheBackupUnderWay()
{
    UiHarness ui(phone([](RecordStore& store) { QVERIFY(fill(store, QStringLiteral("ui"))); }));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openSettings(ui));
    QQuickItem* button = ui.item("cmd_backupNow");
    QQuickItem* page = button;
    while (page && !page->inherits("QQuickFlickable"))
        page = page->parentItem();
    QVERIFY(button && page);
    const QPointF inPage =
        button->mapToItem(page->property("contentItem").value<QQuickItem*>(), QPointF(0, 0));
    page->setProperty("contentY", inPage.y());
    ui.settle();

    QAccessibleInterface* press = QAccessible::queryAccessibleInterface(button);
    QVERIFY(press && press->actionInterface());
    press->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Laid out and drawn as the next frame does, still before any event.
    ui.window()->grabWindow();
    const QString wrong =
        busyAsToldToAReader(ui, ui.item("pb_backup"), QStringLiteral("Backup progress"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(ui.item("pb_backup"));
    QVERIFY(ui.waitFor([&] { return ui.text("lb_backupStatus").startsWith("Saved in "); }));
    QVERIFY(bar->state().invisible);
}

void UiBackupTest::aDeletionOfferedBeforeARestoreIsNotUndone()
{
    UiHarness ui(phone([](RecordStore& store) { QVERIFY(fill(store, QStringLiteral("ui"))); }));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // A project deleted, its undo offered at the foot of the window.
    const ProjectRecord first = ui.store().projects().first();
    ui.app().pushScreen("Projects", projectdata::itemOf(first, int(ui.window()->height())));
    ui.settle();
    QVERIFY(ui.tap("cmd_delete") && ui.tap("PopDelete/cmd_confirm"));
    QVERIFY(ui.isShown("undoBar"));

    // Backed up as the deletion left the data, and that backup restored with the bar still up:
    // the restored files are the ones the undo was offered on.
    QVERIFY(openSettings(ui));
    QVERIFY(tapInPage(ui, "cmd_backupNow"));
    QVERIFY(ui.waitFor([&] { return ui.text("lb_backupStatus").startsWith("Saved in "); }));
    QVERIFY(ui.isShown("undoBar"));
    const QString folder = QDir(ui.documentsDir()).filePath("Orvanta/Backups");
    const QString archive =
        QDir(folder).filePath(QDir(folder).entryList(QDir::Files).value(0, "none"));
    ui.archivePicker().setAnswer(archive);
    QVERIFY(tapInPage(ui, "cmd_restore"));
    QVERIFY(ui.waitFor([&] { return ui.isShown("PopRestore"); }));
    QVERIFY(tapInPage(ui, "cmd_restoreYes"));
    QVERIFY(ui.waitFor([&] { return ui.text("MsgBox/lb_title").startsWith("Backup restored: "); }));
    const QMap<QString, QByteArray> restored = setOf(ui.dataDir());
    // Counted as a person says it.
    QCOMPARE(ui.text("MsgBox/lb_title"),
             QStringLiteral("Backup restored: 2 projects, 4 tasks, 1 note and 0 photos."));

    // The restore ended the offer: the bar is gone with the trash, and an Undo that still
    // reaches the logic writes nothing.
    QVERIFY(!ui.isShown("undoBar"));
    QVERIFY2(!QFileInfo::exists(ui.filePath(Trash::Folder)),
             qPrintable(QStringLiteral("the trash holds: ") +
                        QDir(ui.filePath(Trash::Folder))
                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                            .join(u", ")));
    QVERIFY(!ui.services().undoBar->Undo());
    ui.settle();
    QCOMPARE(setOf(ui.dataDir()), restored);
    for (const ProjectRecord& project : ui.store().projects())
        QVERIFY2(project.Task_ID != first.Task_ID, "the deleted project came back");
}

void UiBackupTest::theRestoreQuestionIsADialogInView_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("font");
    QTest::newRow("720x1280") << QSize(720, 1280) << 320 << 0;
    QTest::newRow("480x800 font 48") << QSize(480, 800) << 240 << 48;
}

// Asked from the end of the page (an automatic backup's row): the question is a dialog over
// the window, named, its text and both answers in view; the back key answers Cancel.
void UiBackupTest::theRestoreQuestionIsADialogInView()
{
    QFETCH(QSize, screen);
    QFETCH(int, dpi);
    QFETCH(int, font);
    UiOptions options = phone([font](RecordStore& store) {
        QVERIFY(fill(store, QStringLiteral("asked"), 2, 1));
        const Clock clock(1746100800000);
        QVERIFY(backup::writeAutomaticBackup(store.dataDir(), clock, "1.0").ok);
        if (font > 0)
            store.AppSetFontSize(font);
    });
    options.screen = screen;
    options.dpi = dpi;
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    const QMap<QString, QByteArray> before = everything(ui.dataDir());
    QVERIFY(openSettings(ui));
    QVERIFY(tapInPage(ui, "automaticBackup_0"));
    QVERIFY(ui.waitFor([&] { return ui.isShown("PopRestore"); }));

    QQuickItem* dialog = ui.item("restoreDialog");
    QVERIFY(dialog);
    const QRectF window(QPointF(0, 0), QSizeF(ui.window()->size()));
    QVERIFY(
        window.contains(dialog->mapRectToScene(QRectF(0, 0, dialog->width(), dialog->height()))));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(dialog);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Dialog);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Restore this backup?"));
    QVERIFY(face->text(QAccessible::Description).contains("It holds 2 projects"));
    for (const char* name : {"lb_restoreQuestion", "cmd_restoreYes", "cmd_restoreNo"}) {
        QQuickItem* item = ui.item(name);
        QVERIFY2(item, name);
        const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        QVERIFY2(window.intersects(place), name);
    }
    QCOMPARE(ui.text("cmd_restoreYes"), QStringLiteral("Restore"));
    QCOMPARE(ui.text("cmd_restoreNo"), QStringLiteral("Cancel"));

    ui.back();
    QVERIFY(!ui.isShown("PopRestore"));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("BackupSettings"));
    QCOMPARE(everything(ui.dataDir()), before);
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join('\n')));
}

void UiBackupTest::theNewestBackupOfEitherKindIsShared()
{
    UiHarness ui(phone([](RecordStore& store) {
        QVERIFY(fill(store, QStringLiteral("shared"), 1, 1));
        const Clock clock(1746100800000);
        QVERIFY(backup::writeAutomaticBackup(store.dataDir(), clock, "1.0").ok);
    }));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openSettings(ui));
    // Only an automatic backup: it is the one shared.
    QVERIFY(ui.item("cmd_shareBackup")->isEnabled());
    QVERIFY(tapInPage(ui, "cmd_shareBackup"));
    QCOMPARE(ui.shareSheet().fileCalls.size(), 1);
    QVERIFY2(ui.shareSheet().fileCalls.first().text.startsWith(ui.dataDir()),
             qPrintable(ui.shareSheet().fileCalls.first().text));

    // A device that cannot share files says so, in view.
    ui.shareSheet().sharesFiles = false;
    QVERIFY(tapInPage(ui, "cmd_shareBackup"));
    QVERIFY(ui.waitFor([&] { return inView(ui, "lb_backupStatus"); }));
    QCOMPARE(ui.text("lb_backupStatus"), QStringLiteral("This device cannot share files."));
}

void UiBackupTest::theArchivePickersRowsAreReadable_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// The desktop's file dialog on the backups folder: each row, the highlighted one too, keeps its
// texts readable against what they are drawn on, in either theme.
void UiBackupTest::theArchivePickersRowsAreReadable()
{
    QFETCH(bool, dark);
    UiOptions options = phone();
    options.desktopArchivePicker = true;
    options.systemDark = dark;
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    const QString folder = QDir(ui.documentsDir()).filePath("Orvanta/Backups");
    QVERIFY(QDir().mkpath(folder));
    const QStringList names{"Orvanta-2024-05-01.zip", "Orvanta-2024-05-02.zip",
                            "Orvanta-2024-05-03.zip"};
    for (const QString& name : names)
        QVERIFY(buildArchive(QDir(folder).filePath(name),
                             withManifest({{"Projects.dat", "1|" + name.toUtf8() + "\n"}})));

    QVERIFY(openSettings(ui));
    QVERIFY(tapInPage(ui, "cmd_restore"));
    QList<QQuickItem*> rows;
    QVERIFY(ui.waitFor([&] {
        rows.clear();
        for (int i = 0; i < names.size(); ++i)
            if (QQuickItem* row = ui.item("fileDialogDelegate" + QString::number(i));
                row && row->isVisible())
                rows << row;
        return rows.size() == names.size();
    }));
    QVERIFY(ui.tap(rows.at(1)));
    QVERIFY(ui.waitFor([&] { return rows.at(1)->property("highlighted").toBool(); }));

    for (QQuickItem* row : rows) {
        const QColor below = rowColour(row);
        QVERIFY(below.isValid());
        QList<QQuickItem*> texts;
        textsIn(row, texts);
        QVERIFY(texts.size() >= 2); // the name, the size and time of change
        for (QQuickItem* text : texts) {
            const QColor ink = over(text->property("color").value<QColor>(), below);
            const double ratio = contrast(ink, below);
            QVERIFY2(ratio >= 4.5,
                     qPrintable(QStringLiteral("%1 \"%2\" %3 on %4: %5")
                                    .arg(row->objectName(), text->property("text").toString(),
                                         ink.name(), below.name())
                                    .arg(ratio)));
        }
    }
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join('\n')));
}

QTEST_MAIN(UiBackupTest)
#include "tst_ui_backup.moc"
