#pragma once

#include <QString>

namespace orvanta::backup {

// Holds the data directory's backup mark: at most one backup or restore runs on a data
// directory at a time, in this process or another. A second one is refused at once, never
// waits. The mark goes with the holder, also when a process is killed.
class BusyMark {
public:
    static inline const QString MarkFile = QStringLiteral(".backup.lock");

    explicit BusyMark(const QString& dataDir);
    ~BusyMark();
    BusyMark(const BusyMark&) = delete;
    BusyMark& operator=(const BusyMark&) = delete;

    bool held() const { return m_fd >= 0; }
    // Why the mark was not taken: another backup or restore runs, or the folder's reason.
    QString reason() const { return m_reason; }

private:
    int m_fd = -1;
    QString m_reason;
};

} // namespace orvanta::backup
