#include "data/RowText.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// Whether n bytes at a and b are equal: word compares, as the needles are short and a
// library call or a byte loop would cost more than the compare.
inline bool sameBytes(const void* a, const void* b, size_t n)
{
    const auto* p = static_cast<const unsigned char*>(a);
    const auto* q = static_cast<const unsigned char*>(b);
    if (n >= 8) {
        quint64 x = 0;
        quint64 y = 0;
        for (size_t i = 0; i + 8 <= n; i += 8) {
            std::memcpy(&x, p + i, 8);
            std::memcpy(&y, q + i, 8);
            if (x != y)
                return false;
        }
        std::memcpy(&x, p + n - 8, 8);
        std::memcpy(&y, q + n - 8, 8);
        return x == y;
    }
    for (size_t i = 0; i < n; ++i) {
        if (p[i] != q[i])
            return false;
    }
    return true;
}

template <typename Unit> inline bool sameUnits(const Unit* a, const Unit* b, qsizetype count)
{
    return sameBytes(a, b, size_t(count) * sizeof(Unit));
}

// The first position at or after from where text holds key, or -1. Inlined and vectorised:
// the row scan calls it twice per row, where a library call costs more than the search.
inline qsizetype findUnit(const char16_t* text, qsizetype from, qsizetype size, char16_t key)
{
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi16(short(key));
    for (; i + 16 <= size; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + 8));
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi16(a, wanted), _mm_cmpeq_epi16(b, wanted));
        if (_mm_movemask_epi8(hits) != 0)
            break;
    }
    for (; i + 8 <= size; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(units, wanted));
        if (mask != 0)
            return i + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    for (; i < size; ++i) {
        if (text[i] == key)
            return i;
    }
    return -1;
}

// The same for bytes.
inline qsizetype findByte(const char* text, qsizetype from, qsizetype size, char key)
{
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi8(key);
    for (; i + 32 <= size; i += 32) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + 16));
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(a, wanted), _mm_cmpeq_epi8(b, wanted));
        if (_mm_movemask_epi8(hits) != 0)
            break;
    }
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted));
        if (mask != 0)
            return i + __builtin_ctz(unsigned(mask));
    }
#endif
    for (; i < size; ++i) {
        if (text[i] == key)
            return i;
    }
    return -1;
}

} // namespace

qsizetype find(QStringView text, QStringView needle, qsizetype from, qsizetype anchor)
{
    if (from < 0 || from > text.size())
        return -1;
    if (needle.isEmpty())
        return from;
    // Jump between occurrences of one character (a vectorised search), then compare.
    const char16_t key = needle[anchor].unicode();
    qsizetype pos = from + anchor;
    while (true) {
        const qsizetype hit = findUnit(text.utf16(), pos, text.size(), key);
        if (hit < 0)
            return -1;
        const qsizetype start = hit - anchor;
        if (start + needle.size() > text.size())
            return -1;
        if (sameUnits(text.utf16() + start, needle.utf16(), needle.size()))
            return start;
        pos = hit + 1;
    }
}

qsizetype find(QByteArrayView text, QByteArrayView needle, qsizetype from, qsizetype anchor)
{
    if (from < 0 || from > text.size())
        return -1;
    if (needle.isEmpty())
        return from;
    const char key = needle[anchor];
    qsizetype pos = from + anchor;
    while (true) {
        const qsizetype hit = findByte(text.data(), pos, text.size(), key);
        if (hit < 0)
            return -1;
        const qsizetype start = hit - anchor;
        if (start + needle.size() > text.size())
            return -1;
        if (sameUnits(text.data() + start, needle.data(), needle.size()))
            return start;
        pos = hit + 1;
    }
}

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

namespace {

// The first line break at or after from, or text.size().
qsizetype lineEnd(QStringView text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (isLineBreak(text[i]))
            return i;
    }
    return text.size();
}

} // namespace

QStringView firstSingleLineRow(QStringView text)
{
    // Like "<row>.*?</row>" with a dot that stops at line breaks. A start whose line holds no
    // "</row>" after it fails, and so does every later start on that line: the search goes
    // on at the next line, so each character is looked at a bounded number of times.
    qsizetype from = 0;
    while (true) {
        const qsizetype start = find(text, RowStart, from);
        if (start < 0)
            return {};
        const qsizetype stop = lineEnd(text, start + RowStart.size());
        const QStringView line = text.first(stop);
        const qsizetype end = find(line, RowEnd, start + RowStart.size(), 1);
        if (end >= 0)
            return text.sliced(start, end + RowEnd.size() - start);
        if (stop == text.size())
            return {};
        from = stop + 1;
    }
}

FieldFinder::FieldFinder(QStringView name)
{
    // "<name==": the leading "<" keeps Task_ID from matching the tail of Main_Task_ID.
    m_needle.append(u'<');
    m_needle.append(name.utf16(), name.size());
    m_needle.append(u'=');
    m_needle.append(u'=');
    // Field names are ASCII; anything else goes through the encoder. No allocation either way,
    // as finders are made per row by the one-off lookups.
    bool ascii = true;
    for (char16_t c : m_needle)
        ascii = ascii && c < 0x80;
    if (ascii) {
        for (char16_t c : m_needle)
            m_needle8.append(char(c));
    } else {
        const QByteArray utf8 = QStringView(m_needle.constData(), m_needle.size()).toUtf8();
        m_needle8.append(utf8.constData(), utf8.size());
    }
}

QByteArrayView FieldFinder::rawValue(QByteArrayView row) const
{
    const QByteArrayView needle(m_needle8.constData(), m_needle8.size());
    const qsizetype at = find(row, needle, 0, needle.size() > 3 ? 1 : 0);
    if (at < 0)
        return {};
    const qsizetype valueStart = at + needle.size();
    const void* gt = std::memchr(row.data() + valueStart, '>', size_t(row.size() - valueStart));
    const qsizetype valueEnd = gt ? static_cast<const char*>(gt) - row.data() : row.size();
    return QByteArrayView(row.data() + valueStart, valueEnd - valueStart);
}

QStringView FieldFinder::rawValue(QStringView row) const
{
    const QStringView needle(m_needle.constData(), m_needle.size());
    // Anchored on the name's first character, rarer than "<" in a row.
    const qsizetype at = find(row, needle, 0, needle.size() > 3 ? 1 : 0);
    if (at < 0)
        return {};
    const qsizetype valueStart = at + needle.size();
    qsizetype valueEnd = row.indexOf(u'>', valueStart);
    if (valueEnd < 0)
        valueEnd = row.size();
    // A non-null view even for an empty value.
    return QStringView(row.data() + valueStart, valueEnd - valueStart);
}

QStringView rawValue(QStringView name, QStringView row)
{
    return FieldFinder(name).rawValue(row);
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
    // Like "<name==(.*?)>" with a dot that stops at line breaks. An occurrence whose value
    // crosses a line break fails, and so does every later one before that break (its value
    // ends at the same ">"): the search goes on after the break.
    const FieldFinder finder(name);
    for (qsizetype from = 0; from < row.size();) {
        const QStringView raw = finder.rawValue(row.sliced(from));
        if (raw.isNull())
            return {};
        qsizetype k = 0;
        while (k < raw.size() && !isLineBreak(raw[k]))
            ++k;
        if (k == raw.size())
            return decodeValue(raw);
        from = (raw.data() - row.data()) + k + 1;
    }
    return {};
}

qsizetype encodedFormAt(QByteArrayView stored, qsizetype i, char* decoded)
{
    // The same forms as entityAt, on stored UTF-8 bytes; compared by hand, as this runs on
    // every "&" of a file.
    const char* at = stored.data() + i;
    const qsizetype left = stored.size() - i;
    if (left >= 4 && at[0] == '&' && at[3] == ';' && at[2] == 't' &&
        (at[1] == 'l' || at[1] == 'g')) {
        *decoded = at[1] == 'l' ? '<' : '>';
        return 4;
    }
    if (left >= 5 && std::memcmp(at, "&amp;", 5) == 0) {
        *decoded = '&';
        return 5;
    }
    return 0;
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

bool bytesHoldNoRows(QByteArrayView bytes)
{
    if (bytes.size() >= 4 * MinimumRowsText)
        return false;
    return holdsNoRows(QString::fromUtf8(bytes));
}

bool hasAmpersand(QByteArrayView raw)
{
    return !raw.isEmpty() && std::memchr(raw.data(), '&', size_t(raw.size())) != nullptr;
}

QString decodedText(QByteArrayView raw)
{
    const QString text = QString::fromUtf8(raw);
    return hasAmpersand(raw) ? decodeValue(text) : text;
}

} // namespace orvanta::rowtext
