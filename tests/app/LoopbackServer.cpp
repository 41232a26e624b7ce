#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace testing_support {
namespace {

constexpr auto kLifetime = std::chrono::seconds(10);
constexpr int kPollMilliseconds = 50;

using Clock = std::chrono::steady_clock;

int BindLoopback(int& port)
{
    // The address is zeroed, so its port is 0 and the system picks a free port, which getsockname
    // then reads back.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // Any failure closes the socket and returns -1, leaving port unchanged.
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0)
            close(listener);
        return -1;
    }
    port = ntohs(address.sin_port);
    return listener;
}

// Any nonzero poll result, an error included, returns true, and the recv that follows then
// decides.
bool WaitReadable(int socket, const std::atomic<bool>& stopping)
{
    pollfd entry = {socket, POLLIN, 0};
    while (!stopping) {
        if (poll(&entry, 1, kPollMilliseconds) != 0)
            return true;
    }
    return false;
}

// The length stays npos until the blank line arrives, so the reader keeps reading. For a header
// ending at 100 with "Content-Length: 12", the expected length is 100 + 4 + 12 = 116; 16 is the
// length of the field's prefix, and a missing field means no body.
size_t ExpectedLength(const std::string& request)
{
    const size_t headerEnd = request.find("\r\n\r\n");
    if (headerEnd == std::string::npos)
        return std::string::npos;
    const size_t length = request.find("Content-Length: ");
    const size_t body = length < headerEnd ? std::strtoul(request.c_str() + length + 16, nullptr, 10) : 0;
    return headerEnd + 4 + body;
}

} // namespace

LoopbackServer::LoopbackServer(std::vector<Exchange> exchanges) : mExchanges(std::move(exchanges))
{
    mListener = BindLoopback(mPort);
    // A thread is started only if listening succeeds; if the socket could not be bound, Port stays
    // 0.
    if (mListener >= 0 && listen(mListener, 4) == 0)
        mThread = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer()
{
    // The flag ends the thread's polls within one slice. The join comes before the close, because
    // the thread still uses the listener.
    mStopping = true;
    if (mThread.joinable())
        mThread.join();
    if (mListener >= 0)
        close(mListener);
}

std::vector<std::string> LoopbackServer::Requests() const
{
    // A copy is returned under the lock, since the serving thread appends to the list.
    std::lock_guard lock(mLock);
    return mRequests;
}

void LoopbackServer::Serve()
{
    // One deadline covers every exchange.
    const auto end = Clock::now() + kLifetime;
    for (const Exchange& exchange : mExchanges) {
        pollfd entry = {mListener, POLLIN, 0};
        while (!mStopping && Clock::now() < end && poll(&entry, 1, kPollMilliseconds) == 0) {
        }
        // On stop or timeout, the exchanges that remain are never served.
        if (mStopping || Clock::now() >= end)
            return;
        const int connection = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        ++mConnections;
        Answer(connection, exchange);
        close(connection);
    }
}

std::string LoopbackServer::ReadRequest(int connection)
{
    std::string request;
    const auto end = Clock::now() + kLifetime;
    // Reading stops early on the deadline, on stop, at end of stream or on error, and the partial
    // request is returned.
    while (request.size() < ExpectedLength(request) && Clock::now() < end) {
        if (!WaitReadable(connection, mStopping))
            break;
        char chunk[4096];
        const ssize_t count = recv(connection, chunk, sizeof(chunk), 0);
        if (count <= 0)
            break;
        request.append(chunk, static_cast<size_t>(count));
    }
    return request;
}

void LoopbackServer::Answer(int connection, const Exchange& exchange)
{
    const std::string request = ReadRequest(connection);
    {
        std::lock_guard lock(mLock);
        mRequests.push_back(request);
    }
    // MSG_NOSIGNAL keeps a client that has already closed from raising SIGPIPE.
    send(connection, exchange.reply.data(), exchange.reply.size(), MSG_NOSIGNAL);
    if (!exchange.holdOpen)
        return;
    const auto end = Clock::now() + kLifetime;
    char chunk[256];
    pollfd entry = {connection, POLLIN, 0};
    while (!mStopping && Clock::now() < end) {
        // Data the client sends meanwhile is discarded, and holding ends when recv reports a close
        // or an error.
        if (poll(&entry, 1, kPollMilliseconds) > 0 && recv(connection, chunk, sizeof(chunk), 0) <= 0)
            return;
    }
}

int ClosedLoopbackPort()
{
    int port = 0;
    // Binding picks a free port, and closing the socket leaves nothing listening on it.
    const int socket = BindLoopback(port);
    if (socket >= 0)
        close(socket);
    return port;
}

} // namespace testing_support
