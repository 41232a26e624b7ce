/*
 * Wraps one non-blocking IPv4 socket. Open makes the socket, StartConnect begins a connection
 * without waiting for it, and Wait polls for readiness before Send or Receive move bytes. The
 * socket descriptor is the only state. Close gives it back and marks it -1, and Open and the
 * destructor both call Close. Transient errors come back as kWouldBlock, so callers wait and try
 * again.
 */
#include "platform/TcpConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

bool ResolveIPv4(const std::string& host, in_addr& address)
{
    // A dotted address is used as it stands, with no name lookup.
    if (inet_pton(AF_INET, host.c_str(), &address) == 1)
        return true;
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return false;
    // Only the first result is used. The hints limit results to IPv4 stream sockets, so ai_addr
    // holds a sockaddr_in.
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

bool IsTransient(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

} // namespace

TcpConnection::~TcpConnection()
{
    Close();
}

bool TcpConnection::Open()
{
    Close();
    mSocket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    return mSocket >= 0;
}

TcpConnection::StartResult TcpConnection::StartConnect(const std::string& host, int port)
{
    sockaddr_in target = {};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    if (!ResolveIPv4(host, target.sin_addr))
        return StartResult::HostNotFound;
    // On a non-blocking socket, EINPROGRESS means the connection is under way; waiting for writing
    // then tells when it ends.
    if (connect(mSocket, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) == 0 || errno == EINPROGRESS)
        return StartResult::Started;
    return StartResult::Failed;
}

TcpConnection::WaitResult TcpConnection::Wait(bool forReading, bool forWriting, int timeoutMilliseconds)
{
    pollfd entry = {};
    entry.fd = mSocket;
    entry.events = static_cast<short>((forReading ? POLLIN : 0) | (forWriting ? POLLOUT : 0));
    const int count = poll(&entry, 1, timeoutMilliseconds);
    if (count < 0)
        return errno == EINTR ? WaitResult::TimedOut : WaitResult::Failed;
    if (count == 0)
        return WaitResult::TimedOut;
    // A peer that closed after sending leaves data to read: only writers fail on a hang-up.
    if ((entry.revents & (POLLERR | POLLNVAL)) || (forWriting && (entry.revents & POLLHUP)))
        return WaitResult::Failed;
    return WaitResult::Ready;
}

long TcpConnection::Send(const char* data, size_t count)
{
    // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising SIGPIPE.
    const ssize_t sent = send(mSocket, data, count, MSG_NOSIGNAL);
    if (sent < 0)
        return IsTransient(errno) ? kWouldBlock : -1;
    return static_cast<long>(sent);
}

long TcpConnection::Receive(char* buffer, size_t room)
{
    const ssize_t received = recv(mSocket, buffer, room, 0);
    if (received < 0)
        return IsTransient(errno) ? kWouldBlock : -1;
    return static_cast<long>(received);
}

void TcpConnection::Close()
{
    if (mSocket >= 0)
        close(mSocket);
    mSocket = -1;
}

} // namespace platform
