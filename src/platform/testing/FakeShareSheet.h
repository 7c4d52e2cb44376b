#pragma once

#include "platform/ShareSheet.h"

#include <QList>

namespace orvanta {

// Stands in for the device's share sheet: records every share asked for and shows nothing.
class FakeShareSheet final : public ShareSheet {
    Q_OBJECT
public:
    struct Call {
        QString title;
        QString text;
        QString caption;
    };
    using ShareSheet::ShareSheet;
    void share(const QString& title, const QString& text, const QString& caption) override;
    bool shareFile(const QString& path, const QString& caption) override
    {
        if (!sharesFiles)
            return false;
        fileCalls.append({caption, path, caption});
        return true;
    }

    // Off: the device cannot share files.
    bool sharesFiles = true;
    QList<Call> calls;
    // Files shared: the path in text, the caption in title and caption.
    QList<Call> fileCalls;
};

} // namespace orvanta
