#pragma once

#include <cstddef>
#include <string>

namespace platform {

// One non-blocking IPv4 stream connection, for the small HTTP client. Every
// call answers at once; Wait is the only one that waits.
class TcpConnection {
public:
    enum class StartResult { Started, HostNotFound, Failed };
    enum class WaitResult { Ready, TimedOut, Failed };
    // Send and Receive answer this when the socket has no room or no data yet.
    static constexpr long kWouldBlock = -2;

    TcpConnection() = default;
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Makes the socket; false when the system gives none.
    bool Open();
    // The host as a dotted address or else a looked-up name's first address.
    StartResult StartConnect(const std::string& host, int port);
    // Ready also when the socket has failed, so the next call reports it;
    // Failed when the wait itself fails or the socket is in an error state.
    WaitResult Wait(bool forReading, bool forWriting, int timeoutMilliseconds);
    // Bytes sent, kWouldBlock, or -1 when the connection failed.
    long Send(const char* data, size_t count);
    // Bytes read, 0 when the peer closed, kWouldBlock, or -1 on failure.
    long Receive(char* buffer, size_t room);
    void Close();

private:
    int mSocket = -1;
};

} // namespace platform
