/*
 * Counts each browse and answers it from a zero timer, reading the path only when the timer fires,
 * so setAnswer() may still follow browse().
 */
#include "platform/testing/FakeArchivePicker.h"

#include <QTimer>

namespace orvanta {

void FakeArchivePicker::browse()
{
    ++browseCount;
    QTimer::singleShot(0, this, [this] {
        if (m_path.isEmpty())
            emit canceled();
        else
            emit chosen(m_path);
    });
}

} // namespace orvanta
