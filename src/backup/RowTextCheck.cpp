#include "backup/RowTextCheck.h"

#include "data/RowText.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace orvanta::backup {

namespace {

constexpr QByteArrayView RowStart{"<row>"};
constexpr QByteArrayView RowEnd{"</row>"};

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// What the separator lines are made of.
bool isSeparatorChar(char c)
{
    return c == '\r' || c == '\n' || c == '*';
}

// What is wrong with the fields of row between from and stop (a row's text after "<row>", up
// to its "</row>"), or null. cut: the row's end is missing, so a field that runs to stop is
// cut off rather than broken.
const char* fieldProblem(QByteArrayView row, qsizetype from, qsizetype stop, bool cut)
{
    qsizetype i = from;
    while (i < stop) {
        if (row[i] != '<')
            return QT_TRANSLATE_NOOP("orvanta::backup", "a row holds text outside its fields");
        if (++i == stop)
            return nullptr;
        if (row[i] == '/')
            return QT_TRANSLATE_NOOP("orvanta::backup", "a row's end is broken");
        if (!isNameChar(row[i]))
            return QT_TRANSLATE_NOOP("orvanta::backup", "a field has no name");
        while (i < stop && isNameChar(row[i]))
            ++i;
        for (int equals = 0; equals < 2; ++equals, ++i) {
            if (i == stop)
                return cut ? nullptr
                           : QT_TRANSLATE_NOOP("orvanta::backup", "a field's name is broken");
            if (row[i] != '=')
                return QT_TRANSLATE_NOOP("orvanta::backup", "a field's name is broken");
        }
        const void* end = std::memchr(row.data() + i, '>', size_t(stop - i));
        if (!end)
            return cut ? nullptr
                       : QT_TRANSLATE_NOOP("orvanta::backup", "a row ends inside a field");
        i = static_cast<const char*>(end) - row.data() + 1;
    }
    return nullptr;
}

} // namespace

void RowTextCheck::feed(QByteArrayView bytes)
{
    if (m_problem || bytes.isEmpty())
        return;
    m_pending.append(bytes.data(), bytes.size());
    if (!checkUtf8(false))
        return;
    if (std::memchr(bytes.data(), '\0', size_t(bytes.size())))
        return breakWith(QT_TRANSLATE_NOOP("orvanta::backup", "it holds NUL bytes"));
    scan();
}

bool RowTextCheck::checkUtf8(bool atEnd)
{
    // A character cut at the end of a piece waits for the rest of it.
    qsizetype until = m_pending.size();
    for (qsizetype back = 1; !atEnd && back <= std::min<qsizetype>(3, m_pending.size()); ++back) {
        const uchar c = uchar(m_pending[m_pending.size() - back]);
        if ((c & 0xc0) == 0x80)
            continue;
        const qsizetype length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
        if (length > back)
            until = m_pending.size() - back;
        break;
    }
    if (!QByteArrayView(m_pending).sliced(m_utf8Valid, until - m_utf8Valid).isValidUtf8()) {
        breakWith(QT_TRANSLATE_NOOP("orvanta::backup", "it is not UTF-8 text"));
        return false;
    }
    m_utf8Valid = until;
    return true;
}

void RowTextCheck::scan()
{
    const QByteArrayView text(m_pending);
    qsizetype at = 0;
    while (true) {
        while (at < text.size() && isSeparatorChar(text[at]))
            ++at;
        if (at == text.size())
            break;
        const QByteArrayView rest = text.sliced(at);
        if (!rest.startsWith(RowStart)) {
            // The start of a row that the next piece completes.
            if (rest.size() < RowStart.size() && RowStart.startsWith(rest))
                break;
            return breakWith(
                QT_TRANSLATE_NOOP("orvanta::backup", "it holds text outside its rows"));
        }
        // The store's row scan: the row ends at the nearest "</row>".
        const qsizetype end =
            rowtext::find(text, RowEnd, std::max(at + RowStart.size(), m_endFrom), 1);
        if (end < 0) {
            m_endFrom = std::max(at + RowStart.size(), text.size() - RowEnd.size() + 1);
            break;
        }
        if (const char* problem = fieldProblem(text, at + RowStart.size(), end, false))
            return breakWith(problem);
        ++m_rows;
        at = end + RowEnd.size();
        m_endFrom = 0;
    }
    m_pending.remove(0, at);
    m_endFrom = std::max<qsizetype>(0, m_endFrom - at);
    m_utf8Valid = std::max<qsizetype>(0, m_utf8Valid - at);
}

void RowTextCheck::breakWith(const char* problem)
{
    m_problem = problem;
    m_pending.clear();
}

bool RowTextCheck::finish(QString* problem)
{
    if (!m_problem && checkUtf8(true) && !m_pending.isEmpty()) {
        // What is left is a row without its end: say what is broken in it, if anything.
        const QByteArrayView text(m_pending);
        if (!text.startsWith(RowStart))
            breakWith(QT_TRANSLATE_NOOP("orvanta::backup", "it holds text outside its rows"));
        else if (const char* broken = fieldProblem(text, RowStart.size(), text.size(), true))
            breakWith(broken);
        else
            breakWith(QT_TRANSLATE_NOOP("orvanta::backup", "its last row is cut off"));
    }
    if (m_problem) {
        *problem = QCoreApplication::translate("orvanta::backup", m_problem);
        return false;
    }
    return true;
}

} // namespace orvanta::backup
