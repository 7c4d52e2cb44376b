/*
 * Serves a flat list of task records to QML, either role by role through data or as a whole map
 * through get. The screen height is not part of a record: it is held once for the list and added
 * to each row as AppHeight. Replacing the tasks resets the model, while a new height only marks
 * that one role as changed.
 */
#include "Windows/TaskListModel.h"

namespace orvanta {

namespace {

const QHash<int, QByteArray>& roles()
{
    static const QHash<int, QByteArray> names{
        {TaskListModel::TaskIdRole, "Task_ID"},
        {TaskListModel::TaskNameRole, "Task_Name"},
        {TaskListModel::MainTaskIdRole, "Main_Task_ID"},
        {TaskListModel::TaskImportanceRole, "Task_Importance"},
        {TaskListModel::ProgressRole, "Progress"},
        {TaskListModel::DoneRole, "Done"},
        {TaskListModel::LastUpdateRole, "LastUpdate"},
        {TaskListModel::ExpensesRole, "Expenses"},
        {TaskListModel::AppHeightRole, "AppHeight"},
    };
    return names;
}

} // namespace

TaskListModel::TaskListModel(QObject* parent) : QAbstractListModel(parent) {}

int TaskListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows have no children here.
    return parent.isValid() ? 0 : int(m_tasks.size());
}

QVariant TaskListModel::data(const QModelIndex& index, int role) const
{
    // Turns away indexes of another model or past the end, so at() below gets an existing row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TaskRecord& task = m_tasks.at(index.row());
    switch (role) {
    case TaskIdRole:
        return task.Task_ID;
    case TaskNameRole:
        return task.Task_Name;
    case MainTaskIdRole:
        return task.Main_Task_ID;
    case TaskImportanceRole:
        return task.Task_Importance;
    case ProgressRole:
        return task.Progress;
    case DoneRole:
        return task.Done;
    case LastUpdateRole:
        return task.LastUpdate;
    case ExpensesRole:
        return task.Expenses;
    case AppHeightRole:
        return m_appHeight;
    default:
        return {};
    }
}

QHash<int, QByteArray> TaskListModel::roleNames() const
{
    return roles();
}

int TaskListModel::count() const
{
    return int(m_tasks.size());
}

void TaskListModel::setTasks(const QList<TaskRecord>& tasks, int appHeight)
{
    // Taken before the swap: replacing three tasks with three others resets the rows but emits no
    // countChanged.
    const int before = count();
    beginResetModel();
    m_tasks = tasks;
    m_appHeight = appHeight;
    endResetModel();
    if (count() != before)
        emit countChanged();
}

void TaskListModel::clear()
{
    // Passes the current height back in, so emptying the list does not lose it.
    setTasks({}, m_appHeight);
}

void TaskListModel::setAppHeight(int appHeight)
{
    if (appHeight == m_appHeight)
        return;
    m_appHeight = appHeight;
    // An empty list would give a last row of -1, which is no valid index; with three rows the
    // range is 0 to 2.
    if (!m_tasks.isEmpty())
        emit dataChanged(index(0), index(count() - 1), {AppHeightRole});
}

int TaskListModel::appHeight() const
{
    return m_appHeight;
}

QVariantMap TaskListModel::get(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return itemOf(m_tasks.at(row), m_appHeight);
}

QVariantMap TaskListModel::itemOf(const TaskRecord& task, int appHeight)
{
    QVariantMap item;
    // The keys come from the record's own field names, so get returns them without a second list
    // here.
    for (const QStringView field : TaskRecord::fieldNames())
        item.insert(field.toString(), task.field(field));
    item.insert(QStringLiteral("AppHeight"), appHeight);
    return item;
}

} // namespace orvanta
