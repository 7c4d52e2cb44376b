/*
 * Ends the app from either button: the link or the tick is dealt with first, the marker is written
 * next, and quit() comes last.
 */
#include "PopWins/RateWin.h"

#include "AppServices.h"
#include "AppSettings.h"
#include "data/RecordStore.h"
#include "platform/SystemLinks.h"

namespace orvanta {

bool RateWin::doNotShowAgain() const
{
    return m_doNotShowAgain;
}

void RateWin::setDoNotShowAgain(bool ticked)
{
    if (m_doNotShowAgain == ticked)
        return;
    m_doNotShowAgain = ticked;
    emit doNotShowAgainChanged();
}

void RateWin::GoToApp()
{
    // A second tap stops here, before it can open the link again.
    if (!beginClose())
        return;
    platform().links().openLink(AppSettings::ratingLink());
    store().writeMarker(RecordStore::RatingMarker);
    platform().links().quit();
}

void RateWin::CloseWin()
{
    if (!beginClose())
        return;
    if (m_doNotShowAgain)
        store().writeMarker(RecordStore::RatingMarker);
    platform().links().quit();
}

} // namespace orvanta
