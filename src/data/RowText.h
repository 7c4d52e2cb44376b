#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <type_traits>
#include <utility>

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

// The same rule on a planning file's stored UTF-8 bytes: fewer than 10 characters once decoded.
bool bytesHoldNoRows(QByteArrayView bytes);

// The row scan: every "<row>" up to its nearest "</row>", line breaks included, in file
// order. A "<row>" without a following "</row>" is no row. The views point into text.
QList<QStringView> scanRows(QStringView text);

// Where needle next occurs in text at or after from; -1 when it does not. The search runs
// over needle[anchor], which should be the needle's rarest character. The byte form works on
// UTF-8 text as it is stored: the markers are ASCII, so rows are found at the same places.
qsizetype find(QStringView text, QStringView needle, qsizetype from = 0, qsizetype anchor = 0);
qsizetype find(QByteArrayView text, QByteArrayView needle, qsizetype from = 0,
               qsizetype anchor = 0);

namespace detail {
template <typename View> struct Marks;
template <> struct Marks<QStringView> {
    static constexpr QStringView start = RowStart;
    static constexpr QStringView end = RowEnd;
};
template <> struct Marks<QByteArrayView> {
    static constexpr QByteArrayView start{"<row>"};
    static constexpr QByteArrayView end{"</row>"};
};
} // namespace detail

// The next row of the row scan at or after from: its start and the position just past its
// "</row>"; false when there is none.
template <typename View> bool nextRow(View text, qsizetype from, qsizetype* start, qsizetype* stop)
{
    using M = detail::Marks<View>;
    const qsizetype s = find(text, M::start, from, 0);
    if (s < 0)
        return false;
    // "/" is rare inside rows, unlike "<".
    const qsizetype e = find(text, M::end, s + M::start.size(), 1);
    if (e < 0)
        return false;
    *start = s;
    *stop = e + M::end.size();
    return true;
}

// Calls f(row) for each row of the row scan, without building a list. When f returns a
// bool, false stops the scan. Works on decoded text and on stored UTF-8 bytes alike.
template <typename View, typename F> void forEachRow(View text, F&& f)
{
    qsizetype start = 0;
    qsizetype stop = 0;
    while (nextRow(text, stop, &start, &stop)) {
        const View row = text.sliced(start, stop - start);
        if constexpr (std::is_same_v<decltype(f(row)), bool>) {
            if (!f(row))
                return;
        } else {
            f(row);
        }
    }
}
template <typename F> void forEachRow(const QString& text, F&& f)
{
    forEachRow(QStringView(text), std::forward<F>(f));
}
template <typename F> void forEachRow(const QByteArray& bytes, F&& f)
{
    forEachRow(QByteArrayView(bytes), std::forward<F>(f));
}

// The single-line row scan of the preference files: the first "<row>...</row>" that lies on
// one line; a null view when there is none.
QStringView firstSingleLineRow(QStringView text);

// Line breaks for the single-line forms: LF, CR, U+2028 and U+2029.
bool isLineBreak(QChar c);

// The raw (still encoded) value of a field: after the first "<name==" up to the first ">"
// that follows; a null view when the row has no such field.
QStringView rawValue(QStringView name, QStringView row);

// Finds one field in many rows: rawValue(name, row) without building "<name==" each time.
class FieldFinder {
public:
    explicit FieldFinder(QStringView name);
    QStringView rawValue(QStringView row) const;
    // The same on a row of stored UTF-8 bytes.
    QByteArrayView rawValue(QByteArrayView row) const;

private:
    QVarLengthArray<char16_t, 48> m_needle;
    QVarLengthArray<char, 64> m_needle8;
};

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
// The encoded form that starts at stored[i] in a value's stored UTF-8 bytes, if any: its
// length, with the character it stands for in decoded; 0 when none starts there.
qsizetype encodedFormAt(QByteArrayView stored, qsizetype i, char* decoded);
bool needsEncoding(QStringView value);
// Whether a stored raw value holds an "&", the start of every encoded form.
bool hasAmpersand(QByteArrayView raw);
// The decoded text of a stored raw value.
QString decodedText(QByteArrayView raw);

// Appends "<name==" + encoded value + ">" to row.
void appendField(QString& row, QStringView name, QStringView value);

} // namespace orvanta::rowtext
