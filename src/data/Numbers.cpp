/*
 * Reads whole numbers from UTF-16 text or raw bytes and adds them without wrapping. Both
 * readWholeNumber overloads run the same template, which looks at characters through unitAt, so
 * the two kinds of input follow one grammar.
 */
#include "data/Numbers.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvanta {

namespace {

bool isBlank(char16_t u)
{
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Characters of either view as UTF-16 code units; a byte above 0x7f is never part of a
// number, so it may stand for the character that it starts.
inline char16_t unitAt(QStringView t, qsizetype i)
{
    return t[i].unicode();
}
inline char16_t unitAt(QByteArrayView t, qsizetype i)
{
    return char16_t(static_cast<unsigned char>(t[i]));
}

constexpr qint64 Max = std::numeric_limits<qint64>::max();
constexpr qint64 Min = std::numeric_limits<qint64>::min();

double toDouble(QStringView t, bool* ok)
{
    return QLocale::c().toDouble(t, ok);
}
// Called after the grammar check has passed, when the bytes are plain ASCII and Latin-1 decodes
// them exactly.
double toDouble(QByteArrayView t, bool* ok)
{
    return QLocale::c().toDouble(QString::fromLatin1(t), ok);
}

// Walks the whole text against the grammar before converting, so a bad tail spoils the number:
// "12a" gives 0. With an exponent the value goes through double, without one digit by digit:
// "1.5e3" gives 1500, "-7.9" gives -7 and ".5" gives 0.
template <typename View> qint64 readNumber(View text)
{
    // The common case first: a short run of digits. 18 digits always fit in 64 bits; 19 may
    // not, so longer runs take the saturating path below.
    if (!text.isEmpty() && text.size() <= 18) {
        qint64 quick = 0;
        qsizetype k = 0;
        for (; k < text.size() && isDigit(unitAt(text, k)); ++k)
            quick = quick * 10 + (unitAt(text, k) - u'0');
        // A sign, blank or point ends the loop early; the partial value is dropped and the full
        // path starts over.
        if (k == text.size())
            return quick;
    }

    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(unitAt(text, begin)))
        ++begin;
    while (end > begin && isBlank(unitAt(text, end - 1)))
        --end;
    const View t = text.sliced(begin, end - begin);

    // Check the whole text against: sign? (digits (. digits*)? | . digits) (e sign? digits)?
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (unitAt(t, i) == u'+' || unitAt(t, i) == u'-')) {
        negative = unitAt(t, i) == u'-';
        ++i;
    }
    const qsizetype intStart = i;
    while (i < t.size() && isDigit(unitAt(t, i)))
        ++i;
    const qsizetype intEnd = i;
    qsizetype fracDigits = 0;
    if (i < t.size() && unitAt(t, i) == u'.') {
        ++i;
        while (i < t.size() && isDigit(unitAt(t, i))) {
            ++i;
            ++fracDigits;
        }
    }
    // A lone sign or a lone point holds no digit and is no number.
    if (intEnd == intStart && fracDigits == 0)
        return 0;
    bool hasExponent = false;
    if (i < t.size() && (unitAt(t, i) == u'e' || unitAt(t, i) == u'E')) {
        ++i;
        if (i < t.size() && (unitAt(t, i) == u'+' || unitAt(t, i) == u'-'))
            ++i;
        const qsizetype expStart = i;
        while (i < t.size() && isDigit(unitAt(t, i)))
            ++i;
        if (i == expStart)
            return 0;
        hasExponent = true;
    }
    if (i != t.size())
        return 0;

    if (hasExponent) {
        bool ok = false;
        const double d = toDouble(t, &ok);
        // An exponent too large is reported as not ok but with an infinity, which must reach the
        // limits below instead of becoming 0.
        if (!ok && !std::isinf(d))
            return 0;
        const double cut = std::trunc(d);
        // As a double this constant rounds up to 2^63, one more than qint64 holds, so equality
        // must saturate too; casting such a double is undefined.
        if (cut >= 9223372036854775807.0)
            return Max;
        if (cut <= -9223372036854775808.0)
            return Min;
        return static_cast<qint64>(cut);
    }

    // Digits only before the point: exact, saturating at the 64-bit limits.
    quint64 magnitude = 0;
    // The negative side reaches one further, since the magnitude of Min is Max + 1.
    const quint64 limit = negative ? quint64(Max) + 1 : quint64(Max);
    for (qsizetype k = intStart; k < intEnd; ++k) {
        const unsigned digit = unitAt(t, k) - u'0';
        // Tested before multiplying, so magnitude itself cannot wrap. With Max as the limit,
        // 922337203685477580 followed by 7 still fits, followed by 8 it saturates.
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    // The magnitude of Min does not fit in qint64, so it cannot be cast and then negated.
    if (negative)
        return magnitude == quint64(Max) + 1 ? Min : -static_cast<qint64>(magnitude);
    return static_cast<qint64>(magnitude);
}

} // namespace

bool isDecimalDigits(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return isDigit(c.unicode()); });
}

qint64 readWholeNumber(QStringView text)
{
    return readNumber(text);
}

qint64 readWholeNumber(QByteArrayView utf8)
{
    return readNumber(utf8);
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

int averageProgress(int taskCount, qint64 progressSum)
{
    if (taskCount == 0)
        return 0;
    // A sum of 200 over 3 tasks is 66.67 and gives 66.
    const double value = std::trunc(double(progressSum) / taskCount);
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::clamp(value, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    // Addition overflows only when both operands have the same sign, so the sign of b tells which
    // limit was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? Max : Min;
    return sum;
}

} // namespace orvanta
