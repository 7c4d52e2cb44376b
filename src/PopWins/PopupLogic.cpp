/*
 * Moves a pop-up from built to finished and reports each change through prompts(). Two flags are
 * kept apart: m_open guards the reports, m_closing the start of a close.
 */
#include "PopWins/PopupLogic.h"

#include "AppServices.h"

namespace orvanta {

PopupLogic::~PopupLogic()
{
    // A pop-up that goes away with its screen ends not committed.
    if (m_open && services())
        prompts().popupFinished(this, false, {});
}

bool PopupLogic::isOpen() const
{
    return m_open;
}

void PopupLogic::attached()
{
    m_open = true;
    prompts().popupBuilt(this);
}

bool PopupLogic::beginClose()
{
    if (m_closing)
        return false;
    m_closing = true;
    return true;
}

void PopupLogic::finish(bool committed, const QVariantList& result)
{
    // Also set for a plain close, so that a later beginClose() returns false.
    m_closing = true;
    if (!m_open)
        return;
    m_open = false;
    if (services())
        prompts().popupFinished(this, committed, result);
    emit finished(committed, result);
}

} // namespace orvanta
