#include "Windows/Search.h"

#include "Orvanta.h"
#include "Windows/NoteListModel.h"
#include "Windows/TaskListModel.h"
#include "data/Dates.h"
#include "data/RecordStore.h"
#include "views/ProjectListItem.h"

#include <QtConcurrent/QtConcurrentRun>

namespace orvanta {

Search::Search(QObject* parent) : ScreenLogic(ScreenName, parent)
{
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

void Search::initApp()
{
    m_text = dataObject().value(TextKey).toString();
    emit searchTextChanged();
    m_data.reset();
    m_hits.clear();
    m_status.clear();
    m_loading = true;
    m_querying = false;
    m_load.setFuture(QtConcurrent::run(search::pool(), &search::load, store().dataDir()));
    emit stateChanged();
}

void Search::loaded()
{
    m_data = m_load.result();
    m_loading = false;
    if (!m_data->errors.isEmpty()) {
        // A file that cannot be read is said, never taken as one without hits.
        app()->MsgBox_Open(m_data->errors.join(QStringLiteral("\r\n")));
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
    app()->setActiveData({{TextKey, m_text}});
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
    // Each screen gets the item its own list would hand on.
    switch (hit.kind) {
    case SearchHitModel::Kind::Project: {
        const ProjectRecord project = m_data->projectRecord(hit.row);
        // The project's totals as the home screen sums them, from the tasks file as it is.
        const ProjectTotals totals = store().allProjectTotals().value(project.Task_ID);
        app()->pushScreen(QStringLiteral("Projects"),
                          projectListItem(project, totals, dates::now(clock()),
                                          static_cast<int>(m_screenHeight)));
        return;
    }
    case SearchHitModel::Kind::Task:
        app()->pushScreen(
            QStringLiteral("Tasks"),
            TaskListModel::itemOf(m_data->taskRecord(hit.row), static_cast<int>(m_screenHeight)));
        return;
    case SearchHitModel::Kind::Note:
        app()->pushScreen(QStringLiteral("NoteView"),
                          NoteItem::of(m_data->noteRecord(hit.row), m_data->noteNumber(hit.row),
                                       static_cast<int>(app()->stageHeight()), app()->stageWidth())
                              .toMap());
        return;
    }
}

void Search::BackBtn()
{
    app()->popScreen();
}

} // namespace orvanta
