/*
 * Appends each text share to calls, in the order asked.
 */
#include "platform/testing/FakeShareSheet.h"

namespace orvanta {

void FakeShareSheet::share(const QString& title, const QString& text, const QString& caption)
{
    calls.append({title, text, caption});
}

} // namespace orvanta
