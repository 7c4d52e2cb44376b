/*
 * Backs up, shares and restores the app's data from one screen section. Backup, check and restore
 * each run on a worker thread through runOnWorker(), one at a time under m_busy, and their results
 * are handled back on the GUI thread. Workers report progress through shared atomics, which a
 * timer polls. A restore takes two steps: checkForRestore() examines the archive and raises the
 * question, and confirmRestore() acts on the answer.
 */
#include "Windows/BackupSection.h"

#include "AppServices.h"
#include "AppSettings.h"
#include "Navigation.h"
#include "Prompts.h"
#include "backup/ArchiveWriter.h"
#include "backup/BackupFormat.h"
#include "backup/Folders.h"
#include "backup/Restore.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "data/RecordStore.h"
#include "platform/ArchivePicker.h"
#include "platform/ShareSheet.h"
#include "views/StatusForms.h"
#include "views/UndoBar.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace orvanta {

AutomaticBackupList::AutomaticBackupList(QObject* parent) : QAbstractListModel(parent) {}

int AutomaticBackupList::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_backups.size());
}

QVariant AutomaticBackupList::data(const QModelIndex& index, int role) const
{
    // Turns away an index that is out of range or belongs to another model before at() is reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const backup::AutomaticBackup& entry = m_backups.at(index.row());
    switch (role) {
    case NameRole:
        return entry.name;
    case Qt::DisplayRole:
    case LabelRole:
        return labelOf(entry.when);
    case PathRole:
        return entry.path;
    default:
        return {};
    }
}

QHash<int, QByteArray> AutomaticBackupList::roleNames() const
{
    return {{NameRole, "name"}, {LabelRole, "label"}, {PathRole, "path"}};
}

void AutomaticBackupList::reset(const QList<backup::AutomaticBackup>& backups)
{
    beginResetModel();
    m_backups = backups;
    endResetModel();
}

QString AutomaticBackupList::pathAt(int row) const
{
    // A row outside the list gives an empty path, which restoreAutomatic() takes as nothing to do.
    return row >= 0 && row < m_backups.size() ? m_backups.at(row).path : QString();
}

QString AutomaticBackupList::labelOf(const QDateTime& when)
{
    return tr("%1, %2").arg(dates::longDate(when), when.time().toString(QStringLiteral("HH:mm")));
}

BackupSection::BackupSection(QObject* parent) : AppPart(parent)
{
    // Polling ten times a second keeps the workers free of GUI calls and limits the repaints,
    // however often they report.
    m_progressTimer.setInterval(100);
    connect(&m_progressTimer, &QTimer::timeout, this, [this] {
        // The counter holds thousandths, as an atomic int: 456 stands for 0.456. A total of -1
        // means that there is no photo count to read.
        double now = m_sharedProgress ? m_sharedProgress->loadRelaxed() / 1000.0 : 0;
        const int total = m_sharedPhotos ? m_sharedPhotos->total.loadRelaxed() : -1;
        const int done = m_sharedPhotos ? m_sharedPhotos->done.loadRelaxed() : 0;
        // The bar goes with the photos, where there are any: they are most of the bytes.
        if (total > 0)
            now = std::max(now, double(done) / total);
        if (now != m_progress) {
            m_progress = now;
            emit progressChanged();
        }
        // The text is rewritten only when the number of finished photos has moved, and only during
        // a backup, so that a check or restore keeps its own status.
        if (m_backingUp && total >= 0 && done != m_photosShown) {
            m_photosShown = done;
            setStatus(backingUpText(done, total), status::Plain);
        }
    });
}

BackupSection::~BackupSection() = default;

void BackupSection::attached()
{
    // A platform may have no picker; the list and the state are still brought up to date.
    if (auto* picker = platform().archivePicker()) {
        connect(picker, &ArchivePicker::chosen, this, &BackupSection::checkForRestore);
        connect(picker, &ArchivePicker::canceled, this, [this] { setBusy(false); });
    }
    refreshList();
    emit stateChanged();
}

QObject* BackupSection::picker() const
{
    return services() ? platform().archivePicker() : nullptr;
}

bool BackupSection::canPick() const
{
    return services() && platform().archivePicker() && platform().archivePicker()->isSupported();
}

QString BackupSection::publicFolder() const
{
    return services() ? QDir(platform().documentsDir()).filePath(backup::PublicFolder) : QString();
}

QString BackupSection::newestArchive() const
{
    // The age comes from the time in the file name, not from the file's own date, which copying
    // can change. Files whose names do not parse are skipped.
    const QDir folder(publicFolder());
    QString newest;
    QDateTime newestTime;
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        QDateTime when;
        if (!backup::isArchiveName(info.fileName(), &when))
            continue;
        // Equal times are settled by the greater file name, so the choice does not depend on the
        // order of the directory listing.
        if (newest.isEmpty() || when > newestTime ||
            (when == newestTime && info.fileName() > QFileInfo(newest).fileName())) {
            newest = info.absoluteFilePath();
            newestTime = when;
        }
    }
    return newest;
}

QString BackupSection::newestBackup() const
{
    const QString manual = newestArchive();
    if (!app())
        return manual;
    const QList<backup::AutomaticBackup> automatic = backup::automaticBackups(store().dataDir());
    if (automatic.isEmpty())
        return manual;
    // The first automatic entry is taken as the newest, so this relies on the order of
    // automaticBackups().
    if (manual.isEmpty())
        return automatic.first().path;
    QDateTime manualTime;
    backup::isArchiveName(QFileInfo(manual).fileName(), &manualTime);
    // On equal times the manual archive wins, because the comparison is strict.
    return automatic.first().when > manualTime ? automatic.first().path : manual;
}

QString BackupSection::publicFolderShown() const
{
    if (!app())
        return backup::PublicFolder;
    const QString documents = QDir(platform().documentsDir()).dirName();
    return documents.isEmpty() ? backup::PublicFolder
                               : documents + QLatin1Char('/') + backup::PublicFolder;
}

QString BackupSection::savedText(const QString& folder, const QString& fileName)
{
    return tr("Saved in %1: %2").arg(folder, fileName);
}

bool BackupSection::canShare() const
{
    // Offered whenever there is a backup: a device that cannot share says so when tapped.
    return !m_busy && app() && !newestBackup().isEmpty();
}

void BackupSection::setStatus(const QString& text, const QString& color)
{
    // Text and colour are both set before the one signal, so a binding never sees the new text
    // with the old colour.
    m_statusText = text;
    m_statusColor = color;
    emit statusChanged();
}

void BackupSection::setBusy(bool busy)
{
    // A repeated call must not replace the counter of a running job.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy) {
        // Each job gets a fresh counter; a worker that still holds an older one cannot move the
        // new bar.
        m_sharedProgress = std::make_shared<QAtomicInteger<int>>(0);
        m_progress = 0;
        emit progressChanged();
        m_progressTimer.start();
    } else {
        m_progressTimer.stop();
    }
    emit stateChanged();
}

void BackupSection::refreshList()
{
    if (app())
        m_automatic.reset(backup::automaticBackups(store().dataDir()));
}

// Runs work on a pool thread and done on this object's thread. If the section is destroyed first,
// the watcher goes with it and done is not called, but work still runs to its end; it must
// therefore capture values and not this.
template <typename Result, typename Work, typename Done>
void BackupSection::runOnWorker(Work work, Done done)
{
    auto* watcher = new QFutureWatcher<Result>(this);
    // Connected before setFuture(), so that even a job that ends at once is noticed.
    connect(watcher, &QFutureWatcher<Result>::finished, this, [this, watcher, done] {
        // Deleted later because this runs inside the watcher's own signal, and its result is still
        // read below.
        watcher->deleteLater();
        // Busy is cleared and the list reread before done runs, so done sees the state after the
        // job and may start another one.
        setBusy(false);
        refreshList();
        done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(work));
}

QString BackupSection::backingUpText(int photosDone, int photosTotal)
{
    if (photosTotal <= 0)
        return tr("Backing up…");
    // tr() fills %n with the total and picks the plural by it, then arg() fills %1: 3 and 12 give
    // "3 of 12 photos".
    return tr("Backing up… %1 of %n photos", nullptr, photosTotal).arg(photosDone);
}

QStringList BackupSection::countsOf(const backup::BackupSummary& summary)
{
    // The order is fixed: projects, tasks, notes, photos. Callers pick the entries by index 0 to
    // 3.
    return {tr("%n projects", nullptr, summary.projects), tr("%n tasks", nullptr, summary.tasks),
            tr("%n notes", nullptr, summary.notes), tr("%n photos", nullptr, summary.photos)};
}

void BackupSection::cmd_backupNow()
{
    if (!app() || m_busy)
        return;
    // Must come before the request is filled: it creates the counter that the progress function
    // below captures.
    setBusy(true);
    m_backingUp = true;
    // No real count equals -2, so the first poll with a known total writes the text even when 0
    // photos are done.
    m_photosShown = -2;
    m_sharedPhotos = std::make_shared<PhotoCount>();
    setStatus(backingUpText(0, 0), status::Plain);
    backup::BackupRequest request;
    request.dataDir = store().dataDir();
    request.folderBase = platform().documentsDir();
    request.folderParts = backup::PublicFolder.split(u'/');
    request.clock = &clock();
    request.appVersion = AppSettings::AppVersion;
    // Holds its own share of the counter, so the worker can go on writing if the section is gone.
    // A progress of 0.5 is stored as 500.
    request.progress = [shared = m_sharedProgress](double done) {
        shared->storeRelaxed(int(done * 1000));
    };
    request.photoProgress = [photos = m_sharedPhotos](int done, int total) {
        photos->done.storeRelaxed(done);
        photos->total.storeRelaxed(total);
    };
    runOnWorker<backup::BackupOutcome>(
        [request] {
            // Taken on the worker and held until writeBackup() has returned. If it is not held,
            // nothing is written and its reason becomes the error shown.
            const backup::BusyMark busy(request.dataDir);
            if (!busy.held()) {
                backup::BackupOutcome refused;
                refused.error = busy.reason();
                return refused;
            }
            return backup::writeBackup(request);
        },
        [this](const backup::BackupOutcome& outcome) {
            // Cleared so that the polls of a later check or restore do not write the backup text
            // over theirs.
            m_backingUp = false;
            if (outcome.ok)
                setStatus(savedText(publicFolderShown(), outcome.fileName), status::Success);
            else
                setStatus(tr("Backup failed: %1").arg(outcome.error), status::Failed);
            emit finished(outcome.ok);
        });
}

void BackupSection::cmd_shareBackup()
{
    if (!canShare()) {
        setStatus(tr("There is no backup to share yet: tap \"Back up now\" first."),
                  status::Refused);
        return;
    }
    const QString newest = newestBackup();
    // A missing share sheet and a failed share end in the same message.
    if (!platform().shareSheet() ||
        !platform().shareSheet()->shareFile(newest, tr("Share the backup")))
        setStatus(tr("This device cannot share files."), status::Failed);
}

void BackupSection::cmd_restore()
{
    if (!canPick() || m_busy)
        return;
    // The answer arrives later, through the picker's chosen signal connected in attached().
    platform().archivePicker()->browse();
}

void BackupSection::restoreAutomatic(int row)
{
    const QString path = m_automatic.pathAt(row);
    if (!path.isEmpty())
        checkForRestore(path);
}

// Both ways to restore, a picked file and a row of the automatic list, meet here. This step only
// prepares the question.
void BackupSection::checkForRestore(const QString& path)
{
    if (!app() || m_busy)
        return;
    setBusy(true);
    setStatus(tr("Checking the backup…"), status::Plain);
    runOnWorker<backup::CheckOutcome>(
        [path] { return backup::checkArchive(path); },
        [this, path](const backup::CheckOutcome& outcome) {
            if (!outcome.ok) {
                setStatus(outcome.message, status::Refused);
                emit finished(false);
                return;
            }
            const backup::BackupSummary& s = outcome.summary;
            // Set only after a check that succeeded, so confirmRestore() never gets the path of an
            // archive refused here.
            m_pending = path;
            const QStringList counts = countsOf(s);
            // One arg() call with all the strings fills the places in a single pass, so a percent
            // sign inside a value is not taken for a place. %2 to %5 are counts[0] to counts[3].
            m_askText = tr("Restore the backup of %1? It holds %2, %3, %4 and %5. "
                           "They replace the data on this phone, which "
                           "is saved as an automatic backup first.")
                            .arg(AutomaticBackupList::labelOf(s.created.toLocalTime()), counts[0],
                                 counts[1], counts[2], counts[3]);
            setStatus({}, status::Plain);
            emit askChanged();
        });
}

void BackupSection::confirmRestore(bool yes)
{
    if (m_pending.isEmpty())
        return;
    // The path is taken out before anything else happens, so a second answer finds it empty and
    // returns. The signal follows for yes and no alike, as the question is over either way.
    const QString path = std::exchange(m_pending, QString());
    emit askChanged();
    // An answer given while another job runs is dropped, and the archive has to be chosen again.
    if (!yes || m_busy)
        return;
    setBusy(true);
    setStatus(tr("Restoring…"), status::Plain);
    backup::RestoreRequest request;
    request.dataDir = store().dataDir();
    request.archivePath = path;
    request.clock = &clock();
    request.appVersion = AppSettings::AppVersion;
    runOnWorker<backup::RestoreOutcome>(
        [request] {
            // The same mark as for a backup, held through the whole restore; without it the
            // archive is not touched and the reason is shown.
            const backup::BusyMark busy(request.dataDir);
            if (!busy.held()) {
                backup::RestoreOutcome refused;
                refused.message = busy.reason();
                return refused;
            }
            return backup::restoreArchive(request);
        },
        [this](const backup::RestoreOutcome& outcome) {
            // A failed restore stops here: the undo bar, the font size and the current screen stay
            // as they are.
            if (!outcome.ok) {
                setStatus(outcome.message, status::Refused);
                emit finished(false);
                return;
            }
            const backup::BackupSummary& s = outcome.summary;
            const QStringList counts = countsOf(s);
            const QString done = tr("Backup restored: %1, %2, %3 and %4.")
                                     .arg(counts[0], counts[1], counts[2], counts[3]);
            setStatus(done, status::Success);
            // The restore emptied the trash: a deletion offered before it is not undone.
            undoBar().dismiss();
            emit finished(true);
            // The restored font size, and the home screen built anew from the restored files.
            if (const int size = store().AppReadFontSize(); size > 9)
                stage().setFontSize(size);
            // A saved size of 9 or less has left the current font size alone, the same limit as in
            // globalFontSize().
            navigation().popToFirst();
            // The status line belongs to the section being left, so the result is repeated in the
            // message box.
            prompts().message(done);
        });
}

} // namespace orvanta
