/*
 * Walks row text byte by byte through a state machine, so pieces may be cut anywhere: state, match
 * count and value tail carry over between calls to feed. Each piece passes the UTF-8 decoder
 * before its bytes are stepped. The first problem sticks and later input is ignored, so finish,
 * called after the last piece, reports that one.
 */
#include "backup/RowTextCheck.h"

#include <QCoreApplication>

#include <cstring>

namespace orvanta::backup {

namespace {

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

void RowTextCheck::feed(QByteArrayView bytes)
{
    if (m_state == State::Broken)
        return;
    // Decoded only to learn whether it is UTF-8; the text itself is not kept.
    const QString decoded = m_decoder(bytes);
    if (m_decoder.hasError()) {
        breakWith(QT_TRANSLATE_NOOP("orvanta::backup", "it is not UTF-8 text"));
        return;
    }
    // Single bytes suffice here: every byte of a multi-byte UTF-8 character is above 0x7F, so none
    // can pass for a '<', '=' or '>'.
    for (const char c : bytes) {
        step(c);
        if (m_state == State::Broken)
            return;
    }
}

void RowTextCheck::breakWith(const char* problem)
{
    // Keeps only the pointer, so problem must be a string literal; finish translates it.
    m_state = State::Broken;
    m_problem = problem;
}

void RowTextCheck::step(char c)
{
    static constexpr char RowStart[] = "<row>";
    static constexpr char EndRest[] = "row>";
    switch (m_state) {
    case State::Outside:
        if (c == RowStart[m_matched]) {
            if (++m_matched == 5) {
                m_matched = 0;
                m_state = State::RowOpen;
            }
        } else {
            // A '<' that breaks a partial match may start the tag itself: in "<<row>" the second
            // one sets the count to 1 and the row is still found.
            m_matched = c == '<' ? 1 : 0;
        }
        return;
    case State::RowOpen:
        if (c != '<')
            return breakWith(
                QT_TRANSLATE_NOOP("orvanta::backup", "a row holds text outside its fields"));
        m_state = State::TagStart;
        return;
    case State::TagStart:
        if (c == '/') {
            m_state = State::EndTag;
            m_matched = 0;
        } else if (isNameChar(c)) {
            m_state = State::Name;
        } else {
            breakWith(QT_TRANSLATE_NOOP("orvanta::backup", "a field has no name"));
        }
        return;
    case State::EndTag:
        if (c != EndRest[m_matched])
            return breakWith(QT_TRANSLATE_NOOP("orvanta::backup", "a row's end is broken"));
        if (++m_matched == 4) {
            m_matched = 0;
            ++m_rows;
            m_state = State::Outside;
        }
        return;
    case State::Name:
        if (c == '=')
            m_state = State::Equals;
        else if (!isNameChar(c))
            breakWith(QT_TRANSLATE_NOOP("orvanta::backup", "a field's name is broken"));
        return;
    case State::Equals:
        if (c != '=')
            return breakWith(QT_TRANSLATE_NOOP("orvanta::backup", "a field's name is broken"));
        m_state = State::Value;
        // Without this reset, the previous field's last bytes could count towards "</row" in this
        // value.
        m_tailSize = 0;
        return;
    case State::Value:
        if (c == '>') {
            // The row scan ends a row at the nearest "</row>", even inside a value.
            if (m_tailSize == 5 && std::memcmp(m_tail, "</row", 5) == 0)
                return breakWith(QT_TRANSLATE_NOOP("orvanta::backup", "a row ends inside a field"));
            m_state = State::RowOpen;
            return;
        }
        if (m_tailSize < 5) {
            m_tail[m_tailSize++] = c;
        } else {
            // Slides the window by one byte: for "ab</row" it holds "ab</r", then "b</ro", then
            // "</row".
            std::memmove(m_tail, m_tail + 1, 4);
            m_tail[4] = c;
        }
        return;
    case State::Broken:
        return;
    }
}

bool RowTextCheck::finish(QString* problem)
{
    if (m_state == State::Broken) {
        *problem = QCoreApplication::translate("orvanta::backup", m_problem);
        return false;
    }
    // Input without any row also ends in Outside and passes, with a count of 0.
    if (m_state != State::Outside) {
        *problem = QCoreApplication::translate("orvanta::backup", "its last row is cut off");
        return false;
    }
    return true;
}

} // namespace orvanta::backup
