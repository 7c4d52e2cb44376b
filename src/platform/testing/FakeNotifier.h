#pragma once

#include "platform/Notifier.h"

#include <QList>

namespace orvanta {

// Records what was posted; tap() and close() stand for the person's answer, as the service
// reports it, for a notice by its place in posted.
class FakeNotifier final : public Notifier {
    Q_OBJECT
public:
    using Notifier::Notifier;

    bool post(const ProjectNotice& notice) override
    {
        if (!accepts)
            return false;
        posted.append(notice);
        m_shown.append(true);
        return true;
    }
    int shownCount() const override { return int(m_shown.count(true)); }

    // The person tapped the notice (action: Notifier::OpenAction or CompleteAction).
    void tap(int index, const QString& action)
    {
        if (index < 0 || index >= m_shown.size() || !m_shown[index])
            return;
        m_shown[index] = false;
        if (action == OpenAction)
            emit openRequested(posted[index].projectId);
        else if (action == CompleteAction && posted[index].canComplete)
            emit completeRequested(posted[index].projectId);
        emit noticeEnded();
    }
    void close(int index)
    {
        if (index < 0 || index >= m_shown.size() || !m_shown[index])
            return;
        m_shown[index] = false;
        emit noticeEnded();
    }

    bool accepts = true;
    QList<ProjectNotice> posted;

private:
    QList<bool> m_shown;
};

} // namespace orvanta
