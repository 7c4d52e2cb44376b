/*
 * Takes an exclusive flock on a file in the data directory when constructed and gives it up by
 * closing the descriptor when destroyed. Construction reports failure only through the object:
 * m_fd stays -1 and m_reason is set, so held() has to be asked before relying on the mark.
 */
#include "backup/BusyMark.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace orvanta::backup {

BusyMark::BusyMark(const QString& dataDir)
{
    if (!QDir().mkpath(dataDir)) {
        m_reason = QCoreApplication::translate("orvanta::backup", "Could not create the folder %1")
                       .arg(dataDir);
        return;
    }
    const QByteArray path = QFile::encodeName(QDir(dataDir).filePath(MarkFile));
    // The file's existence means nothing, only the lock on it does, so it can stay behind.
    // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor and, with it, the
    // lock.
    const int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_reason = QCoreApplication::translate("orvanta::backup", "Could not open %1: %2")
                       .arg(MarkFile, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        m_reason =
            errno == EWOULDBLOCK
                ? QCoreApplication::translate(
                      "orvanta::backup", "Another backup or restore is running; try again when "
                                         "it has finished.")
                : QCoreApplication::translate("orvanta::backup", "Could not lock %1: %2")
                      .arg(MarkFile, QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        return;
    }
    m_fd = fd;
}

BusyMark::~BusyMark()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace orvanta::backup
