#include "data/RowText.h"

namespace orvanta::rowtext {

namespace {

constexpr QStringView EncodedAmp = u"&amp;";
constexpr QStringView EncodedLt = u"&lt;";
constexpr QStringView EncodedGt = u"&gt;";

// Which encoded form starts at text[i], if any.
qsizetype entityAt(QStringView text, qsizetype i, QChar* decoded)
{
    const QStringView rest = text.sliced(i);
    if (rest.startsWith(EncodedLt)) {
        *decoded = u'<';
        return EncodedLt.size();
    }
    if (rest.startsWith(EncodedGt)) {
        *decoded = u'>';
        return EncodedGt.size();
    }
    if (rest.startsWith(EncodedAmp)) {
        *decoded = u'&';
        return EncodedAmp.size();
    }
    return 0;
}

bool containsLineBreak(QStringView text)
{
    for (QChar c : text) {
        if (isLineBreak(c))
            return true;
    }
    return false;
}

} // namespace

QList<QStringView> scanRows(QStringView text)
{
    QList<QStringView> rows;
    forEachRow(text, [&rows](QStringView row) { rows.append(row); });
    return rows;
}

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x2028 || u == 0x2029;
}

QStringView firstSingleLineRow(QStringView text)
{
    // Like "<row>.*?</row>" with a dot that stops at line breaks: a start whose row is
    // broken by a line break fails, and the search goes on at the next "<row>".
    qsizetype from = 0;
    while (true) {
        const qsizetype start = text.indexOf(RowStart, from);
        if (start < 0)
            return {};
        const qsizetype end = text.indexOf(RowEnd, start + RowStart.size());
        if (end < 0)
            return {};
        const QStringView between = text.sliced(start, end - start);
        if (!containsLineBreak(between))
            return text.sliced(start, end + RowEnd.size() - start);
        from = start + 1;
    }
}

QStringView rawValue(QStringView name, QStringView row)
{
    // Search "<name==" in one go: the leading "<" keeps Task_ID from matching the tail of
    // Main_Task_ID.
    qsizetype from = 0;
    while (true) {
        const qsizetype lt = row.indexOf(u'<', from);
        if (lt < 0)
            return {};
        const QStringView rest = row.sliced(lt + 1);
        if (rest.startsWith(name) && rest.sliced(name.size()).startsWith(u"==")) {
            const qsizetype valueStart = lt + 1 + name.size() + 2;
            qsizetype valueEnd = row.indexOf(u'>', valueStart);
            if (valueEnd < 0)
                valueEnd = row.size();
            // A non-null view even for an empty value.
            return QStringView(row.data() + valueStart, valueEnd - valueStart);
        }
        from = lt + 1;
    }
}

void rawValues(QStringView row, const QStringView* names, QStringView* values, qsizetype count)
{
    qsizetype missing = count;
    for (qsizetype k = 0; k < count; ++k)
        values[k] = QStringView();
    qsizetype from = 0;
    while (missing > 0) {
        const qsizetype lt = row.indexOf(u'<', from);
        if (lt < 0)
            return;
        const QStringView rest = row.sliced(lt + 1);
        for (qsizetype k = 0; k < count; ++k) {
            if (!values[k].isNull())
                continue;
            const QStringView name = names[k];
            if (rest.startsWith(name) && rest.sliced(name.size()).startsWith(u"==")) {
                const qsizetype valueStart = lt + 1 + name.size() + 2;
                qsizetype valueEnd = row.indexOf(u'>', valueStart);
                if (valueEnd < 0)
                    valueEnd = row.size();
                values[k] = QStringView(row.data() + valueStart, valueEnd - valueStart);
                --missing;
            }
        }
        from = lt + 1;
    }
}

bool valueEquals(QStringView name, QStringView row, QStringView value)
{
    const QStringView raw = rawValue(name, row);
    if (!raw.contains(u'&'))
        return raw == value;
    return decodeValue(raw) == value;
}

QString getValString(QStringView name, QStringView row)
{
    return decodeValue(rawValue(name, row));
}

QString this_getValString(QStringView name, QStringView row)
{
    const QStringView raw = rawValue(name, row);
    if (containsLineBreak(raw))
        return {};
    return decodeValue(raw);
}

bool needsEncoding(QStringView value)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'<' || c == u'>')
            return true;
        QChar ignored;
        if (c == u'&' && entityAt(value, i, &ignored) > 0)
            return true;
    }
    return false;
}

QString encodeValue(QStringView value)
{
    if (!needsEncoding(value))
        return value.toString();
    QString out;
    out.reserve(value.size() + 16);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        QChar ignored;
        if (c == u'<')
            out += EncodedLt;
        else if (c == u'>')
            out += EncodedGt;
        else if (c == u'&' && entityAt(value, i, &ignored) > 0)
            out += EncodedAmp;
        else
            out += c;
    }
    return out;
}

QString decodeValue(QStringView stored)
{
    const qsizetype firstAmp = stored.indexOf(u'&');
    if (firstAmp < 0)
        return stored.toString();
    QString out;
    out.reserve(stored.size());
    out += stored.first(firstAmp);
    for (qsizetype i = firstAmp; i < stored.size();) {
        QChar decoded;
        const qsizetype len = stored[i] == u'&' ? entityAt(stored, i, &decoded) : 0;
        if (len > 0) {
            out += decoded;
            i += len;
        } else {
            out += stored[i];
            ++i;
        }
    }
    return out;
}

void appendField(QString& row, QStringView name, QStringView value)
{
    row += u'<';
    row += name;
    row += u"==";
    if (needsEncoding(value))
        row += encodeValue(value);
    else
        row += value;
    row += u'>';
}

} // namespace orvanta::rowtext
