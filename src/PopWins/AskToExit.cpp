/*
 * Hands the tapped button's code on as the single result of a committed close.
 */
#include "PopWins/AskToExit.h"

namespace orvanta {

void AskToExit::CloseWin(int code)
{
    finish(true, {code});
}

} // namespace orvanta
