/*
 * Each deletion here first ends the earlier offer, then hands the trash a callback that does the
 * real work and reports success; the bar is shown only when deleteKept returns true. From then on
 * m_shown marks a standing offer, with a timer and a file watcher beside it. Undo, the timer's
 * tick, a dismissal or a data change that makes the trash no longer undoable ends it, emptying the
 * trash unless the restore succeeded.
 */
#include "views/UndoBar.h"

#include "platform/RepeatTimer.h"

#include <QDir>
#include <QFileSystemWatcher>

namespace orvanta {

UndoBar::UndoBar(RecordStore& store, int timeoutMs, QObject* parent)
    : QObject(parent), m_store(store), m_trash(store), m_timer(new RepeatTimer(timeoutMs, 1, this))
{
    m_timer->setObjectName(QStringLiteral("undoTimer"));
    connect(m_timer, &RepeatTimer::tick, this, &UndoBar::dismiss);
}

UndoBar::~UndoBar()
{
    // Nothing is undone once the app has gone.
    if (m_shown)
        m_trash.discard();
}

QString UndoBar::messageFor(Trash::Kind kind)
{
    switch (kind) {
    case Trash::Kind::Project:
        return tr("Project deleted");
    case Trash::Kind::Task:
        return tr("Task deleted");
    case Trash::Kind::Note:
        break;
    }
    return tr("Note deleted");
}

DeletionOutcome UndoBar::deleteProject(const QString& projectId)
{
    dismiss();
    DeletionOutcome outcome;
    if (m_trash.deleteKept(Trash::Kind::Project, projectId, [&] {
            outcome = deleteProjectCascade(m_store, projectId);
            return outcome.ok;
        }))
        show(Trash::Kind::Project);
    return outcome;
}

DeletionOutcome UndoBar::deleteTask(const QString& taskId)
{
    dismiss();
    DeletionOutcome outcome;
    if (m_trash.deleteKept(Trash::Kind::Task, taskId, [&] {
            outcome = deleteTaskCascade(m_store, taskId);
            return outcome.ok;
        }))
        show(Trash::Kind::Task);
    return outcome;
}

RewriteOutcome UndoBar::deleteNote(const QString& noteId)
{
    dismiss();
    // Stays Failed unless the callback runs, so a deletion that never got that far is not reported
    // as done.
    RewriteOutcome outcome = RewriteOutcome::Failed;
    if (m_trash.deleteKept(Trash::Kind::Note, noteId, [&] {
            outcome = m_store.deleteNote(noteId);
            return outcome == RewriteOutcome::Rewritten;
        }))
        show(Trash::Kind::Note);
    return outcome;
}

void UndoBar::show(Trash::Kind kind)
{
    m_message = messageFor(kind);
    m_shown = true;
    m_timer->start();
    watchFiles();
    emit changed();
}

bool UndoBar::Undo()
{
    if (!m_shown)
        return false;
    // Timer and watcher stop before the restore, so neither can end the offer while the data files
    // are being written back.
    m_timer->stop();
    m_watcher.reset();
    QString error;
    const bool restored = m_trash.restore(&error);
    if (!restored)
        m_trash.discard();
    m_shown = false;
    emit changed();
    if (restored)
        emit undone();
    else
        emit failed(error);
    return restored;
}

void UndoBar::dismiss()
{
    // Callable without an offer: timer and watcher stop regardless, but changed() goes out only if
    // the bar was showing.
    m_timer->stop();
    m_watcher.reset();
    if (!m_shown)
        return;
    m_trash.discard();
    m_shown = false;
    emit changed();
}

void UndoBar::watchFiles()
{
    // The next change of the data, by this app or another, ends the offer.
    m_watcher = std::make_unique<QFileSystemWatcher>();
    // The folder is watched too, since a data file may not exist yet.
    m_watcher->addPath(m_store.dataDir());
    for (const QString& name :
         {RecordStore::ProjectsFile, RecordStore::TasksFile, RecordStore::NotesFile}) {
        if (QFileInfo::exists(m_store.pathOf(name)))
            m_watcher->addPath(m_store.pathOf(name));
    }
    connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, this, &UndoBar::filesTouched);
    connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, this, &UndoBar::filesTouched);
}

void UndoBar::filesTouched()
{
    // Many notices come for one write (its temporary file, the rename): looked at once.
    if (m_checkQueued)
        return;
    m_checkQueued = true;
    // Queued because the check may replace or drop m_watcher, the very object whose signal is
    // being handled; the flag folds a burst of notices into one check.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_checkQueued = false;
            if (!m_shown)
                return;
            if (!m_trash.undoable()) {
                dismiss();
                return;
            }
            // A file replaced by a rename is watched anew.
            watchFiles();
        },
        Qt::QueuedConnection);
}

} // namespace orvanta
