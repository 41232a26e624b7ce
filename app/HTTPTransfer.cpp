/*
 * Runs one HTTP request at a time on a worker thread. StartTransfer resets the object, parses the
 * server into a host and port, and starts Run, which opens a TcpConnection, connects, sends the
 * request in pieces, then feeds received chunks to HTTPReplyReader until the reply finishes, fails
 * or the connection closes. The caller's thread and the worker share atomic flags: mStopRequested
 * ends the worker's loops, mAbortedByUser makes the result aborted, mResult holds the outcome and
 * mBusy tells WaitForThread when the worker is done. Fail records a result and stops the worker;
 * Finish, always last in Run, settles a still-pending result as done.
 */
#include "app/HTTPTransfer.h"

#include "app/HTTPReplyReader.h"
#include "platform/TcpConnection.h"
#include "platform/Thread.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

using platform::TcpConnection;

constexpr auto kPollStep = std::chrono::milliseconds(20);
// Each socket wait lasts at most this long, so a stop request is noticed within about this time.
constexpr int kSocketWaitMilliseconds = 100;
// Bytes taken per Receive call; the chunk lives on the worker's stack.
constexpr size_t kReadSize = 256;

} // namespace

ServerAddress ParseServerAddress(const std::string& server)
{
    ServerAddress address;
    const size_t scheme = server.find("//");
    const size_t start = scheme == std::string::npos ? 0 : scheme + 2;
    // With no '/' after the host, find gives npos, and npos - start is so large that substr takes
    // the rest of the string.
    address.hostHeader = server.substr(start, server.find('/', start) - start);
    address.host = address.hostHeader;
    const size_t colon = address.host.find(':');
    if (colon != std::string::npos) {
        // atoi gives 0 when no digits follow the colon.
        address.port = std::atoi(address.host.c_str() + colon + 1);
        address.host.erase(colon);
    }
    return address;
}

// The worker's lambda captures this, so the thread is stopped and joined before the members go.
HTTPTransfer::~HTTPTransfer()
{
    Abort();
    WaitForThread();
}

void HTTPTransfer::StartTransfer(const std::string& server, const std::string& request)
{
    PrepareTransfer(server);
    mRequest = request;
    StartThread();
}

void HTTPTransfer::PrepareTransfer(const std::string& server)
{
    // Reset waits for any earlier worker, so the fields below are never written while a thread
    // still reads them.
    Reset();
    mServer = server;
    mReplyBody.clear();
    mStopRequested = false;
    mAbortedByUser = false;
    mResult = RESULT_PENDING;
    const ServerAddress address = ParseServerAddress(server);
    mHost = address.host;
    mPort = address.port;
}

void HTTPTransfer::Reset()
{
    if (mStarted)
        Abort();
    WaitForThread();
    mResult = RESULT_IDLE;
    mReplyBody.clear();
    mServer.clear();
    mRequest.clear();
    mStopRequested = false;
    mAbortedByUser = false;
}

void HTTPTransfer::StartThread()
{
    // mBusy is set before the thread exists, so a WaitForThread that runs right after cannot
    // return early.
    mBusy = true;
    mStarted = true;
    mThread = platform::StartThread([this] { Run(); });
}

void HTTPTransfer::Abort()
{
    mStopRequested = true;
    mAbortedByUser = true;
}

void HTTPTransfer::TimeOut()
{
    // The exchange succeeds only from pending, so a final result is kept. Finish replaces only a
    // pending result, so a timed-out transfer stays timed out unless the user also aborted.
    int pending = RESULT_PENDING;
    if (mResult.compare_exchange_strong(pending, RESULT_TIMED_OUT))
        mStopRequested = true;
}

void HTTPTransfer::WaitForThread()
{
    // mBusy is cleared as the last step of Finish, so the join below follows a final result.
    while (mBusy)
        std::this_thread::sleep_for(kPollStep);
    if (mThread.joinable())
        mThread.join();
}

void HTTPTransfer::Fail(int result)
{
    mResult = result;
    mStopRequested = true;
}

bool HTTPTransfer::WaitForSocket(TcpConnection& connection, bool forReading, bool forWriting)
{
    // Timed-out waits repeat until the socket is ready, fails or a stop is asked for; a stop
    // returns true, and callers check mStopRequested themselves.
    while (!mStopRequested) {
        switch (connection.Wait(forReading, forWriting, kSocketWaitMilliseconds)) {
        case TcpConnection::WaitResult::Ready: return true;
        case TcpConnection::WaitResult::Failed: Fail(RESULT_SOCKET_ERROR); return false;
        case TcpConnection::WaitResult::TimedOut: break;
        }
    }
    return true;
}

void HTTPTransfer::Run()
{
    TcpConnection connection;
    // A stop asked for before the connection opens skips connecting altogether.
    if (!connection.Open())
        Fail(RESULT_SOCKET_ERROR);
    else if (!mStopRequested && ConnectAndSend(connection))
        ReadReply(connection);
    // Close and Finish run on every path, including failures.
    connection.Close();
    Finish();
}

bool HTTPTransfer::ConnectAndSend(TcpConnection& connection)
{
    switch (connection.StartConnect(mHost, mPort)) {
    case TcpConnection::StartResult::HostNotFound: Fail(RESULT_HOST_NOT_FOUND); return false;
    case TcpConnection::StartResult::Failed: Fail(RESULT_CONNECT_FAILED); return false;
    case TcpConnection::StartResult::Started: break;
    }
    // Waiting for writability is how completion of the started connect is seen.
    if (!WaitForSocket(connection, false, true)) {
        Fail(RESULT_CONNECT_FAILED);
        return false;
    }
    // Sends may be partial: with a 500-byte request, a Send of 200 leaves 300 bytes for the next
    // turn; kWouldBlock just waits again.
    while (!mRequest.empty() && !mStopRequested) {
        if (!WaitForSocket(connection, false, true))
            return false;
        if (mStopRequested)
            break;
        const long sent = connection.Send(mRequest.data(), mRequest.size());
        if (sent == TcpConnection::kWouldBlock)
            continue;
        if (sent <= 0) {
            Fail(RESULT_SEND_FAILED);
            return false;
        }
        mRequest.erase(0, static_cast<size_t>(sent));
    }
    // False after a stop, so Run does not go on to read a reply.
    return !mStopRequested;
}

void HTTPTransfer::ReadReply(TcpConnection& connection)
{
    // The reader writes the body straight into mReplyBody.
    HTTPReplyReader reader(mReplyBody);
    bool connectionOpen = true;
    for (;;) {
        // Buffered data is parsed before anything more is read; while parsing makes progress, the
        // loop never waits on the socket.
        const bool progressed = reader.Parse();
        if (mStopRequested || reader.Finished() || reader.Failure() != 0)
            break;
        if (progressed)
            continue;
        // After the peer closed and parsing stalls, the reader is told, so a reply that ends at
        // the close can still finish.
        if (!connectionOpen) {
            reader.ConnectionClosed();
            break;
        }
        if (!WaitForSocket(connection, true, false) || mStopRequested)
            break;
        char chunk[kReadSize];
        const long received = connection.Receive(chunk, sizeof(chunk));
        if (received > 0)
            reader.Append(chunk, static_cast<size_t>(received));
        else if (received != TcpConnection::kWouldBlock)
            connectionOpen = false; // what arrived before the close is still read
    }
    // A reader failure code becomes the result. An unfinished reply without a stop is an HTTP
    // error; after a stop the result is left for Finish.
    if (reader.Failure() != 0)
        Fail(reader.Failure());
    else if (!reader.Finished() && !mStopRequested)
        Fail(RESULT_HTTP_ERROR);
}

void HTTPTransfer::Finish()
{
    // A user abort overrides any result set earlier; otherwise only a pending result becomes done.
    if (mAbortedByUser)
        mResult = RESULT_ABORTED;
    else if (mResult == RESULT_PENDING)
        mResult = RESULT_DONE;
    mStarted = false;
    mBusy = false;
}
