/*
 * Passes HTTP requests on to a local server and damages the exchange according to the current
 * mode. The constructor opens the listener and starts acceptLoop() on its own thread, which gives
 * each client connection a worker running serve(). A worker reads a whole request, records it,
 * forwards it over a new upstream connection, collects the whole answer and then hands it back
 * intact, cut, shortened or slowly. Mode, delay, counter and stop flag are atomics because the
 * test thread uses them while workers run; the request lines are guarded by a mutex.
 */
#include "FaultProxy.h"

#include <QByteArray>
#include <QList>

#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// send() may take only part of the bytes, so the loop continues from done. MSG_NOSIGNAL turns a
// connection closed by the peer into an error return; otherwise SIGPIPE would end the test
// process.
bool sendAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Reads one request: its head and as much body as Content-Length says.
bool readRequest(int fd, QByteArray* head, QByteArray* body)
{
    QByteArray data;
    char buffer[65536];
    qsizetype headEnd = -1;
    qsizetype length = 0;
    for (;;) {
        if (headEnd < 0) {
            // Searches everything received so far, so a blank line split between two recv() calls
            // is still found. headEnd stays -1 until then.
            headEnd = data.indexOf("\r\n\r\n");
            if (headEnd >= 0) {
                *head = data.first(headEnd + 4);
                // Without a Content-Length line, length stays 0 and the request is complete at the
                // end of its head, as for a GET.
                for (const QByteArray& line : head->split('\n')) {
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                }
            }
        }
        // The 4 is the blank line itself. With headEnd 96 and a length of 10, the request is
        // complete at 110 bytes.
        if (headEnd >= 0 && data.size() - headEnd - 4 >= length) {
            *body = data.mid(headEnd + 4, length);
            return true;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // The client closed the connection or it failed; serve() then leaves its loop.
        if (n <= 0)
            return false;
        data.append(buffer, n);
    }
}

// Returns a connected socket that the caller must close, or -1 when the server does not accept.
int connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

FaultProxy::FaultProxy(int upstreamPort) : m_upstream(upstreamPort)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port is left at 0, so the system picks one; getsockname() below reads it back for
    // port().
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
    m_port = ntohs(address.sin_port);
    ::listen(m_listener, 16);
    // Comes last because the loop polls m_listener at once, and that must already be listening.
    m_acceptor = std::thread([this] { acceptLoop(); });
}

FaultProxy::~FaultProxy()
{
    // The order matters: the flag ends the loops, join() waits for the acceptor and through it for
    // its workers, and only then is the listener closed, so no thread still uses its descriptor.
    m_stopping = true;
    ::shutdown(m_listener, SHUT_RDWR);
    m_acceptor.join();
    ::close(m_listener);
}

void FaultProxy::acceptLoop()
{
    std::vector<std::thread> workers;
    while (!m_stopping) {
        pollfd p{m_listener, POLLIN, 0};
        // The 100 ms limit lets the loop look at m_stopping even when no client connects.
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // serve() takes over the client socket and closes it.
        workers.emplace_back([this, client] { serve(client); });
    }
    // Destroying a thread that was not joined would terminate the program.
    for (std::thread& worker : workers)
        worker.join();
}

void FaultProxy::serve(int client)
{
    QByteArray head;
    QByteArray body;
    while (readRequest(client, &head, &body)) {
        // Read once, so a setMode() during the request does not change its handling halfway.
        const Mode mode = m_mode;
        ++m_requests;
        {
            std::lock_guard lock(m_linesMutex);
            m_lines.append(head.left(head.indexOf("\r\n")));
        }
        if (mode == Mode::Stall) {
            // Holds the request until the client gives up or the proxy ends.
            char byte;
            while (!m_stopping) {
                pollfd p{client, POLLIN, 0};
                // MSG_PEEK leaves any bytes unread; a result of 0 or less means that the client
                // has gone.
                if (::poll(&p, 1, 100) > 0 && ::recv(client, &byte, 1, MSG_PEEK) <= 0)
                    break;
            }
            break;
        }
        // Answered here without asking the server. The answer has its own length and no
        // "Connection: close", so the same client connection can carry the next request.
        if (mode == Mode::EmptyListings && head.startsWith("PROPFIND ")) {
            const QByteArray xml =
                "<?xml version=\"1.0\"?>\n<D:multistatus xmlns:D=\"DAV:\"></D:multistatus>\n";
            sendAll(client, "HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\n"
                            "Content-Length: " +
                                QByteArray::number(xml.size()) + "\r\n\r\n" + xml);
            continue;
        }
        // A kept part of an upload reaches the server as a whole upload of that size.
        const bool keepPart = mode == Mode::KeepPartOfUploads && head.startsWith("PUT ");
        // A body of 1001 bytes becomes 500, and the Content-Length below is rewritten to match, so
        // the server takes the part for a complete upload.
        const QByteArray sentBody = keepPart ? body.first(body.size() / 2) : body;
        QList<QByteArray> lines = head.trimmed().split('\n');
        QByteArray forwarded;
        for (const QByteArray& line : lines) {
            const QByteArray lower = line.toLower();
            // The client's own Connection line is dropped in favour of the "close" added below.
            // The server then ends the connection after its answer, and reading until recv()
            // returns 0 gives the whole answer without parsing its length.
            if (lower.startsWith("connection:"))
                continue;
            if (keepPart && lower.startsWith("content-length:"))
                forwarded += "Content-Length: " + QByteArray::number(sentBody.size()) + "\r\n";
            else
                forwarded += line.trimmed() + "\r\n";
        }
        forwarded += "Connection: close\r\n\r\n";
        const int server = connectTo(m_upstream);
        if (server < 0)
            break;
        if (keepPart) {
            // The server stores the part and answers; the answer is lost on the way.
            sendAll(server, forwarded + sentBody);
            char buffer[4096];
            // Reads to the end before closing, so the server has answered by the time the client
            // sees its connection drop.
            while (::recv(server, buffer, sizeof buffer, 0) > 0) {
            }
            ::close(server);
            break;
        }
        // Here the head keeps the full Content-Length: of 4000 announced bytes only 2000 arrive,
        // and the server can tell that the upload is incomplete.
        if (mode == Mode::CutUploads && head.startsWith("PUT ")) {
            // Half of the upload reaches the server, then the line goes dead.
            sendAll(server, forwarded + body.first(body.size() / 2));
            ::close(server);
            break;
        }
        sendAll(server, forwarded + body);
        QByteArray response;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(server, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            response.append(buffer, n);
        }
        ::close(server);
        const bool photoDownload =
            head.startsWith("GET ") && head.split('\n').value(0).contains("/photos/");
        // Without a blank line indexOf() gives -1 and bodyAt becomes 3, hence the tests for at
        // least 4 below.
        const qsizetype bodyAt = response.indexOf("\r\n\r\n") + 4;
        if (mode == Mode::Trickle) {
            // An answer of 200 bytes at 50 ms each takes about 10 seconds. The delay is read again
            // for each byte, so setTrickleMs() also affects an answer under way.
            for (qsizetype i = 0; i < response.size() && !m_stopping; ++i) {
                if (!sendAll(client, response.mid(i, 1)))
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(m_trickleMs.load()));
            }
        } else if (mode == Mode::CutPhotoDownloads && photoDownload && bodyAt >= 4 &&
                   response.startsWith("HTTP/1.1 200")) {
            // With a head of 200 bytes and a body of 1000, 700 bytes are sent while Content-Length
            // still says 1000, so the client can notice the cut.
            sendAll(client, response.first(bodyAt + (response.size() - bodyAt) / 2));
        } else if (mode == Mode::ShortPhotoDownloads && photoDownload && bodyAt >= 4 &&
                   response.startsWith("HTTP/1.1 200")) {
            // The same body is sent as 500 bytes with Content-Length 500, so nothing in the HTTP
            // exchange shows that half is missing.
            const QByteArray part = response.mid(bodyAt, (response.size() - bodyAt) / 2);
            QByteArray shortHead;
            for (const QByteArray& line : response.first(bodyAt).trimmed().split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    shortHead += "Content-Length: " + QByteArray::number(part.size()) + "\r\n";
                else
                    shortHead += line.trimmed() + "\r\n";
            }
            sendAll(client, shortHead + "\r\n" + part);
        } else {
            sendAll(client, response);
        }
        break; // the response said "Connection: close"
    }
    ::close(client);
}
