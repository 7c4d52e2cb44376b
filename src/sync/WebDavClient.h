#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <memory>

class QIODevice;
class QNetworkAccessManager;

// A WebDAV client that waits for each request: the sync runs on a worker thread and does one
// step after another. Every failure comes back with a reason a person can act on.
namespace orvanta::sync {

enum class DavFailure {
    None,
    WrongPassword, // 401
    NoRights,      // 403
    FolderMissing, // 404, 409
    ServerFull,    // 507
    Unreachable,
    Timeout,
    Certificate,
    TooLarge,
    BadReply,
    TooSlow, // moving, but below the throughput floor
    Stopped, // the person stopped the sync
    Server,  // any other status
};

struct DavResult {
    int status = 0;
    QByteArray body;
    DavFailure failure = DavFailure::None;
    QString reason;
    // The SHA-256 fingerprint of a certificate that was refused, for the person to accept.
    QString fingerprint;
    bool ok() const { return failure == DavFailure::None; }
};

struct DavEntry {
    QString name;
    bool folder = false;
    qint64 size = -1; // in bytes; -1 when the server did not tell
};

// A request's body and where its answer goes, when they are streams rather than bytes.
struct DavStreams {
    QIODevice* body = nullptr;
    QIODevice* sink = nullptr;
};

class WebDavClient {
public:
    struct Options {
        QUrl base; // the folder the app's own folder goes into
        QString user;
        QString password;
        // A certificate the person accepted, as its SHA-256 fingerprint (AA:BB:...).
        QString acceptedFingerprint;
        int timeoutMs = 30000;
        int attempts = 3;
        int backoffMs = 400;
        qint64 maxResponseBytes = 64LL * 1024 * 1024;
        qint64 maxListingBytes = 16LL * 1024 * 1024;
        // A transfer that moves, but by fewer bytes than this a second over a whole window,
        // fails with "the server is too slow": every byte resets the timeout above, so a
        // server that trickles would otherwise hold a sync for hours.
        qint64 floorBytesPerSecond = 1024;
        int floorWindowMs = 30000;
        // Set from any thread to stop: the running request ends within a tenth of a second and
        // every later one fails at once.
        const std::atomic<bool>* stop = nullptr;
    };

    explicit WebDavClient(Options options);
    ~WebDavClient();
    WebDavClient(const WebDavClient&) = delete;
    WebDavClient& operator=(const WebDavClient&) = delete;

    // Why an address cannot be used (not http or https, plain http to anything but this
    // machine, no host); empty when it can.
    static QString addressProblem(const QUrl& url);

    // The entries directly inside the folder at path (relative to the base, ending in "/").
    DavResult list(const QString& path, QList<DavEntry>* entries);
    // The whole file, up to maxBytes when given, else up to maxResponseBytes.
    DavResult get(const QString& path, qint64 maxBytes = 0);
    // createOnly: the file is written only when it does not exist yet (412 counts as done).
    DavResult put(const QString& path, const QByteArray& bytes, bool createOnly = false);
    // The same with the body streamed from body (open for reading, its size known), never held
    // whole; it is read again from its start when the request is sent again.
    DavResult putFrom(const QString& path, QIODevice* body, bool createOnly = false);
    // Downloads into sink (open for writing) as the bytes arrive, up to maxBytes when given
    // (a sink holds nothing in memory: that may be more than maxResponseBytes), else up to
    // maxResponseBytes; the result's body stays empty. A file sink is emptied before the
    // request is sent again.
    DavResult getInto(const QString& path, QIODevice* sink, qint64 maxBytes = 0);
    // Creates a folder; one that exists already is no failure. Parents that are missing (409),
    // the base's own folders too, are made first; their paths go into *madeParents, the
    // topmost first.
    DavResult makeFolder(const QString& path, QStringList* madeParents = nullptr);
    DavResult remove(const QString& path);

    qint64 maxResponseBytes() const { return m_options.maxResponseBytes; }
    qint64 bytesSent() const { return m_sent; }
    qint64 bytesReceived() const { return m_received; }
    // Adds what another client (one of parallel transfers) sent and received.
    void countAlso(const WebDavClient& other)
    {
        m_sent += other.m_sent;
        m_received += other.m_received;
    }
    const Options& options() const { return m_options; }

    // Reads a PROPFIND reply; false with the reason when it is malformed or names anything
    // but plain entries of folderPath.
    static bool parseListing(const QByteArray& xml, const QString& folderPath,
                             QList<DavEntry>* entries, QString* reason);

private:
    DavResult send(const QByteArray& method, const QString& path, const QByteArray& body,
                   const QList<std::pair<QByteArray, QByteArray>>& headers, qint64 maxBytes,
                   DavStreams streams = {});
    DavResult sendTo(const QByteArray& method, const QUrl& url, const QByteArray& body,
                     const QList<std::pair<QByteArray, QByteArray>>& headers, qint64 maxBytes,
                     DavStreams streams);
    DavResult makeFolderAt(const QUrl& url);
    bool stopped() const { return m_options.stop && m_options.stop->load(); }
    DavResult sendOnce(const QByteArray& method, const QUrl& url, const QByteArray& body,
                       const QList<std::pair<QByteArray, QByteArray>>& headers, qint64 maxBytes,
                       DavStreams streams);
    QUrl urlOf(const QString& path) const;

    Options m_options;
    std::unique_ptr<QNetworkAccessManager> m_network;
    qint64 m_sent = 0;
    qint64 m_received = 0;
};

QString fingerprintOf(const QByteArray& der);

} // namespace orvanta::sync
