/*
 * Serves a flat list of project items to QML, each item key being one role. Roles are keys shifted
 * by a fixed offset, which data() undoes before asking the item for its value. Replacing the list
 * resets the model, while a new screen height only updates the existing rows.
 */
#include "views/ProjectListModel.h"

namespace orvanta {

ProjectListModel::ProjectListModel(QObject* parent) : QAbstractListModel(parent) {}

// The list has no tree below it, so a valid parent has no rows.
int ProjectListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

int ProjectListModel::count() const
{
    return int(m_items.size());
}

int ProjectListModel::roleOf(ProjectListItem::Key key)
{
    // Task_ID, key 0, is role 257 and AppHeight, key 19, is role 276.
    return Qt::UserRole + 1 + key;
}

QVariant ProjectListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Built-in roles fall below the offset: Qt::DisplayRole, 0, gives -257 and so an empty value.
    const int key = role - roleOf(ProjectListItem::Key(0));
    if (key < 0 || key >= ProjectListItem::KeyCount)
        return {};
    return m_items.at(index.row()).value(ProjectListItem::Key(key));
}

QHash<int, QByteArray> ProjectListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int key = 0; key < ProjectListItem::KeyCount; ++key)
        names.insert(roleOf(ProjectListItem::Key(key)), ProjectListItem::keys().at(key).toUtf8());
    return names;
}

void ProjectListModel::setItems(QList<ProjectListItem> items)
{
    const qsizetype before = m_items.size();
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
    // Sent after the reset has ended, so handlers see the new rows; a new list of equal length
    // sends no countChanged().
    if (m_items.size() != before)
        emit countChanged();
}

void ProjectListModel::clear()
{
    setItems({});
}

// The row must be in range; unlike get(), this does no check of its own.
const ProjectListItem& ProjectListModel::at(int row) const
{
    return m_items.at(row);
}

QVariantMap ProjectListModel::get(int row) const
{
    if (row < 0 || row >= m_items.size())
        return {};
    return m_items.at(row).toMap();
}

void ProjectListModel::setAppHeight(int height)
{
    // Without rows there would be no valid first and last index to report.
    if (m_items.isEmpty())
        return;
    for (ProjectListItem& item : m_items)
        item.appHeight = height;
    emit dataChanged(index(0), index(int(m_items.size()) - 1),
                     {roleOf(ProjectListItem::AppHeight)});
}

} // namespace orvanta
