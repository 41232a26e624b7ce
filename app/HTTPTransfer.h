#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace platform {
class TcpConnection;
}

// Where a report server string points: "[scheme//]host[:port][/...]".
struct ServerAddress {
    std::string host;
    int port = 80;
    // What the request names as its host: the host and port as written.
    std::string hostHeader;
};

ServerAddress ParseServerAddress(const std::string& server);

// A small HTTP client for one request at a time: the request is sent and the
// reply read (HTTPReplyReader) on a worker thread, while the caller polls
// GetResult and may Abort. Only a whole reply with the status 200 is done.
class HTTPTransfer {
public:
    enum Result {
        RESULT_DONE = 0,
        RESULT_IDLE = 1,
        RESULT_PENDING = 2,
        RESULT_NOT_FOUND = 3,     // the reply's status was 404
        RESULT_HTTP_ERROR = 4,    // any status but 200 and 404, or no whole, readable reply
        RESULT_ABORTED = 5,
        RESULT_SOCKET_ERROR = 6,
        RESULT_HOST_NOT_FOUND = 7,
        RESULT_CONNECT_FAILED = 8,
        RESULT_SEND_FAILED = 9,
        RESULT_TIMED_OUT = 10,    // stopped by TimeOut while still pending
    };

    HTTPTransfer() = default;
    virtual ~HTTPTransfer();
    HTTPTransfer(const HTTPTransfer&) = delete;
    HTTPTransfer& operator=(const HTTPTransfer&) = delete;

    // Waits for any earlier transfer, then sends the request to the server.
    void StartTransfer(const std::string& server, const std::string& request);
    // Stops a running transfer and forgets the last one; the result is idle.
    void Reset();
    // Asks the worker to stop; it notices within about 100 ms.
    void Abort();
    // Stops a transfer that is still pending as failed, not as aborted: the
    // result becomes RESULT_TIMED_OUT at once. Nothing when it has ended.
    void TimeOut();
    int GetResult() const { return mResult; }
    void WaitForThread();
    // The reply's body once the result is final.
    const std::string& GetReplyBody() const { return mReplyBody; }

private:
    void PrepareTransfer(const std::string& server);
    void StartThread();
    void Run();
    bool ConnectAndSend(platform::TcpConnection& connection);
    void ReadReply(platform::TcpConnection& connection);
    // False when the transfer failed; true when ready or a stop was asked for.
    bool WaitForSocket(platform::TcpConnection& connection, bool forReading, bool forWriting);
    void Fail(int result);
    void Finish();

    std::string mRequest;
    std::string mServer;
    std::string mHost;
    int mPort = 80;
    std::string mReplyBody;
    std::atomic<bool> mBusy{false};
    std::atomic<bool> mStarted{false};
    std::atomic<bool> mStopRequested{false};
    std::atomic<bool> mAbortedByUser{false};
    std::atomic<int> mResult{RESULT_IDLE};
    std::thread mThread;
};
