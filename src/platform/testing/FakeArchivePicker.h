#pragma once

#include "platform/ArchivePicker.h"

namespace orvanta {

// A picker that answers each browse on the next turn of the event loop: with the file the
// test set, or as cancelled when none is set.
class FakeArchivePicker final : public ArchivePicker {
    Q_OBJECT
public:
    using ArchivePicker::ArchivePicker;

    void setAnswer(const QString& path) { m_path = path; }
    bool isSupported() const override { return true; }
    void browse() override;

    int browseCount = 0;

private:
    QString m_path;
};

} // namespace orvanta
