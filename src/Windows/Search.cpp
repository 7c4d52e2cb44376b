#include "Windows/Search.h"

#include "AppServices.h"
#include "Navigation.h"
#include "Prompts.h"
#include "Windows/NoteListModel.h"
#include "Windows/TaskListModel.h"
#include "data/Dates.h"
#include "data/RecordStore.h"
#include "views/ProjectListItem.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

namespace orvanta {

Search::Search(QObject* parent) : ScreenLogic(ScreenName, parent)
{
    m_reloadSoon.setSingleShot(true);
    m_reloadSoon.setInterval(50);
    m_reloadSoon.setObjectName(QStringLiteral("searchReloadTimer"));
    connect(&m_reloadSoon, &QTimer::timeout, this, &Search::reload);
    connect(&m_load, &QFutureWatcherBase::finished, this, &Search::loaded);
    connect(&m_query, &QFutureWatcherBase::finished, this, [this] {
        // A text typed since gave a newer query: its hits, not these, are shown.
        if (m_queryGeneration != m_latest->load() || m_query.future().resultCount() == 0)
            return;
        const search::Hits hits = m_query.result();
        if (hits.cancelled)
            return;
        m_querying = false;
        showHits(hits);
    });
}

Search::~Search()
{
    // A worker still matching gives up at once; the data it holds is its own share.
    m_latest->fetch_add(1);
}

void Search::setScreenHeight(double height)
{
    if (height == m_screenHeight)
        return;
    m_screenHeight = height;
    emit sizesChanged();
}

QString Search::titleText() const
{
    return tr("Search");
}

bool Search::busy() const
{
    return m_loading || m_querying;
}

QString Search::nothingFoundText(const QString& typed)
{
    return tr("Nothing found for “%1”").arg(typed);
}

QString Search::goneText(SearchHitModel::Kind kind)
{
    switch (kind) {
    case SearchHitModel::Kind::Project:
        return tr("This project is no longer there: it was deleted meanwhile.");
    case SearchHitModel::Kind::Task:
        return tr("This task is no longer there: it was deleted meanwhile.");
    case SearchHitModel::Kind::Note:
        break;
    }
    return tr("This note is no longer there: it was deleted meanwhile.");
}

void Search::initApp()
{
    m_text = dataObject().value(TextKey).toString();
    emit searchTextChanged();
    m_data.reset();
    m_hits.clear();
    m_status.clear();
    m_loading = true;
    m_querying = false;
    watchFiles();
    m_load.setFuture(QtConcurrent::run(search::pool(), &search::load, store().dataDir()));
    emit stateChanged();
}

void Search::watchFiles()
{
    m_watcher = std::make_unique<QFileSystemWatcher>();
    m_watcher->addPath(store().dataDir());
    for (const QString& name :
         {RecordStore::ProjectsFile, RecordStore::TasksFile, RecordStore::NotesFile}) {
        if (QFileInfo::exists(store().pathOf(name)))
            m_watcher->addPath(store().pathOf(name));
    }
    connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, this, &Search::filesTouched);
    connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, this, &Search::filesTouched);
}

void Search::filesTouched()
{
    m_reloadSoon.start();
}

void Search::reload()
{
    // A read under way finishes first; the newest files are read after it.
    if (m_loading) {
        m_reloadWanted = true;
        return;
    }
    m_loading = true;
    // A file replaced by a rename is watched anew.
    watchFiles();
    m_load.setFuture(QtConcurrent::run(search::pool(), &search::load, store().dataDir()));
    emit stateChanged();
}

void Search::loaded()
{
    m_data = m_load.result();
    m_loading = false;
    if (m_reloadWanted) {
        m_reloadWanted = false;
        reload();
        return;
    }
    if (!m_data->errors.isEmpty()) {
        // A file that cannot be read is said, never taken as one without hits.
        prompts().message(m_data->errors.join(QStringLiteral("\r\n")));
    }
    runQuery();
}

void Search::txt_search_changeHandler(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit searchTextChanged();
    // Kept for the next build of this screen, after a hit's screen is popped.
    navigation().setActiveData({{TextKey, m_text}});
    runQuery();
}

void Search::runQuery()
{
    const int generation = m_latest->fetch_add(1) + 1;
    if (!m_data) {
        emit stateChanged();
        return; // the load's end runs the newest text
    }
    const QStringList words = search::queryWords(m_text);
    if (words.isEmpty()) {
        m_querying = false;
        m_hits.clear();
        m_status.clear();
        emit stateChanged();
        return;
    }
    m_queryGeneration = generation;
    m_querying = true;
    m_query.setFuture(
        QtConcurrent::run(search::pool(), [data = m_data, words, latest = m_latest, generation] {
            return search::find(*data, words, latest.get(), generation);
        }));
    emit stateChanged();
}

void Search::showHits(const search::Hits& hits)
{
    m_hits.setHits(m_data, hits);
    if (m_hits.count() > 0)
        m_status.clear();
    else if (!m_data->errors.isEmpty())
        m_status = m_data->errors.join(QStringLiteral("\r\n"));
    else
        m_status = nothingFoundText(m_text);
    emit stateChanged();
}

void Search::openHit(int row)
{
    if (row < 0 || row >= m_hits.count() || !m_data)
        return;
    const SearchHitModel::Hit& hit = m_hits.at(row);
    const SearchHitModel::Kind kind = hit.kind;
    // The record as the files hold it now: the hits may be older than a change not yet read.
    switch (kind) {
    case SearchHitModel::Kind::Project: {
        const QString id = m_data->projectRecord(hit.row).Task_ID;
        std::optional<ProjectRecord> project;
        for (const ProjectRecord& p : store().projects())
            project = p.Task_ID == id ? std::optional(p) : project;
        if (!project)
            break;
        // The project's totals as the home screen sums them, from the tasks file as it is.
        const ProjectTotals totals = store().allProjectTotals().value(project->Task_ID);
        navigation().push(QStringLiteral("Projects"),
                          projectListItem(*project, totals, dates::now(clock()),
                                          static_cast<int>(m_screenHeight)));
        return;
    }
    case SearchHitModel::Kind::Task: {
        const QString id = m_data->taskRecord(hit.row).Task_ID;
        std::optional<TaskRecord> task;
        for (const TaskRecord& t : store().tasks())
            task = t.Task_ID == id ? std::optional(t) : task;
        if (!task)
            break;
        navigation().push(QStringLiteral("Tasks"),
                          TaskListModel::itemOf(*task, static_cast<int>(m_screenHeight)));
        return;
    }
    case SearchHitModel::Kind::Note: {
        const QString id = m_data->noteRecord(hit.row).Note_ID;
        std::optional<NoteRecord> note;
        for (const NoteRecord& n : store().notes())
            note = n.Note_ID == id ? std::optional(n) : note;
        if (!note)
            break;
        navigation().push(QStringLiteral("NoteView"),
                          NoteItem::of(*note, m_data->noteNumber(hit.row),
                                       static_cast<int>(stage().stageHeight()),
                                       stage().stageWidth())
                              .toMap());
        return;
    }
    }
    // Gone: said, nothing opened, and the hits read again.
    prompts().message(goneText(kind));
    reload();
}

void Search::BackBtn()
{
    navigation().pop();
}

} // namespace orvanta
