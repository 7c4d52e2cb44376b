#pragma once

#include <QObject>
#include <QString>

namespace orvanta {

// Opening a web address or an app-store link through the system, and quitting the app.
class SystemLinks {
public:
    virtual ~SystemLinks() = default;
    // Hands the link to the system; false when nothing could take it.
    virtual bool openLink(const QString& link) = 0;
    // Ends the app.
    virtual void quit() = 0;
};

class DesktopSystemLinks final : public SystemLinks {
public:
    bool openLink(const QString& link) override;
    void quit() override;
};

} // namespace orvanta
