/*
 * Serves a list of notes to QML, role by role for delegates and as whole maps for a screen that is
 * pushed. NoteItem::of joins a stored record with its number and the stage size, reset swaps in a
 * finished list, and data and get read from it. The keys in toMap and the names in roleNames have
 * to stay equal, since both describe the same item.
 */
#include "Windows/NoteListModel.h"

namespace orvanta {

NoteItem NoteItem::of(const NoteRecord& note, int number, int appHeight, double appWidth)
{
    NoteItem item;
    item.ID = number;
    item.Note_ID = note.Note_ID;
    item.Note_Type = note.Note_Type;
    item.Note_Text = note.Note_Text;
    item.Note_Time = note.Note_Time;
    item.Note_Done = note.Note_Done;
    item.Attachment = note.Attachment;
    item.AppHeight = appHeight;
    item.App_width = appWidth;
    return item;
}

QVariantMap NoteItem::toMap() const
{
    return {
        {QStringLiteral("ID"), ID},
        {QStringLiteral("Note_ID"), Note_ID},
        {QStringLiteral("Note_Type"), Note_Type},
        {QStringLiteral("Note_Text"), Note_Text},
        {QStringLiteral("Note_Time"), Note_Time},
        {QStringLiteral("Note_Done"), Note_Done},
        {QStringLiteral("Attachment"), Attachment},
        {QStringLiteral("AppHeight"), AppHeight},
        {QStringLiteral("App_width"), App_width},
    };
}

int NoteListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself a row, and rows have no children, so the list stays flat.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant NoteListModel::data(const QModelIndex& index, int role) const
{
    // Lets only an index of an existing top-level row through, which at() below relies on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const NoteItem& item = m_items.at(index.row());
    switch (role) {
    case IdRole:
        return item.ID;
    case NoteIdRole:
        return item.Note_ID;
    case NoteTypeRole:
        return item.Note_Type;
    // A view that asks for no special role shows the note's text.
    case Qt::DisplayRole:
    case NoteTextRole:
        return item.Note_Text;
    case NoteTimeRole:
        return item.Note_Time;
    case NoteDoneRole:
        return item.Note_Done;
    case AttachmentRole:
        return item.Attachment;
    case AppHeightRole:
        return item.AppHeight;
    case AppWidthRole:
        return item.App_width;
    default:
        return {};
    }
}

QHash<int, QByteArray> NoteListModel::roleNames() const
{
    return {
        {IdRole, "ID"},
        {NoteIdRole, "Note_ID"},
        {NoteTypeRole, "Note_Type"},
        {NoteTextRole, "Note_Text"},
        {NoteTimeRole, "Note_Time"},
        {NoteDoneRole, "Note_Done"},
        {AttachmentRole, "Attachment"},
        {AppHeightRole, "AppHeight"},
        {AppWidthRole, "App_width"},
    };
}

int NoteListModel::count() const
{
    return int(m_items.size());
}

const QList<NoteItem>& NoteListModel::items() const
{
    return m_items;
}

void NoteListModel::reset(QList<NoteItem> items)
{
    // Compared before the move, because the old size is gone afterwards.
    const bool countChanges = items.size() != m_items.size();
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

QVariantMap NoteListModel::get(int row) const
{
    // A QML view's index is -1 when no row is current; that gives an empty map.
    if (row < 0 || row >= m_items.size())
        return {};
    return m_items.at(row).toMap();
}

} // namespace orvanta
