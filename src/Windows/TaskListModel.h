#pragma once

#include "data/Records.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace orvanta {

// The project screen's task list: one task list item object per listed task, in file order.
// Its roles are the object's keys, so a row's delegate and the task screen read the same map.
class TaskListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The project screen owns its task list")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        TaskIdRole = Qt::UserRole + 1,
        TaskNameRole,
        MainTaskIdRole,
        TaskImportanceRole,
        ProgressRole,
        DoneRole,
        LastUpdateRole,
        ExpensesRole,
        AppHeightRole,
    };

    explicit TaskListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const;
    // Replaces every row.
    void setTasks(const QList<TaskRecord>& tasks, int appHeight);
    void clear();
    // The screen's height changed: every row's AppHeight follows.
    void setAppHeight(int appHeight);
    int appHeight() const;
    // The task list item object of a row; empty for a row that does not exist.
    Q_INVOKABLE QVariantMap get(int row) const;
    // The task list item object of one task on a screen of that height.
    static QVariantMap itemOf(const TaskRecord& task, int appHeight);

signals:
    void countChanged();

private:
    QList<TaskRecord> m_tasks;
    int m_appHeight = 0;
};

} // namespace orvanta
