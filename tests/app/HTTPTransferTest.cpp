/*
 * Tests HTTPTransfer against a loopback server that records each request and sends scripted
 * replies. StartTransfer runs the exchange in the background, and the tests poll GetResult until
 * it leaves RESULT_PENDING, then check the result and the reply body. The cases cover content
 * length, chunked and close-ended bodies, garbled or cut replies, size limits, a large request, a
 * refused port, abort and time-out, and Reset before a second transfer. The last test checks how
 * ParseServerAddress splits a server string into host, port and Host header.
 */
#include "app/HTTPReplyReader.h"
#include "app/HTTPTransfer.h"

#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using testing_support::LoopbackServer;

// If the limit passes, WaitForResult returns RESULT_PENDING, so a hung transfer fails its check
// instead of hanging the run.
constexpr auto kWaitLimit = std::chrono::seconds(10);

// Polls as the reporter does, every 20 ms, up to a limit.
int WaitForResult(const HTTPTransfer& transfer)
{
    const auto end = std::chrono::steady_clock::now() + kWaitLimit;
    while (transfer.GetResult() == HTTPTransfer::RESULT_PENDING && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return transfer.GetResult();
}

// The Content-Length of 4 matches "body". The server must receive exactly these bytes.
const std::string kRequest = "POST /velvion_error.php HTTP/1.1\r\nContent-Length: 4\r\n\r\nbody";

// holdOpen keeps the server's connection open after the reply, so only the length, the last chunk
// or a limit can end it. result is the raw code: 0 for success, while cut, garbled and 500 replies
// share 4, and a 404 gets 3.
struct ReplyCase {
    const char* name;
    std::string reply;
    bool holdOpen;
    int result;
    std::string body;
};

// Test listings name a case rather than dump its bytes.
void PrintTo(const ReplyCase& c, std::ostream* out)
{
    *out << c.name;
}

class HTTPTransferReplyTest : public testing::TestWithParam<ReplyCase> {};

TEST_P(HTTPTransferReplyTest, EndsWithTheResultTheReplyCallsFor)
{
    const ReplyCase& param = GetParam();
    // The server serves this one reply to the first connection.
    LoopbackServer server({{param.reply, param.holdOpen}});
    HTTPTransfer transfer;
    transfer.StartTransfer(server.Address(), kRequest);

    EXPECT_EQ(WaitForResult(transfer), param.result);
    EXPECT_EQ(transfer.GetReplyBody(), param.body);
    // Exactly one request must arrive, byte for byte.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], kRequest);
}

// Sizes may carry spaces, as " 4 " does, and chunk extensions like ";name=x" are skipped. A size
// of FFFFFFFF, or a header line longer than kMaxLine, fails the transfer.
INSTANTIATE_TEST_SUITE_P(
    Replies, HTTPTransferReplyTest,
    testing::Values(
        // The length ends the reply; the server need not close.
        ReplyCase{"LengthGiven", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", true, 0, "hello"},
        ReplyCase{"ChunkedEndsAtZeroChunk",
                  "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n 4 \r\ndefg\r\n0\r\n\r\n", true, 0,
                  "abcdefg"},
        ReplyCase{"UntilClose", "HTTP/1.1 200 OK\r\n\r\nall of it", false, 0, "all of it"},
        // Header names and the encoding are read in any letter case.
        ReplyCase{"LowerCaseLength", "HTTP/1.1 200 OK\r\ncontent-length:5\r\n\r\nhello", true, 0, "hello"},
        ReplyCase{"LowerCaseChunked",
                  "HTTP/1.1 200 OK\r\ntransfer-encoding: Chunked\r\n\r\n3;name=x\r\nabc\r\n0\r\n\r\n", true, 0, "abc"},
        // A reply cut off or garbled is no success, whatever its status said.
        ReplyCase{"ClosedBeforeTheLength", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", false, 4, "abc"},
        ReplyCase{"ClosedWithinTheHeaders", "HTTP/1.1 200 OK\r\nContent-Le", false, 4, ""},
        ReplyCase{"ClosedBeforeTheLastChunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", false,
                  4, "abc"},
        ReplyCase{"GarbledChunkSize", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n", true,
                  4, ""},
        ReplyCase{"ChunkWithoutItsLineEnd",
                  "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcde\r\n0\r\n\r\n", true, 4, "abc"},
        ReplyCase{"GarbledLength", "HTTP/1.1 200 OK\r\nContent-Length: five\r\n\r\nhello", true, 4, ""},
        ReplyCase{"NotFound", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", true, 3, ""},
        ReplyCase{"ServerError", "HTTP/1.1 500 Internal Server Error\r\n\r\n", true, 4, ""},
        // Nothing at all, or no status line, is no success.
        ReplyCase{"ClosedWithoutReply", "", false, 4, ""},
        ReplyCase{"NoStatusLine", "Content-Length: 2\r\n\r\nok", false, 4, ""},
        ReplyCase{"NegativeChunkSize", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFF\r\nabc", true, 4,
                  ""},
        ReplyCase{"EndlessHeaderLine", "HTTP/1.1 200 OK\r\nX: " + std::string(HTTPReplyReader::kMaxLine + 10, 'x'),
                  true, 4, ""}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST(HTTPTransferTest, ABodyBeyondTheLimitIsCutAndEndsTheReply)
{
    // The body is 5000 bytes over kMaxBody and the connection stays open, so only the limit can
    // end the reply, and it still counts as done.
    const std::string body(HTTPReplyReader::kMaxBody + 5000, 'z');
    LoopbackServer server({{"HTTP/1.1 200 OK\r\n\r\n" + body, true}});
    HTTPTransfer transfer;
    transfer.StartTransfer(server.Address(), kRequest);

    EXPECT_EQ(WaitForResult(transfer), HTTPTransfer::RESULT_DONE);
    EXPECT_EQ(transfer.GetReplyBody(), body.substr(0, HTTPReplyReader::kMaxBody));
}

TEST(HTTPTransferTest, ALargeRequestArrivesWholeAndInOrder)
{
    std::string payload;
    // About 3 MB of counting numbers, so any byte dropped or reordered changes the text.
    for (int i = 0; payload.size() < 3 * 1024 * 1024; ++i)
        payload += std::to_string(i) + ",";
    const std::string request = "POST / HTTP/1.1\r\nContent-Length: " + std::to_string(payload.size()) + "\r\n\r\n" + payload;
    LoopbackServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true}});
    HTTPTransfer transfer;
    transfer.StartTransfer(server.Address(), request);

    EXPECT_EQ(WaitForResult(transfer), HTTPTransfer::RESULT_DONE);
    ASSERT_EQ(server.Requests().size(), 1u);
    // == inside EXPECT_TRUE keeps a failure from printing both multi-megabyte strings.
    EXPECT_TRUE(server.Requests()[0] == request);
}

TEST(HTTPTransferTest, ARefusedConnectionFailsToConnect)
{
    HTTPTransfer transfer;
    // Nothing listens on this loopback port, so the connect is refused.
    transfer.StartTransfer("127.0.0.1:" + std::to_string(testing_support::ClosedLoopbackPort()), kRequest);

    EXPECT_EQ(WaitForResult(transfer), HTTPTransfer::RESULT_CONNECT_FAILED);
}

// A server that never answers: Abort ends the transfer as aborted, a time
// out ends it as failed.
TEST(HTTPTransferTest, AbortOrTimeOutEndsATransferWhoseServerNeverAnswers)
{
    for (const bool user : {true, false}) {
        LoopbackServer server({{"", true}});
        HTTPTransfer transfer;
        // A scheme and a path around the address are accepted; the request sent is still kRequest.
        transfer.StartTransfer("http://" + server.Address() + "/ignored/path", kRequest);
        const auto end = std::chrono::steady_clock::now() + kWaitLimit;
        // Waiting until the server holds the request ensures the transfer is past connecting and
        // is waiting for a reply that never comes.
        while (server.Requests().empty() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(transfer.GetResult(), HTTPTransfer::RESULT_PENDING);

        user ? transfer.Abort() : transfer.TimeOut();

        const int expected = user ? HTTPTransfer::RESULT_ABORTED : HTTPTransfer::RESULT_TIMED_OUT;
        EXPECT_EQ(WaitForResult(transfer), expected);
        // Once the worker thread has finished, the result is still aborted or timed out, not
        // overwritten.
        transfer.WaitForThread();
        EXPECT_EQ(transfer.GetResult(), expected) << "the worker's end keeps it";
    }
}

TEST(HTTPTransferTest, ATimeOutAfterTheEndChangesNothing)
{
    LoopbackServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", true}});
    HTTPTransfer transfer;
    transfer.StartTransfer(server.Address(), kRequest);
    ASSERT_EQ(WaitForResult(transfer), HTTPTransfer::RESULT_DONE);
    // TimeOut on a finished transfer leaves RESULT_DONE in place.
    transfer.TimeOut();
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::RESULT_DONE);
}

TEST(HTTPTransferTest, ResetAfterATransferIsIdleAndAllowsAnother)
{
    // The two replies go to successive connections: the 500 closes, then the second succeeds.
    LoopbackServer server({{"HTTP/1.1 500 Oops\r\n\r\n", false}, {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", true}});
    HTTPTransfer transfer;
    transfer.StartTransfer(server.Address(), kRequest);
    EXPECT_EQ(WaitForResult(transfer), HTTPTransfer::RESULT_HTTP_ERROR);

    // Reset returns the transfer to idle so a second StartTransfer is allowed.
    transfer.Reset();
    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::RESULT_IDLE);
    transfer.StartTransfer(server.Address(), kRequest);

    EXPECT_EQ(WaitForResult(transfer), HTTPTransfer::RESULT_DONE);
    EXPECT_EQ(server.Requests().size(), 2u);
}

struct ServerCase {
    std::string server;
    std::string host;
    int port;
    std::string hostHeader;
};

TEST(ServerAddressTest, SplitsSchemeHostPortAndPath)
{
    // Without a port, 80 is used, and the Host header carries the port only when one was given.
    // Any scheme and path are dropped.
    const ServerCase cases[] = {
        {"reports.example", "reports.example", 80, "reports.example"},
        {"reports.example:8080", "reports.example", 8080, "reports.example:8080"},
        {"http://reports.example:8080/some/path", "reports.example", 8080, "reports.example:8080"},
        {"127.0.0.1/x", "127.0.0.1", 80, "127.0.0.1"},
    };
    for (const ServerCase& c : cases) {
        const ServerAddress address = ParseServerAddress(c.server);
        EXPECT_EQ(address.host, c.host) << c.server;
        EXPECT_EQ(address.port, c.port) << c.server;
        EXPECT_EQ(address.hostHeader, c.hostHeader) << c.server;
    }
}

} // namespace
