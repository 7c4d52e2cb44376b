/*
 * Turns the rows found by a query into one flat list and builds each row's text only when a view
 * asks for it. setHits swaps the shared data, the query words and the kind-and-row pairs within a
 * single model reset; data() then passes the asked role to a helper that looks the record up
 * through its pair. The pairs are indexes into the lists of m_data, so they are valid only with
 * the data they were found in.
 */
#include "Windows/SearchHitModel.h"

namespace orvanta {

SearchHitModel::SearchHitModel(QObject* parent) : QAbstractListModel(parent) {}

int SearchHitModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_hits.size());
}

QString SearchHitModel::sectionOf(Kind kind)
{
    switch (kind) {
    case Kind::Project:
        return tr("Projects");
    case Kind::Task:
        return tr("Tasks");
    case Kind::Note:
        break;
    }
    return tr("Notes");
}

QVariant SearchHitModel::data(const QModelIndex& index, int role) const
{
    // An index with a parent or a row out of range ends here with an empty QVariant, so m_hits.at
    // below gets a valid row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Hit& hit = m_hits.at(index.row());
    switch (role) {
    case SectionRole:
        return sectionOf(hit.kind);
    case KindRole:
        return int(hit.kind);
    case Qt::DisplayRole:
    case HitTextRole:
        return hitText(hit);
    case PlaceRole:
        return place(hit);
    case CompletedRole:
        return completed(hit);
    case SpokenRole:
        return spoken(hit);
    case PlainTextRole: {
        QString text;
        hitText(hit, &text);
        return text;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> SearchHitModel::roleNames() const
{
    return {
        {SectionRole, "section"},     {KindRole, "kind"},           {HitTextRole, "hitText"},
        {PlaceRole, "place"},         {CompletedRole, "completed"}, {SpokenRole, "spokenText"},
        {PlainTextRole, "plainText"},
    };
}

int SearchHitModel::count() const
{
    return int(m_hits.size());
}

void SearchHitModel::setHits(std::shared_ptr<const search::SearchData> data,
                             const search::Hits& hits)
{
    // Taken before the reset, so that countChanged goes out only when the number differs: 5 hits
    // replaced by 5 others reset the list without it.
    const int before = count();
    beginResetModel();
    m_data = std::move(data);
    m_words = hits.words;
    m_hits.clear();
    m_hits.reserve(hits.projects.size() + hits.tasks.size() + hits.notes.size());
    for (const int row : hits.projects)
        m_hits.append({Kind::Project, row});
    for (const int row : hits.tasks)
        m_hits.append({Kind::Task, row});
    for (const int row : hits.notes)
        m_hits.append({Kind::Note, row});
    endResetModel();
    if (count() != before)
        emit countChanged();
}

void SearchHitModel::clear()
{
    // Only the hits and words are emptied. The data is handed back in, so searchData() still
    // answers after a clear.
    setHits(m_data, {});
}

const SearchHitModel::Hit& SearchHitModel::at(int row) const
{
    return m_hits.at(row);
}

QString SearchHitModel::hitText(const Hit& hit, QString* plain) const
{
    // UTF-16 units kept on each side of the first match. Only a note is cut: the names pass false
    // for lineAround and are shown whole.
    constexpr int Around = 40;
    switch (hit.kind) {
    case Kind::Project:
        return search::markedText(m_data->projects.at(hit.row).name, m_words, false, Around, plain);
    case Kind::Task:
        return search::markedText(m_data->tasks.at(hit.row).name, m_words, false, Around, plain);
    case Kind::Note:
        break;
    }
    return search::markedText(m_data->noteText(hit.row), m_words, true, Around, plain);
}

QString SearchHitModel::spoken(const Hit& hit) const
{
    QString text;
    // The plain text is used because the marked one carries tags. A completed task is spoken as
    // "Buy paint, Completed, House".
    hitText(hit, &text);
    if (completed(hit))
        text += QStringLiteral(", ") + tr("Completed");
    const QString where = place(hit);
    if (!where.isEmpty())
        text += QStringLiteral(", ") + where;
    return text;
}

QString SearchHitModel::place(const Hit& hit) const
{
    switch (hit.kind) {
    case Kind::Project:
        return {};
    case Kind::Task:
        return m_data->projectName(m_data->tasks.at(hit.row).projectId);
    case Kind::Note:
        break;
    }
    // A note knows only its task, so the project is reached through it. Without that task the
    // place is empty; without a project name the task's name stands alone.
    const search::SearchData::Task* task = m_data->task(m_data->noteTaskId(hit.row));
    if (!task)
        return {};
    const QString project = m_data->projectName(task->projectId);
    return project.isEmpty() ? task->name : tr("%1 · %2").arg(task->name, project);
}

bool SearchHitModel::completed(const Hit& hit) const
{
    switch (hit.kind) {
    case Kind::Project:
        return m_data->projects.at(hit.row).completed;
    case Kind::Task:
        return m_data->tasks.at(hit.row).completed;
    case Kind::Note:
        break;
    }
    return false;
}

} // namespace orvanta
