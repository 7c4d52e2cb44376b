// The settings screen's backup section: after a backup, and asking before a restore, at the
// app's default, smallest and largest font sizes.
#include "Scenes.h"

#include "../../services/backup/BackupFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>

namespace orvanta::test {
namespace {

// Scrolls the settings page so that the named item's top is near the top of the window; again
// while the page's layout still grows (a column lays out at the next polish).
bool scrollTo(UiHarness& ui, const QString& name)
{
    QQuickItem* target = ui.item(name);
    QQuickItem* page = target;
    while (page && !page->inherits("QQuickFlickable"))
        page = page->parentItem();
    if (!page)
        return false;
    const auto* content = page->property("contentItem").value<QQuickItem*>();
    for (int round = 0; round < 5; ++round) {
        const double most =
            std::max(0.0, page->property("contentHeight").toDouble() - page->height());
        const double wanted =
            std::clamp(target->mapToItem(content, QPointF(0, 0)).y() - 20, 0.0, most);
        if (round > 0 && qFuzzyCompare(page->property("contentY").toDouble() + 1, wanted + 1))
            break;
        page->setProperty("contentY", wanted);
        ui.settle();
    }
    return true;
}

// Opens the settings' backup page with the app's font at size (0: as it starts) and scrolls
// it to the backup section.
bool openBackupSection(UiHarness& ui, int size)
{
    if (!ui.tap(QStringLiteral("cmd_menu")) || !ui.tap(QStringLiteral("cmd_settings")) ||
        !ui.tap(QStringLiteral("row_BackupSettings")))
        return false;
    if (size > 0)
        ui.services().stage.setFontSize(size);
    ui.settle();
    return scrollTo(ui, QStringLiteral("BackupSection"));
}

bool backedUp(UiHarness& ui, int size)
{
    // The status line's success text in the language the scene runs in.
    const QString saved = QCoreApplication::translate("orvanta::BackupSection", "Saved in %1: %2")
                              .section(u'%', 0, 0);
    return openBackupSection(ui, size) && ui.tap(QStringLiteral("cmd_backupNow")) &&
           ui.waitFor([&] { return ui.text(QStringLiteral("lb_backupStatus")).startsWith(saved); });
}

bool asking(UiHarness& ui, int size)
{
    if (!backedUp(ui, size))
        return false;
    const QString folder = QDir(ui.documentsDir()).filePath(QStringLiteral("Orvanta/Backups"));
    const QStringList archives = QDir(folder).entryList(QDir::Files);
    if (archives.isEmpty())
        return false;
    ui.archivePicker().setAnswer(QDir(folder).filePath(archives.first()));
    return scrollTo(ui, QStringLiteral("cmd_restore")) && ui.tap(QStringLiteral("cmd_restore")) &&
           ui.waitFor([&] { return ui.isShown(QStringLiteral("PopRestore")); }) &&
           scrollTo(ui, QStringLiteral("lb_automaticBackups"));
}

void withData(UiOptions& options)
{
    options.prepare = [](RecordStore& store) {
        backupfixture::fill(store, QStringLiteral("Spring"));
    };
}

const SceneGroup backupScenes{{
    {"settings-backup", 0, [](UiHarness& ui) { return backedUp(ui, 0); }, withData},
    {"settings-backup-ask", 0, [](UiHarness& ui) { return asking(ui, 0); }, withData},
    {"settings-backup-ask-font10", 0, [](UiHarness& ui) { return asking(ui, 10); }, withData},
    {"settings-backup-ask-font48", 0, [](UiHarness& ui) { return asking(ui, 48); }, withData},
}};

} // namespace
} // namespace orvanta::test
