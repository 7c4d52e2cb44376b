#include "data/Numbers.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace orvanta {

namespace {

bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f';
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

constexpr qint64 Max = std::numeric_limits<qint64>::max();
constexpr qint64 Min = std::numeric_limits<qint64>::min();

} // namespace

qint64 readWholeNumber(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    const QStringView t = text.sliced(begin, end - begin);

    // Check the whole text against: sign? (digits (. digits*)? | . digits) (e sign? digits)?
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    const qsizetype intStart = i;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    const qsizetype intEnd = i;
    qsizetype fracDigits = 0;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) {
            ++i;
            ++fracDigits;
        }
    }
    if (intEnd == intStart && fracDigits == 0)
        return 0;
    bool hasExponent = false;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        const qsizetype expStart = i;
        while (i < t.size() && isDigit(t[i]))
            ++i;
        if (i == expStart)
            return 0;
        hasExponent = true;
    }
    if (i != t.size())
        return 0;

    if (hasExponent) {
        bool ok = false;
        const double d = QLocale::c().toDouble(t, &ok);
        if (!ok && !std::isinf(d))
            return 0;
        const double cut = std::trunc(d);
        if (cut >= 9223372036854775807.0)
            return Max;
        if (cut <= -9223372036854775808.0)
            return Min;
        return static_cast<qint64>(cut);
    }

    // Digits only before the point: exact, saturating at the 64-bit limits.
    quint64 magnitude = 0;
    const quint64 limit = negative ? quint64(Max) + 1 : quint64(Max);
    for (qsizetype k = intStart; k < intEnd; ++k) {
        const unsigned digit = t[k].unicode() - u'0';
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (negative)
        return magnitude == quint64(Max) + 1 ? Min : -static_cast<qint64>(magnitude);
    return static_cast<qint64>(magnitude);
}

int readWholeNumberInt(QStringView text)
{
    const qint64 n = readWholeNumber(text);
    if (n > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (n < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(n);
}

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? Max : Min;
    return sum;
}

} // namespace orvanta
