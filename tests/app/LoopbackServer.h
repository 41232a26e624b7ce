#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A one-thread HTTP test server on 127.0.0.1 that answers each of a fixed
// number of connections with a scripted reply. It stops by itself after its
// connections or its lifetime, whichever comes first.
class LoopbackServer {
public:
    struct Exchange {
        std::string reply;          // sent once the whole request has arrived
        bool holdOpen = false;      // keep the connection until the client closes it
    };

    explicit LoopbackServer(std::vector<Exchange> exchanges);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return mPort; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(mPort); }
    // The requests received so far, whole.
    std::vector<std::string> Requests() const;
    int ConnectionCount() const { return mConnections; }

private:
    void Serve();
    void Answer(int connection, const Exchange& exchange);
    std::string ReadRequest(int connection);

    std::vector<Exchange> mExchanges;
    int mListener = -1;
    int mPort = 0;
    std::atomic<int> mConnections{0};
    std::atomic<bool> mStopping{false};
    mutable std::mutex mLock;
    std::vector<std::string> mRequests;
    std::thread mThread;
};

// A loopback port with nothing listening on it.
int ClosedLoopbackPort();

} // namespace testing_support
