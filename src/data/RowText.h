#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <type_traits>

// The row-text format: "<row>", fields "<Name==value>", "</row>"; in the planning files each
// appended or rebuilt row is followed by the separator line. Free-text values are encoded so
// that no typed text can end a value, hide a field or end a row (see encodeValue).
namespace orvanta::rowtext {

inline constexpr QStringView RowStart = u"<row>";
inline constexpr QStringView RowEnd = u"</row>";
// CR LF, fifty asterisks, CR LF.
inline constexpr QStringView Separator =
    u"\r\n**************************************************\r\n";

// A planning file whose text is shorter than this holds no rows.
inline constexpr qsizetype MinimumRowsText = 10;
inline bool holdsNoRows(QStringView text)
{
    return text.size() < MinimumRowsText;
}

// The row scan: every "<row>" up to its nearest "</row>", line breaks included, in file
// order. A "<row>" without a following "</row>" is no row. The views point into text.
QList<QStringView> scanRows(QStringView text);

// Calls f(row) for each row of the row scan, without building a list. When f returns a
// bool, false stops the scan.
template <typename F> void forEachRow(QStringView text, F&& f)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype start = text.indexOf(RowStart, from);
        if (start < 0)
            return;
        const qsizetype end = text.indexOf(RowEnd, start + RowStart.size());
        if (end < 0)
            return;
        const qsizetype stop = end + RowEnd.size();
        const QStringView row = text.sliced(start, stop - start);
        if constexpr (std::is_same_v<decltype(f(row)), bool>) {
            if (!f(row))
                return;
        } else {
            f(row);
        }
        from = stop;
    }
}

// The single-line row scan of the preference files: the first "<row>...</row>" that lies on
// one line; a null view when there is none.
QStringView firstSingleLineRow(QStringView text);

// Line breaks for the single-line forms: LF, CR, U+2028 and U+2029.
bool isLineBreak(QChar c);

// The raw (still encoded) value of a field: after the first "<name==" up to the first ">"
// that follows; a null view when the row has no such field.
QStringView rawValue(QStringView name, QStringView row);

// The raw values of several fields in one walk over the row; values[i] is exactly
// rawValue(names[i], row). Used where one row gives several fields at once.
void rawValues(QStringView row, const QStringView* names, QStringView* values, qsizetype count);

// Whether the field's decoded value equals value, without decoding when nothing is encoded.
bool valueEquals(QStringView name, QStringView row, QStringView value);

// getValString: the decoded value of the named field, or the empty text.
QString getValString(QStringView name, QStringView row);

// this_getValString: as getValString, but a value that crosses a line break is not found.
QString this_getValString(QStringView name, QStringView row);

// Free texts: "&" that starts "&lt;", "&gt;" or "&amp;" becomes "&amp;", "<" becomes "&lt;",
// ">" becomes "&gt;". Ordinary text stays unchanged; decodeValue(encodeValue(t)) == t.
QString encodeValue(QStringView value);
QString decodeValue(QStringView stored);
bool needsEncoding(QStringView value);

// Appends "<name==" + encoded value + ">" to row.
void appendField(QString& row, QStringView name, QStringView value);

} // namespace orvanta::rowtext
