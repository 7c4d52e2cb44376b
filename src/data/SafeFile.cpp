#include "data/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace orvanta::safefile {

namespace {

QString reason(const QString& what, const QString& path, int err)
{
    return QStringLiteral("%1 %2: %3")
        .arg(what, QFileInfo(path).fileName(), QString::fromLocal8Bit(std::strerror(err)));
}

bool writeFully(int fd, const char* data, qsizetype size, int* err)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *err = errno;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Writes the pieces in order, in as few system calls as the kernel allows.
bool writeFully(int fd, const QList<QByteArrayView>& pieces, int* err)
{
    constexpr int MaxVectors = 1024;
    iovec vectors[MaxVectors];
    qsizetype next = 0;
    while (next < pieces.size()) {
        int count = 0;
        while (next < pieces.size() && pieces[next].isEmpty())
            ++next;
        for (qsizetype k = next; k < pieces.size() && count < MaxVectors; ++k) {
            vectors[count].iov_base = const_cast<char*>(pieces[k].data());
            vectors[count].iov_len = size_t(pieces[k].size());
            ++count;
        }
        if (count == 0)
            break;
        ssize_t n = ::writev(fd, vectors, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *err = errno;
            return false;
        }
        if (n == 0) {
            *err = EIO;
            return false;
        }
        // Skip what was written; a piece written in part is finished with a plain write.
        int k = 0;
        while (k < count && n >= ssize_t(vectors[k].iov_len)) {
            n -= ssize_t(vectors[k].iov_len);
            ++k;
        }
        next += k;
        if (k < count && n > 0) {
            const QByteArrayView rest = pieces[next].sliced(n);
            if (!writeFully(fd, rest.data(), rest.size(), err))
                return false;
            ++next;
        }
    }
    return true;
}

bool syncDirectory(const QString& dir, int* err)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *err = errno;
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced)
        *err = errno;
    ::close(fd);
    return synced;
}

const QRegularExpression& temporaryPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^.+\\.tmp-[0-9a-f]{8}$"));
    return pattern;
}

} // namespace

bool readAll(const QString& path, QByteArray* out, QString* error)
{
    out->clear();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return true;
        *error = reason(QStringLiteral("Could not open"), path, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        *error = reason(QStringLiteral("Could not read"), path, errno);
        ::close(fd);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        *error = reason(QStringLiteral("Could not read"), path, EISDIR);
        ::close(fd);
        return false;
    }
    // Read to the end rather than trusting the size, so a file that grows is read whole.
    QByteArray data;
    qsizetype used = 0;
    data.resize(st.st_size > 0 ? qsizetype(st.st_size) + 1 : 4096);
    while (true) {
        if (used == data.size())
            data.resize(data.size() * 2);
        const ssize_t n = ::read(fd, data.data() + used, size_t(data.size() - used));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = reason(QStringLiteral("Could not read"), path, errno);
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        used += n;
    }
    ::close(fd);
    data.resize(used);
    *out = std::move(data);
    return true;
}

namespace {

template <typename Writer> bool writeWith(const QString& path, QString* error, Writer writeContent)
{
    const QFileInfo info(path);
    const QString dir = info.absolutePath();
    if (!QDir().mkpath(dir)) {
        *error = QStringLiteral("Could not create the folder %1").arg(dir);
        return false;
    }
    // A fresh name each time; O_EXCL never reuses a file that another write still holds.
    QByteArray temporaryName;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        const QString temporary =
            QStringLiteral("%1.tmp-%2")
                .arg(info.absoluteFilePath(),
                     QString::number(QRandomGenerator::global()->generate(), 16)
                         .rightJustified(8, u'0'));
        temporaryName = QFile::encodeName(temporary);
        fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *error = reason(QStringLiteral("Could not write"), path, errno);
        return false;
    }
    int err = 0;
    bool ok = writeContent(fd, &err);
    if (ok && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (ok && ::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporaryName.constData());
        *error = reason(QStringLiteral("Could not write"), path, err);
        return false;
    }
    // The rename is only durable once the directory entry is on disk.
    if (!syncDirectory(dir, &err)) {
        *error = reason(QStringLiteral("Could not save"), path, err);
        return false;
    }
    return true;
}

} // namespace

bool writeAll(const QString& path, QByteArrayView bytes, QString* error)
{
    return writeWith(path, error, [&](int fd, int* err) {
        return writeFully(fd, bytes.data(), bytes.size(), err);
    });
}

bool writeAll(const QString& path, const QList<QByteArrayView>& pieces, QString* error)
{
    return writeWith(path, error, [&](int fd, int* err) { return writeFully(fd, pieces, err); });
}

bool isTemporaryName(const QString& fileName)
{
    return temporaryPattern().match(fileName).hasMatch();
}

int removeTemporaries(const QString& dir)
{
    int removed = 0;
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (isTemporaryName(name) && QFile::remove(QDir(dir).filePath(name)))
            ++removed;
    }
    return removed;
}

} // namespace orvanta::safefile
