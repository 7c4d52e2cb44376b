/*
 * Serves a long text to a view as a list model with one row per part. setText cuts the text with
 * split inside a model reset, so views drop their old rows before rowCount and data answer from
 * the new ones. Line breaks are removed, but a space at a cut stays with the earlier part.
 */
#include "Windows/TextParts.h"

namespace orvanta {

QStringList TextParts::split(const QString& text)
{
    QStringList parts;
    const QStringView all(text);
    qsizetype lineStart = 0;
    // The "<=" gives empty text one empty part, and "a\n" the parts "a" and "".
    while (lineStart <= all.size()) {
        qsizetype lineEnd = all.indexOf(u'\n', lineStart);
        if (lineEnd < 0)
            lineEnd = all.size();
        QStringView line = all.sliced(lineStart, lineEnd - lineStart);
        if (line.endsWith(u'\r'))
            line.chop(1);
        while (line.size() > MaxPartLength) {
            // After the last space that keeps the part within its length: words stay whole.
            const qsizetype space = line.first(MaxPartLength).lastIndexOf(u' ');
            const qsizetype cut = space > 0 ? space + 1 : MaxPartLength;
            parts.append(line.first(cut).toString());
            line = line.sliced(cut);
        }
        parts.append(line.toString());
        lineStart = lineEnd + 1;
    }
    return parts;
}

void TextParts::setText(const QString& text)
{
    // The second test lets a first empty text through, so it still gets its row.
    if (text == m_text && !m_parts.isEmpty())
        return;
    beginResetModel();
    m_text = text;
    m_parts = split(text);
    endResetModel();
    emit textChanged();
}

int TextParts::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_parts.size());
}

QVariant TextParts::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        role != PartRole)
        return {};
    return m_parts.at(index.row());
}

QHash<int, QByteArray> TextParts::roleNames() const
{
    return {{PartRole, "part"}};
}

} // namespace orvanta
