#pragma once

#include "data/Records.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace orvanta {

// One listed note: the stored values, its running number within its task and the stage size
// that its row lays itself out by.
struct NoteItem {
    int ID = 0;
    QString Note_ID;
    QString Note_Type;
    QString Note_Text;
    QString Note_Time;
    QString Note_Done;
    QString Attachment;
    int AppHeight = 0;
    double App_width = 0;

    // The listed note of a record: number is its running number within its task; the sizes
    // are the stage's.
    static NoteItem of(const NoteRecord& note, int number, int appHeight, double appWidth);
    // The note list item object, as the note screen is pushed with it.
    QVariantMap toMap() const;
    friend bool operator==(const NoteItem&, const NoteItem&) = default;
};

// The notes of one task, newest last; its roles are the note list item object's keys.
class NoteListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NoteIdRole,
        NoteTypeRole,
        NoteTextRole,
        NoteTimeRole,
        NoteDoneRole,
        AttachmentRole,
        AppHeightRole,
        AppWidthRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const;
    const QList<NoteItem>& items() const;
    // Replaces every row at once.
    void reset(QList<NoteItem> items);
    Q_INVOKABLE QVariantMap get(int row) const;

signals:
    void countChanged();

private:
    QList<NoteItem> m_items;
};

} // namespace orvanta
