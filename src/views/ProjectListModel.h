#pragma once

#include "views/ProjectListItem.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace orvanta {

// The home screen's list of project list item objects, in the order of the rows of
// taskdata.dat. Its roles are the item's keys.
class ProjectListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home screen makes its project list.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit ProjectListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const;
    // The role of a key of the list item object.
    static int roleOf(ProjectListItem::Key key);

    void setItems(QList<ProjectListItem> items);
    void clear();
    const ProjectListItem& at(int row) const;
    // The item handed to the card and to the project screen; empty for a row out of range.
    Q_INVOKABLE QVariantMap get(int row) const;
    // The screen's height arrived or changed after the list was made.
    void setAppHeight(int height);

signals:
    void countChanged();

private:
    QList<ProjectListItem> m_items;
};

} // namespace orvanta
