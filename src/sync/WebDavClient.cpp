/*
 * Sends WebDAV requests one at a time, blocking the caller, and turns each outcome into a
 * DavResult. The public calls build a method, headers and a size limit and hand them to sendTo,
 * which checks the base address and repeats passing failures; sendOnce runs a single attempt in an
 * event loop of its own. Folder listings then go through parseListing, which refuses a whole
 * listing over one name that does not belong. The attempts share the network manager and the byte
 * counters, so a client is not for use by several threads at once. A status of 0 means that no
 * answer's head came.
 */
#include "sync/WebDavClient.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFileDevice>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslError>
#include <QThread>
#include <QTimer>
#include <QXmlStreamReader>

namespace orvanta::sync {

namespace {

// Covers the same statuses as failureOf, so that text and kind agree; a status given a case in one
// needs it in the other.
QString statusReason(int status)
{
    switch (status) {
    case 401:
        return QCoreApplication::translate("orvanta::sync", "wrong user name or password (401)");
    case 403:
        return QCoreApplication::translate("orvanta::sync", "no rights on the server folder (403)");
    case 404:
    case 409:
        return QCoreApplication::translate("orvanta::sync",
                                           "the folder is missing on the server (%1)")
            .arg(status);
    case 507:
        return QCoreApplication::translate("orvanta::sync", "the server is full (507)");
    default:
        return QCoreApplication::translate("orvanta::sync", "the server answered %1").arg(status);
    }
}

// Called for statuses from 300 up. A redirect has no case of its own, so a 302 ends as Server and,
// being below 500, is not retried.
DavFailure failureOf(int status)
{
    switch (status) {
    case 401:
        return DavFailure::WrongPassword;
    case 403:
        return DavFailure::NoRights;
    case 404:
    case 409:
        return DavFailure::FolderMissing;
    case 507:
        return DavFailure::ServerFull;
    default:
        return DavFailure::Server;
    }
}

// Only failures that may pass by themselves are worth another attempt: 503 is repeated, 404 is
// not. 507 is not either, although it is above 500, because failureOf has made it ServerFull.
bool retryable(const DavResult& r)
{
    return r.failure == DavFailure::Unreachable || r.failure == DavFailure::Timeout ||
           (r.failure == DavFailure::Server && r.status >= 500);
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Asks for just the two properties that parseListing reads, which keeps the replies for large
// folders small.
const QByteArray PropfindBody = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:resourcetype/><d:getcontentlength/></d:prop>"
    "</d:propfind>");

// Makes the streams of a request ready to be sent again: the body from its start, a file sink
// empty.
bool rewind(const DavStreams& streams)
{
    if (streams.body && !streams.body->seek(0))
        return false;
    // The attempt before may have written part of an answer. Without the cut to 0, a shorter
    // second answer would leave the tail of the first behind it.
    if (auto* file = qobject_cast<QFileDevice*>(streams.sink))
        return file->resize(0) && file->seek(0);
    // A sink that cannot seek makes reset fail, which ends the retries in sendTo rather than
    // appending a second answer to the first.
    return streams.sink == nullptr || streams.sink->reset();
}

// The path "/" becomes empty, so that appending "/" to the result gives a right prefix for the
// server's root too.
QString trimSlashes(QString path)
{
    while (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

// The bytes come out as upper-case hex pairs with colons between. Accepted fingerprints are
// compared with this as plain text, so they must be stored in exactly this form.
QString fingerprintOf(const QByteArray& der)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex(':').toUpper());
}

WebDavClient::WebDavClient(Options options)
    : m_options(std::move(options)), m_network(std::make_unique<QNetworkAccessManager>())
{
    // Redirects are not followed, so the password and the request's body go to no address but the
    // one asked for.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

// Defined here, where QNetworkAccessManager is a complete type: the unique_ptr in the header has
// only a forward declaration and could not delete it.
WebDavClient::~WebDavClient() = default;

QString WebDavClient::addressProblem(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QCoreApplication::translate("orvanta::sync",
                                           "the server address is not a web address");
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return {};
    if (scheme == u"http") {
        if (isLoopbackHost(url.host()))
            return {};
        return QCoreApplication::translate("orvanta::sync",
                                           "plain http is only for this machine; use https");
    }
    return QCoreApplication::translate("orvanta::sync",
                                       "the server address must start with https://");
}

QUrl WebDavClient::urlOf(const QString& path) const
{
    QUrl url = m_options.base;
    QString basePath = url.path(QUrl::FullyEncoded);
    // Without the slash the last folder of the base and the first of the path would run together,
    // as in "/davphotos".
    if (!basePath.endsWith(u'/'))
        basePath += u'/';
    url.setPath(basePath + path, QUrl::StrictMode);
    return url;
}

DavResult WebDavClient::send(const QByteArray& method, const QString& path, const QByteArray& body,
                             const QList<std::pair<QByteArray, QByteArray>>& headers,
                             qint64 maxBytes, DavStreams streams)
{
    return sendTo(method, urlOf(path), body, headers, maxBytes, streams);
}

DavResult WebDavClient::sendTo(const QByteArray& method, const QUrl& url, const QByteArray& body,
                               const QList<std::pair<QByteArray, QByteArray>>& headers,
                               qint64 maxBytes, DavStreams streams)
{
    // Checking the base covers url too: urlOf and makeFolder change only the path, so scheme and
    // host stay those of the base. It comes before any request, as each one carries the password.
    const QString problem = addressProblem(m_options.base);
    if (!problem.isEmpty()) {
        DavResult refused;
        refused.failure = DavFailure::BadReply;
        refused.reason = problem;
        return refused;
    }
    DavResult result;
    int delay = m_options.backoffMs;
    // At least one attempt is made, even when the option is 0 or less.
    for (int attempt = 1; attempt <= std::max(1, m_options.attempts); ++attempt) {
        // The first attempt takes the streams as the caller left them. As sendOnce announces the
        // whole size of the body, a body has to stand at its start by then.
        if (attempt > 1 && !rewind(streams)) {
            result.failure = DavFailure::BadReply;
            result.reason =
                QCoreApplication::translate("orvanta::sync", "a file to send cannot be read again");
            break;
        }
        // After a stop during the pause this returns Stopped without sending, and that replaces
        // the earlier failure as the result.
        result = sendOnce(method, url, body, headers, maxBytes, streams);
        if (!retryable(result) || attempt == m_options.attempts)
            break;
        // The pause before the next attempt ends at a stop too.
        for (int waited = 0; waited < delay && !stopped(); waited += 50)
            QThread::msleep(static_cast<unsigned long>(std::min(50, delay - waited)));
        // With the default options the pauses are 400 ms and then 1200 ms, and the third attempt
        // is the last.
        delay *= 3;
    }
    return result;
}

// Runs one attempt and waits in a local event loop until the reply has finished. The handlers only
// move data and set flags; an abort makes the reply finish as well, so every way out passes
// through the code after the loop, where the flags decide what the result says.
DavResult WebDavClient::sendOnce(const QByteArray& method, const QUrl& url, const QByteArray& body,
                                 const QList<std::pair<QByteArray, QByteArray>>& headers,
                                 qint64 maxBytes, DavStreams streams)
{
    if (stopped()) {
        DavResult result;
        result.failure = DavFailure::Stopped;
        result.reason = QCoreApplication::translate("orvanta::sync", "the sync was stopped");
        return result;
    }
    QNetworkRequest request(url);
    // Sent unasked with every request. Waiting for a 401 first would cost a round trip and could
    // mean sending a PUT's body twice.
    request.setRawHeader("Authorization",
                         "Basic " +
                             (m_options.user + u':' + m_options.password).toUtf8().toBase64());
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    const qint64 bodySize = streams.body ? streams.body->size() : body.size();
    // An empty file still needs its length of 0 stated, while GET, MKCOL and DELETE without a body
    // carry no such header.
    if (bodySize > 0 || method == "PUT")
        request.setHeader(QNetworkRequest::ContentLengthHeader, bodySize);

    QNetworkReply* reply = streams.body
                               ? m_network->sendCustomRequest(request, method, streams.body)
                               : m_network->sendCustomRequest(request, method, body);
    qint64 received = 0;
    bool sinkFailed = false;
    DavResult result;
    bool timedOut = false;
    bool tooLarge = false;
    bool tooSlow = false;
    bool wasStopped = false;
    QString refusedCertificate;
    // The reply outlives this call until deleteLater takes effect, but the handlers refer to
    // locals. Each connection therefore has the loop as its context or a local timer as its
    // sender, and goes when that is destroyed. A new handler has to keep to this.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // The timeout counts from the last sign of life, so a long transfer that moves is fine.
    auto alive = [&timer, this] { timer.start(m_options.timeoutMs); };
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        // Set before the abort, so that the end it causes is told apart from a connection that
        // broke by itself.
        timedOut = true;
        reply->abort();
    });
    // Bytes moved both ways, and what they were at the start of the floor's window.
    qint64 movedUp = 0;
    qint64 movedDown = 0;
    qint64 movedAtWindow = 0;
    QTimer floor;
    QObject::connect(&floor, &QTimer::timeout, reply, [&] {
        // Counts the bytes of this window alone; the windows follow one another and do not
        // overlap. With the defaults of 1024 bytes a second and 30000 ms, a window with 1 to 30719
        // bytes fails and one with 30720 passes. Multiplying by 1000 avoids rounding the
        // milliseconds to seconds.
        const qint64 moved = movedUp + movedDown - movedAtWindow;
        movedAtWindow = movedUp + movedDown;
        // Nothing at all is the timeout's to tell.
        if (moved > 0 && moved * 1000 < m_options.floorBytesPerSecond * m_options.floorWindowMs) {
            tooSlow = true;
            reply->abort();
        }
    });
    // Setting either option to 0 turns the floor off.
    if (m_options.floorBytesPerSecond > 0 && m_options.floorWindowMs > 0)
        floor.start(m_options.floorWindowMs);
    QTimer stopWatch;
    if (m_options.stop) {
        // The stop flag is a plain atomic that sends no signal, so it is polled every 100 ms while
        // the loop runs.
        QObject::connect(&stopWatch, &QTimer::timeout, reply, [&] {
            if (stopped()) {
                wasStopped = true;
                reply->abort();
            }
        });
        stopWatch.start(100);
    }
    QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, [&](qint64 sent, qint64) {
        // The progress signals tell totals and not steps, hence the assignment rather than a sum.
        movedUp = sent;
        alive();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 got, qint64) {
        movedDown = got;
        alive();
    });
    // Each piece goes on at once: into the sink, or onto the body.
    auto take = [&] {
        // Checked before reading, so neither the body nor the sink gets more than maxBytes. With a
        // limit of 100 and 90 received, 10 waiting bytes are taken and 11 end the transfer. The
        // limit holds for error pages as well.
        if (received + reply->bytesAvailable() > maxBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        const QByteArray piece = reply->readAll();
        received += piece.size();
        if (!streams.sink)
            result.body += piece;
        else if (streams.sink->write(piece) != piece.size())
            sinkFailed = true;
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        alive();
        if (!tooLarge && !tooSlow && !wasStopped)
            take();
    });
    QObject::connect(
        reply, &QNetworkReply::sslErrors, &loop, [&, this](const QList<QSslError>& errors) {
            QStringList texts;
            // Starts as false when no fingerprint was accepted, so that certificate errors then
            // always refuse the connection.
            bool allAccepted = !m_options.acceptedFingerprint.isEmpty();
            QString fingerprint;
            const QList<QSslCertificate> chain = reply->sslConfiguration().peerCertificateChain();
            if (!chain.isEmpty())
                fingerprint = fingerprintOf(chain.first().toDer());
            for (const QSslError& error : errors) {
                texts.append(error.errorString());
                // An error that names no certificate is counted against the server's own, the
                // first in the chain. With no chain at all the certificate is null and refused.
                const QSslCertificate cert =
                    error.certificate().isNull()
                        ? (chain.isEmpty() ? QSslCertificate() : chain.first())
                        : error.certificate();
                if (cert.isNull() || fingerprintOf(cert.toDer()) != m_options.acceptedFingerprint)
                    allAccepted = false;
            }
            // It is not enough that all errors concern an accepted certificate further up the
            // chain: the server's own must be the accepted one. A self-signed certificate with a
            // wrong host name passes if its fingerprint matches, as both errors are about it.
            if (allAccepted && fingerprint == m_options.acceptedFingerprint) {
                reply->ignoreSslErrors(errors);
                return;
            }
            // As the errors are not ignored, the handshake fails and the reply finishes with
            // status 0. The text kept here is what sets this apart from an unreachable server
            // below.
            result.fingerprint = fingerprint;
            refusedCertificate = texts.join(QStringLiteral("; "));
        });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Started before the loop, so that a server that never lets the connection come about runs
    // into the timeout too.
    alive();
    loop.exec();
    timer.stop();
    floor.stop();
    stopWatch.stop();
    // Fetches what is left after the last readyRead. This can still set tooLarge or sinkFailed, so
    // the flags are judged only afterwards.
    if (!tooLarge && !timedOut && !tooSlow && !wasStopped)
        take();
    // Bodies are counted and headers are not; an attempt that is repeated counts again.
    m_sent += bodySize;
    m_received += received;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    reply->deleteLater();

    // The order matters. An abort from here also leaves a network error and perhaps a status of
    // 200, so the flags come first; a refused certificate leaves status 0, so it comes before the
    // unreachable case.
    if (wasStopped) {
        result.failure = DavFailure::Stopped;
        result.reason = QCoreApplication::translate("orvanta::sync", "the sync was stopped");
        result.body.clear();
    } else if (tooSlow) {
        result.failure = DavFailure::TooSlow;
        result.reason = QCoreApplication::translate("orvanta::sync", "the server is too slow");
        result.body.clear();
    } else if (sinkFailed) {
        result.failure = DavFailure::BadReply;
        result.reason = QCoreApplication::translate("orvanta::sync",
                                                    "a received file could not be written here");
    } else if (tooLarge) {
        result.failure = DavFailure::TooLarge;
        result.reason =
            QCoreApplication::translate("orvanta::sync", "the server's answer is larger than %1 MB")
                .arg(maxBytes / (1024 * 1024));
        result.body.clear();
    } else if (timedOut) {
        result.failure = DavFailure::Timeout;
        result.reason =
            QCoreApplication::translate("orvanta::sync", "the server did not answer within %1 s")
                .arg(m_options.timeoutMs / 1000.0, 0, 'g', 3);
    } else if (!refusedCertificate.isEmpty()) {
        result.failure = DavFailure::Certificate;
        result.reason =
            QCoreApplication::translate("orvanta::sync", "certificate refused: %1 (SHA-256 %2)")
                .arg(refusedCertificate, result.fingerprint);
    } else if (result.status == 0) {
        result.failure = DavFailure::Unreachable;
        result.reason =
            QCoreApplication::translate("orvanta::sync", "server unreachable: %1").arg(errorText);
    } else if (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied &&
               result.status < 300) {
        // The head came, then the line broke: what arrived is a part, never the whole.
        result.failure = DavFailure::Unreachable;
        // Qt numbers its connection and proxy errors below ContentAccessDenied and those for HTTP
        // statuses from there on. A 200 whose connection drops halfway thus lands here and, as
        // Unreachable, is tried again.
        result.reason = QCoreApplication::translate("orvanta::sync", "the connection broke off: %1")
                            .arg(errorText);
        result.body.clear();
    } else if (result.status >= 300) {
        result.failure = failureOf(result.status);
        result.reason = statusReason(result.status);
    }
    return result;
}

DavResult WebDavClient::list(const QString& path, QList<DavEntry>* entries)
{
    // Emptied first and again when the listing is refused, so a caller never sees entries of an
    // earlier call or half a listing.
    entries->clear();
    DavResult result = send("PROPFIND", path, PropfindBody,
                            {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}},
                            m_options.maxListingBytes);
    if (!result.ok())
        return result;
    // Only 207 carries a listing. A plain 200 is likely a web page, which must not pass for an
    // empty folder.
    if (result.status != 207) {
        result.failure = DavFailure::BadReply;
        result.reason =
            QCoreApplication::translate("orvanta::sync",
                                        "the server's listing came back as %1, not as a listing")
                .arg(result.status);
        return result;
    }
    QString reason;
    if (!parseListing(result.body, urlOf(path).path(), entries, &reason)) {
        result.failure = DavFailure::BadReply;
        result.reason =
            QCoreApplication::translate("orvanta::sync", "the server's listing was refused: %1")
                .arg(reason);
        entries->clear();
    }
    return result;
}

// Goes through the XML once, collecting what each response tells and adding its entry at the
// closing tag. An entry's values are reset at the opening tag, so nothing carries over from the
// one before.
bool WebDavClient::parseListing(const QByteArray& xml, const QString& folderPath,
                                QList<DavEntry>* entries, QString* reason)
{
    const QString folder = trimSlashes(QUrl::fromPercentEncoding(folderPath.toUtf8()));
    QXmlStreamReader reader(xml);
    const QString dav = QStringLiteral("DAV:");
    bool sawRoot = false;
    QString href;
    bool isFolder = false;
    qint64 size = -1;
    bool okStatus = true;
    bool inPropstat = false;
    bool propstatOk = false;
    bool propstatFolder = false;
    qint64 propstatSize = -1;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // Compares the namespace rather than the prefix, as servers are free to write D:, d:
            // or none.
            if (reader.namespaceUri() != dav)
                continue;
            const QStringView name = reader.name();
            if (name == u"multistatus") {
                sawRoot = true;
            } else if (name == u"response") {
                href.clear();
                isFolder = false;
                size = -1;
                // A response that carries propstat blocks has no status of its own and counts as
                // good.
                okStatus = true;
            } else if (name == u"href") {
                href = reader.readElementText();
            } else if (name == u"propstat") {
                // The status usually follows the properties in a propstat, so these are held apart
                // until its end tells whether they count. A block without a status does not.
                inPropstat = true;
                propstatOk = false;
                propstatFolder = false;
                propstatSize = -1;
            } else if (name == u"collection" && inPropstat) {
                propstatFolder = true;
            } else if (name == u"getcontentlength" && inPropstat) {
                bool ok = false;
                const qint64 told = reader.readElementText().trimmed().toLongLong(&ok);
                // A length that is negative or no number is treated as not told.
                propstatSize = ok && told >= 0 ? told : -1;
            } else if (name == u"status") {
                const QString status = reader.readElementText();
                // The same element name serves two levels: inside a propstat it speaks for those
                // properties, outside for the whole response. The match is on text such as
                // "HTTP/1.1 200 OK".
                if (inPropstat)
                    propstatOk = status.contains(QStringLiteral(" 200"));
                else
                    okStatus = status.contains(QStringLiteral(" 200"));
            }
        } else if (reader.isEndElement() && reader.namespaceUri() == dav) {
            const QStringView name = reader.name();
            if (name == u"propstat") {
                inPropstat = false;
                if (propstatOk) {
                    // A response may have several blocks. For a folder, one with 200 may hold the
                    // collection and one with 404 the length; the second is dropped, leaving a
                    // folder of size -1.
                    isFolder = isFolder || propstatFolder;
                    size = std::max(size, propstatSize);
                }
            } else if (name == u"response") {
                if (!okStatus)
                    continue;
                const QString path = trimSlashes(
                    QUrl::fromPercentEncoding(QUrl(href).path(QUrl::FullyEncoded).toUtf8()));
                // With depth 1 the folder itself is listed along with what it contains.
                if (path == folder)
                    continue;
                // The slash belongs to the comparison: without it "/dav/app2" would pass as lying
                // inside "/dav/app".
                if (!path.startsWith(folder + u'/')) {
                    *reason = QCoreApplication::translate("orvanta::sync",
                                                          "it names \"%1\" outside the folder")
                                  .arg(href.left(80));
                    return false;
                }
                const QString entry = path.sliced(folder.size() + 1);
                // Tested after decoding, so that "a%2Fb" is caught as "a/b". Callers can then rely
                // on an entry being one plain name that leads to no other folder.
                if (entry.isEmpty() || entry.contains(u'/') || entry == u"." || entry == u".." ||
                    entry.contains(u'\\') || entry.contains(QChar(0))) {
                    *reason = QCoreApplication::translate("orvanta::sync", "it names \"%1\"")
                                  .arg(entry.left(80));
                    return false;
                }
                entries->append(DavEntry{entry, isFolder, size});
            }
        }
    }
    // The loop also ends at an error, and the entries read until then are still in the list; list
    // clears them.
    if (reader.hasError()) {
        *reason = QCoreApplication::translate("orvanta::sync", "malformed XML (%1)")
                      .arg(reader.errorString());
        return false;
    }
    // Tells another well-formed document, such as a web page, from the listing of an empty folder,
    // which has the root but may have no entries.
    if (!sawRoot) {
        *reason = QCoreApplication::translate("orvanta::sync", "it is no WebDAV listing");
        return false;
    }
    return true;
}

DavResult WebDavClient::get(const QString& path, qint64 maxBytes)
{
    // The answer is held in memory, so maxBytes can lower the client's limit but not raise it.
    DavResult result = send("GET", path, {}, {},
                            maxBytes > 0 ? std::min(maxBytes, m_options.maxResponseBytes)
                                         : m_options.maxResponseBytes);
    // Another success status, such as 204 or 206, does not bring the whole file.
    if (result.ok() && result.status != 200) {
        result.failure = DavFailure::BadReply;
        result.reason =
            QCoreApplication::translate("orvanta::sync", "the server answered %1 to a download")
                .arg(result.status);
    }
    return result;
}

DavResult WebDavClient::put(const QString& path, const QByteArray& bytes, bool createOnly)
{
    QList<std::pair<QByteArray, QByteArray>> headers{{"Content-Type", "application/octet-stream"}};
    if (createOnly)
        headers.append(std::make_pair(QByteArray("If-None-Match"), QByteArray("*")));
    DavResult result = send("PUT", path, bytes, headers, 1024 * 1024);
    // The status stays 412, so a caller can tell a file that was there from one just written. It
    // also covers a repeated attempt whose forerunner was stored but whose answer was lost.
    if (createOnly && result.status == 412) {
        result.failure = DavFailure::None;
        result.reason.clear();
    }
    return result;
}

DavResult WebDavClient::putFrom(const QString& path, QIODevice* body, bool createOnly)
{
    QList<std::pair<QByteArray, QByteArray>> headers{{"Content-Type", "application/octet-stream"}};
    if (createOnly)
        headers.append(std::make_pair(QByteArray("If-None-Match"), QByteArray("*")));
    // The empty bytes are ignored, as sendOnce takes content and length from the stream when there
    // is one. The limit of 1 MB is for the server's answer, not for the upload.
    DavResult result = send("PUT", path, {}, headers, 1024 * 1024, {body, nullptr});
    if (createOnly && result.status == 412) {
        result.failure = DavFailure::None;
        result.reason.clear();
    }
    return result;
}

// The sink receives whatever the server answers, an error page too, so its content counts only
// when the result is ok.
DavResult WebDavClient::getInto(const QString& path, QIODevice* sink, qint64 maxBytes)
{
    DavResult result = send("GET", path, {}, {},
                            maxBytes > 0 ? maxBytes : m_options.maxResponseBytes, {nullptr, sink});
    if (result.ok() && result.status != 200) {
        result.failure = DavFailure::BadReply;
        result.reason =
            QCoreApplication::translate("orvanta::sync", "the server answered %1 to a download")
                .arg(result.status);
    }
    return result;
}

DavResult WebDavClient::makeFolderAt(const QUrl& url)
{
    DavResult result = sendTo("MKCOL", url, {}, {}, 1024 * 1024, {});
    // 405: the folder is there already.
    if (result.status == 405) {
        // The status is left at 405, from which makeFolder knows that it did not make this folder
        // itself.
        result.failure = DavFailure::None;
        result.reason.clear();
    }
    return result;
}

// Tries the target first, since its parents are there as a rule. When nothing of /a/b/c/ exists,
// the target and /a/b/ answer 409, /a/ is made, then /a/b/ on the way down and the target last.
// When a later step fails, madeParents still names the folders made before it.
DavResult WebDavClient::makeFolder(const QString& path, QStringList* madeParents)
{
    const QUrl target = urlOf(path);
    DavResult result = makeFolderAt(target);
    if (result.status != 409)
        return result;
    // A parent is missing: up to the deepest one that is there, then each one down from it.
    auto parentOf = [](const QUrl& url) {
        // Works on the encoded path, so an encoded slash within a name does not split it.
        // "/a/b/c/" gives "/a/b/", and "/a/" gives "/".
        QString folder = trimSlashes(url.path(QUrl::FullyEncoded));
        folder.truncate(folder.lastIndexOf(u'/') + 1);
        QUrl parent = url;
        parent.setPath(folder, QUrl::StrictMode);
        return parent;
    };
    QList<QUrl> missing;
    QUrl parent = parentOf(target);
    // Ends at the server's root, which is never tried itself.
    while (parent.path().size() > 1) {
        const DavResult up = makeFolderAt(parent);
        if (up.ok()) {
            if (up.status != 405 && madeParents)
                madeParents->append(parent.path());
            break;
        }
        if (up.status != 409)
            return up;
        // Put in front, so that the way down starts with the topmost folder; each needs the one
        // above it.
        missing.prepend(parent);
        parent = parentOf(parent);
    }
    for (const QUrl& folder : std::as_const(missing)) {
        const DavResult down = makeFolderAt(folder);
        if (!down.ok())
            return down;
        // 405 here means that someone else made the folder since the way up, so it is not reported
        // as made by this call.
        if (down.status != 405 && madeParents)
            madeParents->append(folder.path());
    }
    return makeFolderAt(target);
}

DavResult WebDavClient::remove(const QString& path)
{
    // A file that is gone already comes back as FolderMissing with status 404, which the caller
    // may take for success.
    return send("DELETE", path, {}, {}, 1024 * 1024);
}

} // namespace orvanta::sync
