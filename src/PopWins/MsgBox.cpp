#include "PopWins/MsgBox.h"

namespace orvanta {

void MsgBox::setMessage(const QString& message)
{
    m_message = message;
    // Set before the box is built, the text reaches lb_title once it has been built.
    if (isOpen() && m_title != m_message) {
        m_title = m_message;
        emit titleTextChanged();
    }
}

QString MsgBox::titleText() const
{
    return m_title;
}

void MsgBox::CloseWin()
{
    finish(false);
}

void MsgBox::attached()
{
    PopupLogic::attached();
    if (m_title != m_message) {
        m_title = m_message;
        emit titleTextChanged();
    }
}

} // namespace orvanta
