#include "views/UndoBar.h"

#include "AppServices.h"
#include "platform/RepeatTimer.h"

#include <QAccessible>
#include <QDir>
#include <QFileSystemWatcher>
#include <QJSEngine>
#include <QQmlEngine>

namespace orvanta {

namespace {

// A note is named by the start of its first line, so that the bar stays one or two lines.
QString noteName(const QString& text)
{
    constexpr qsizetype Longest = 32;
    QString line = text.section(QLatin1Char('\n'), 0, 0).simplified();
    if (line.size() > Longest)
        line = line.left(Longest - 1).trimmed() + QChar(0x2026);
    return line;
}

} // namespace

UndoBar::UndoBar(RecordStore& store, int timeoutMs, QObject* parent)
    : QObject(parent), m_store(store), m_timeoutMs(timeoutMs),
      m_screenReader([] { return QAccessible::isActive(); })
{
}

UndoBar::~UndoBar()
{
    // Nothing is undone once the app has gone.
    for (const auto& entry : m_entries)
        entry->trash->discard();
}

UndoBar* UndoBar::create(QQmlEngine* qmlEngine, QJSEngine*)
{
    const AppServices* services = AppServices::of(qmlEngine);
    if (!services || !services->undoBar) {
        qWarning("No undo bar attached to this QML engine");
        return nullptr;
    }
    QJSEngine::setObjectOwnership(services->undoBar, QJSEngine::CppOwnership);
    return services->undoBar;
}

void UndoBar::setScreenReaderProbe(std::function<bool()> probe)
{
    m_screenReader = std::move(probe);
}

QString UndoBar::message() const
{
    if (m_entries.empty())
        return {};
    if (m_entries.size() == 1)
        return m_entries.front()->message;
    return tr("%n items deleted", nullptr, int(m_entries.size()));
}

QString UndoBar::messageFor(Trash::Kind kind, const QString& name)
{
    switch (kind) {
    case Trash::Kind::Project:
        return name.isEmpty() ? tr("Project deleted") : tr("Project “%1” deleted").arg(name);
    case Trash::Kind::Task:
        return name.isEmpty() ? tr("Task deleted") : tr("Task “%1” deleted").arg(name);
    case Trash::Kind::Note:
        break;
    }
    return name.isEmpty() ? tr("Note deleted") : tr("Note “%1” deleted").arg(name);
}

DeletionOutcome UndoBar::deleteProject(const QString& projectId)
{
    QString name;
    for (const ProjectRecord& project : m_store.projects())
        name = project.Task_ID == projectId ? project.Task_Name : name;
    DeletionOutcome outcome;
    deleteKept(Trash::Kind::Project, projectId, name, [&] {
        outcome = deleteProjectCascade(m_store, projectId);
        return outcome.ok;
    });
    return outcome;
}

DeletionOutcome UndoBar::deleteTask(const QString& taskId)
{
    QString name;
    for (const TaskRecord& task : m_store.tasks())
        name = task.Task_ID == taskId ? task.Task_Name : name;
    DeletionOutcome outcome;
    deleteKept(Trash::Kind::Task, taskId, name, [&] {
        outcome = deleteTaskCascade(m_store, taskId);
        return outcome.ok;
    });
    return outcome;
}

RewriteOutcome UndoBar::deleteNote(const QString& noteId)
{
    QString name;
    for (const NoteRecord& note : m_store.notes())
        name = note.Note_ID == noteId ? noteName(note.Note_Text) : name;
    RewriteOutcome outcome = RewriteOutcome::Failed;
    deleteKept(Trash::Kind::Note, noteId, name, [&] {
        outcome = m_store.deleteNote(noteId);
        return outcome == RewriteOutcome::Rewritten;
    });
    return outcome;
}

bool UndoBar::deleteKept(Trash::Kind kind, const QString& id, const QString& name,
                         const std::function<bool()>& deletion)
{
    // The deletions kept so far can only be undone on the data as the newest left it; a
    // change made meanwhile that the watch has not reported yet ends them now.
    if (!m_entries.empty() && !m_entries.back()->trash->undoable())
        dismiss();
    auto entry = std::make_unique<Entry>();
    entry->trash = std::make_unique<Trash>(m_store, Trash::entryFolder(++m_serial));
    if (!entry->trash->deleteKept(kind, id, deletion)) {
        // Ran without its copies, or not at all: the data may have changed under the older
        // deletions, which the watch then sees.
        if (m_entries.empty())
            QDir().rmdir(m_store.pathOf(Trash::Folder));
        return false;
    }
    entry->message = messageFor(kind, name);
    entry->timer = new RepeatTimer(m_timeoutMs, 1, this);
    entry->timer->setObjectName(QStringLiteral("undoTimer"));
    RepeatTimer* timer = entry->timer;
    connect(timer, &RepeatTimer::tick, this, [this, timer] { timeRanOut(timer); });
    timer->start();
    m_entries.push_back(std::move(entry));
    watchFiles();
    emit changed();
    return true;
}

void UndoBar::timeRanOut(RepeatTimer* timer)
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->timer != timer)
            continue;
        // A screen reader's user may still be hearing the bar: it waits for their next action.
        if (m_screenReader && m_screenReader()) {
            m_entries[i]->expired = true;
            return;
        }
        dropThrough(i);
        return;
    }
}

void UndoBar::actionTaken()
{
    std::size_t expired = m_entries.size();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->expired)
            expired = i;
    }
    if (expired < m_entries.size())
        dropThrough(expired);
}

void UndoBar::dropThrough(std::size_t index)
{
    // The older deletions go with it: each can only be undone after the ones that followed.
    const std::size_t count = std::min(index + 1, m_entries.size());
    for (std::size_t i = 0; i < count; ++i) {
        m_entries[i]->trash->discard();
        delete m_entries[i]->timer;
    }
    m_entries.erase(m_entries.begin(), m_entries.begin() + std::ptrdiff_t(count));
    if (m_entries.empty())
        m_watcher.reset();
    emit changed();
}

bool UndoBar::Undo()
{
    if (m_entries.empty())
        return false;
    std::unique_ptr<Entry> entry = std::move(m_entries.back());
    m_entries.pop_back();
    delete entry->timer;
    m_watcher.reset();
    QString error;
    const bool restored = entry->trash->restore(&error);
    if (!restored) {
        entry->trash->discard();
        // The older ones can only come back after this one.
        dismiss();
    } else if (!m_entries.empty()) {
        watchFiles();
    }
    emit changed();
    if (restored)
        emit undone();
    else
        emit failed(error);
    return restored;
}

void UndoBar::dismiss()
{
    m_watcher.reset();
    if (m_entries.empty())
        return;
    // Newest first, so that a kill midway leaves the older ones, which the next start drops.
    while (!m_entries.empty()) {
        m_entries.back()->trash->discard();
        delete m_entries.back()->timer;
        m_entries.pop_back();
    }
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
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_checkQueued = false;
            if (m_entries.empty())
                return;
            if (!m_entries.back()->trash->undoable()) {
                dismiss();
                return;
            }
            // A file replaced by a rename is watched anew.
            watchFiles();
        },
        Qt::QueuedConnection);
}

} // namespace orvanta
