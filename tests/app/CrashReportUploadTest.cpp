/*
 * Tests the crash report upload in three stages. BuildCrashReportBody builds the multipart form
 * from a CrashReportUpload and an optional demo Buffer. BuildCrashReportRequest wraps a body in a
 * POST with fixed headers for the given server. SubmitCrashReport reads the demo file and sends
 * the request through an HTTPTransfer. Expected bodies are built from Part, and sent bytes are
 * compared with what a LoopbackServer received.
 */
#include "app/CrashReportUpload.h"

#include "app/Buffer.h"
#include "app/HTTPTransfer.h"
#include "tests/support/TempFolder.h"

#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Following multipart form rules, each part opens with two dashes plus the boundary named in the
// Content-Type header. The closing line adds two more dashes.
const std::string kBoundaryLine = "-----------------------------9b0m8e13blm\r\n";

// One text part exactly as the body must hold it: boundary line, disposition, blank line, value
// and CRLF.
std::string Part(const std::string& name, const std::string& value)
{
    return kBoundaryLine + "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
}

CrashReportUpload SampleUpload()
{
    CrashReportUpload upload;
    upload.info.productName = "Plenova";
    upload.info.productVersion = "v1.0";
    upload.userText = "it froze";
    upload.errorTitle = "Exception at 000F:0000000000001234";
    upload.errorText = "Exception: Access Violation\r\nline two\r\n";
    return upload;
}

struct FormCase {
    const char* name;
    std::map<std::string, std::string> extraFields;
    // An empty file makes the test pass nullptr, so the body has no file part.
    std::string demoFile; // empty: no file part
    std::string expected;
};

class CrashReportFormTest : public testing::TestWithParam<FormCase> {};

TEST_P(CrashReportFormTest, HoldsThePartsInOrder)
{
    const FormCase& param = GetParam();
    CrashReportUpload upload = SampleUpload();
    upload.info.extraFields = param.extraFields;
    Buffer demo;
    demo.SetData(param.demoFile.data(), static_cast<int>(param.demoFile.size()));

    EXPECT_EQ(BuildCrashReportBody(upload, param.demoFile.empty() ? nullptr : &demo), param.expected);
}

// The standard parts always come in this order: product, version, user text, error title and error
// text.
const std::string kStandardParts = Part("prod", "Plenova") + Part("version", "v1.0") + Part("usertext", "it froze") +
                                   Part("errortitle", "Exception at 000F:0000000000001234") +
                                   Part("errortext", "Exception: Access Violation\r\nline two\r\n");
const std::string kClosing = "-----------------------------9b0m8e13blm--\r\n";

// Extra fields come first, ordered by name as std::map keeps them, whatever order they were
// written in. The file part comes last, and its binary bytes, NUL and CRLF included, are kept as
// they are.
INSTANTIATE_TEST_SUITE_P(
    Forms, CrashReportFormTest,
    testing::Values(
        FormCase{"TextPartsOnly", {}, "", kStandardParts + kClosing},
        FormCase{"ExtraFieldsFirstByName",
                 {{"zone", "2"}, {"level", "7"}},
                 "",
                 Part("level", "7") + Part("zone", "2") + kStandardParts + kClosing},
        FormCase{"WithFile",
                 {{"level", "7"}},
                 std::string("\x00\x01rec\r\n", 7),
                 Part("level", "7") + kStandardParts + kBoundaryLine +
                     "Content-Disposition: form-data; name=\"demofile\"; filename=\"tamrel.dmo\"\r\n"
                     "Content-Type: application/octet-stream\r\n\r\n" +
                     std::string("\x00\x01rec\r\n", 7) + "\r\n" + kClosing}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST(CrashReportRequestTest, CarriesTheBodyWithTheFixedHeaders)
{
    const std::string body = "--x--\r\n";
    // Host is the server without its scheme and path. Content-Length counts the 7 bytes of the
    // body.
    EXPECT_EQ(BuildCrashReportRequest("http://reports.example:8080/", body),
              "POST /velvion_error.php HTTP/1.1\r\n"
              "Content-Type: multipart/form-data; boundary=---------------------------9b0m8e13blm\r\n"
              "User-Agent: Mozilla/4.0 (compatible; tamrel)\r\n"
              "Host: reports.example:8080\r\n"
              "Content-Length: 7\r\n"
              "Connection: close\r\n"
              "\r\n--x--\r\n");
}

TEST(CrashReportRequestTest, AServerWithALineBreakMakesNoRequest)
{
    // A server holding CRLF gives an empty request, so no extra header line can reach the wire.
    EXPECT_EQ(BuildCrashReportRequest("reports.example\r\nX-Injected: 1", "body"), "");
}

TEST(CrashReportSubmitTest, SendsTheFormWithTheDemoFileToTheServer)
{
    testing_support::TempFolder folder;
    const auto demo = folder.WriteFile("last.dmo", "demo bytes");
    testing_support::LoopbackServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true}});
    CrashReportUpload upload = SampleUpload();
    upload.info.reportServer = server.Address();
    upload.info.demoFileName = demo.string();
    HTTPTransfer transfer;

    // The test then waits for the transfer's thread before reading its result.
    ASSERT_TRUE(SubmitCrashReport(transfer, upload));
    transfer.WaitForThread();

    EXPECT_EQ(transfer.GetResult(), HTTPTransfer::RESULT_DONE);
    Buffer file;
    // The expected body is built from the same file read back, so the request is checked byte for
    // byte.
    ASSERT_TRUE(ReadDemoFile(demo.string(), file));
    const std::string body = BuildCrashReportBody(upload, &file);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], BuildCrashReportRequest(server.Address(), body));
    EXPECT_NE(body.find("demo bytes"), std::string::npos);
}

TEST(CrashReportSubmitTest, ADemoFileThatCannotBeReadLeavesTheFilePartOut)
{
    testing_support::LoopbackServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true}});
    CrashReportUpload upload = SampleUpload();
    upload.info.reportServer = server.Address();
    // The path does not exist, yet the submission still starts and sends the body without a file
    // part.
    upload.info.demoFileName = "/no/such/folder/demo.dmo";
    HTTPTransfer transfer;

    ASSERT_TRUE(SubmitCrashReport(transfer, upload));
    transfer.WaitForThread();

    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], BuildCrashReportRequest(server.Address(), BuildCrashReportBody(upload, nullptr)));
}

} // namespace
