#pragma once

#include <QByteArray>
#include <QList>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// A small HTTP proxy in front of a real server that makes the faults a network makes: it
// cuts the connection in the middle of an upload, or answers every listing with an empty one.
// KeepPartOfUploads stands for a server that keeps what arrived of a cut upload: the server
// gets the first half of each upload as if it were the whole, then the line goes dead before
// its answer comes back. Each request gets a connection of its own to the server
// ("Connection: close").
// Trickle hands the server's answers on a byte at a time, one every trickleMs: a server that
// moves, but far too slowly. Stall takes a request and never answers. CutPhotoDownloads hands
// on the head and half of the body of a photo's download, then the line goes dead;
// ShortPhotoDownloads hands on half of it as if it were the whole (a clean answer, told
// short), as a server does that kept a part of a cut upload.
class FaultProxy {
public:
    enum class Mode {
        Pass,
        CutUploads,
        EmptyListings,
        KeepPartOfUploads,
        Trickle,
        Stall,
        CutPhotoDownloads,
        ShortPhotoDownloads,
    };

    explicit FaultProxy(int upstreamPort);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    int port() const { return m_port; }
    void setMode(Mode mode) { m_mode = mode; }
    void setTrickleMs(int ms) { m_trickleMs = ms; }
    // Requests that reached the server's side of the proxy, or were held by it.
    int requests() const { return m_requests; }
    // Their first lines ("PROPFIND /dav/... HTTP/1.1"), in order.
    QList<QByteArray> requestLines() const
    {
        std::lock_guard lock(m_linesMutex);
        return m_lines;
    }

private:
    void acceptLoop();
    void serve(int client);

    int m_upstream;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<Mode> m_mode{Mode::Pass};
    std::atomic<int> m_trickleMs{50};
    std::atomic<int> m_requests{0};
    mutable std::mutex m_linesMutex;
    QList<QByteArray> m_lines;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
};
