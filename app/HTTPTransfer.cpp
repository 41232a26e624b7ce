#include "app/HTTPTransfer.h"

#include "app/StringUtils.h"
#include "platform/TcpConnection.h"
#include "platform/Thread.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

using platform::TcpConnection;

constexpr auto kPollStep = std::chrono::milliseconds(20);
constexpr int kSocketWaitMilliseconds = 100;
constexpr size_t kReadSize = 256;

// Reads an HTTP/1.x reply as it arrives: status line, headers, then a body
// that is chunked, of a given length, or ends when the server closes.
class ReplyReader {
public:
    explicit ReplyReader(std::string& body) : mBody(body) {}

    void Append(const char* data, size_t count) { mBuffer.append(data, count); }

    // One step over what has arrived; false when it needs more data.
    bool Parse()
    {
        if (mInHeaders)
            return ParseHeaderLine();
        if (mChunked)
            return ParseChunk();
        return TakeBody();
    }

    bool Finished() const { return mFinished; }
    // 0, or the result the reply calls for.
    int Failure() const { return mFailure; }
    bool SawStatus() const { return mSawStatus; }

private:
    // A complete line without its "\r\n", or false while it is incomplete.
    bool TakeLine(std::string& line)
    {
        const size_t end = mBuffer.find("\r\n");
        if (end == std::string::npos) {
            if (mBuffer.size() > HTTPTransfer::kMaxHeaderLine)
                mFailure = HTTPTransfer::RESULT_HTTP_ERROR;
            return false;
        }
        line = mBuffer.substr(0, end);
        mBuffer.erase(0, end + 2);
        return true;
    }

    bool ParseHeaderLine()
    {
        std::string line;
        if (!TakeLine(line))
            return false;
        if (line.starts_with("HTTP/1."))
            ReadStatus(line);
        else if (line.starts_with("Transfer-Encoding: "))
            mChunked = line.substr(19) != "identity";
        else if (line.starts_with("Content-Length: "))
            mContentLength = std::max(-1LL, std::atoll(line.c_str() + 16));
        else if (line.empty())
            EndHeaders();
        return true;
    }

    void ReadStatus(const std::string& line)
    {
        mSawStatus = true;
        const std::string code = line.size() >= 12 ? line.substr(9, 3) : std::string();
        if (code == "404")
            mFailure = HTTPTransfer::RESULT_NOT_FOUND;
        else if (code != "200")
            mFailure = HTTPTransfer::RESULT_HTTP_ERROR;
    }

    void EndHeaders()
    {
        mInHeaders = false;
        // A reply without a status line is no answer to the request.
        if (!mSawStatus)
            mFailure = HTTPTransfer::RESULT_HTTP_ERROR;
        if (!mChunked && mContentLength == 0)
            mFinished = true;
    }

    bool ParseChunk()
    {
        if (mChunkLeft < 0)
            return ParseChunkSize();
        if (mChunkLeft == 0) {
            if (mBuffer.size() < 2)
                return false;
            mBuffer.erase(0, 2);
            mChunkLeft = -1;
            return true;
        }
        const size_t count = std::min<size_t>(mBuffer.size(), static_cast<size_t>(mChunkLeft));
        if (count == 0)
            return false;
        Keep(count);
        mChunkLeft -= static_cast<long long>(count);
        return true;
    }

    bool ParseChunkSize()
    {
        std::string line;
        if (!TakeLine(line))
            return false;
        int size = 0;
        StringToInt("0x" + Trim(line), size);
        if (size < 0)
            mFailure = HTTPTransfer::RESULT_HTTP_ERROR;
        else if (size == 0)
            mFinished = true;
        else
            mChunkLeft = size;
        return true;
    }

    bool TakeBody()
    {
        if (mContentLength < 0) {
            if (mBuffer.empty())
                return false;
            Keep(mBuffer.size());
            return true;
        }
        const size_t count = std::min<size_t>(mBuffer.size(), static_cast<size_t>(mContentLength - mReceived));
        Keep(count);
        if (mReceived == mContentLength)
            mFinished = true;
        return count > 0 || mFinished;
    }

    // A server that sends more than anyone reads ends the reply there.
    void Keep(size_t count)
    {
        const size_t room = HTTPTransfer::kMaxReplyBody - std::min(mBody.size(), HTTPTransfer::kMaxReplyBody);
        mBody.append(mBuffer, 0, std::min(count, room));
        mBuffer.erase(0, count);
        mReceived += static_cast<long long>(count);
        if (mBody.size() >= HTTPTransfer::kMaxReplyBody)
            mFinished = true;
    }

    std::string& mBody;
    std::string mBuffer;
    bool mInHeaders = true;
    bool mSawStatus = false;
    bool mChunked = false;
    long long mContentLength = -1;
    long long mReceived = 0;
    long long mChunkLeft = -1; // -1: a size line is next; 0: the line end after a chunk
    bool mFinished = false;
    int mFailure = 0;
};

} // namespace

ServerAddress ParseServerAddress(const std::string& server)
{
    ServerAddress address;
    const size_t scheme = server.find("//");
    const size_t start = scheme == std::string::npos ? 0 : scheme + 2;
    address.hostHeader = server.substr(start, server.find('/', start) - start);
    address.host = address.hostHeader;
    const size_t colon = address.host.find(':');
    if (colon != std::string::npos) {
        address.port = std::atoi(address.host.c_str() + colon + 1);
        address.host.erase(colon);
    }
    return address;
}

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
    mBusy = true;
    mStarted = true;
    mThread = platform::StartThread([this] { Run(); });
}

void HTTPTransfer::Abort()
{
    mStopRequested = true;
    mAbortedByUser = true;
}

void HTTPTransfer::WaitForThread()
{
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
    if (!connection.Open())
        Fail(RESULT_SOCKET_ERROR);
    else if (!mStopRequested && ConnectAndSend(connection))
        ReadReply(connection);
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
    if (!WaitForSocket(connection, false, true)) {
        Fail(RESULT_CONNECT_FAILED);
        return false;
    }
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
    return !mStopRequested;
}

void HTTPTransfer::ReadReply(TcpConnection& connection)
{
    ReplyReader reader(mReplyBody);
    bool connectionOpen = true;
    while (!mStopRequested && !reader.Finished()) {
        const bool progressed = reader.Parse();
        if (reader.Failure())
            break;
        if (progressed)
            continue;
        if (!connectionOpen || !WaitForSocket(connection, true, false) || mStopRequested)
            break;
        char chunk[kReadSize];
        const long received = connection.Receive(chunk, sizeof(chunk));
        if (received > 0)
            reader.Append(chunk, static_cast<size_t>(received));
        else if (received != TcpConnection::kWouldBlock)
            connectionOpen = false; // what arrived before the close is still read
    }
    if (reader.Failure())
        Fail(reader.Failure());
    else if (!reader.SawStatus() && !mStopRequested)
        Fail(RESULT_HTTP_ERROR);
}

void HTTPTransfer::Finish()
{
    if (mAbortedByUser)
        mResult = RESULT_ABORTED;
    else if (mResult == RESULT_PENDING)
        mResult = RESULT_DONE;
    mStarted = false;
    mBusy = false;
}
