#pragma once

#include <atomic>
#include <thread>
#include <vector>

// A small HTTP proxy in front of a real server that makes the faults a network makes: it
// cuts the connection in the middle of an upload, or answers every listing with an empty one.
// KeepPartOfUploads stands for a server that keeps what arrived of a cut upload: the server
// gets the first half of each upload as if it were the whole, then the line goes dead before
// its answer comes back. Each request gets a connection of its own to the server
// ("Connection: close").
class FaultProxy {
public:
    enum class Mode { Pass, CutUploads, EmptyListings, KeepPartOfUploads };

    explicit FaultProxy(int upstreamPort);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    int port() const { return m_port; }
    void setMode(Mode mode) { m_mode = mode; }

private:
    void acceptLoop();
    void serve(int client);

    int m_upstream;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<Mode> m_mode{Mode::Pass};
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
};
