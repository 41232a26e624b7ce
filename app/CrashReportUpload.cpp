/*
 * Builds the multipart/form-data POST request for one crash report and starts it on an
 * HTTPTransfer. SubmitCrashReport reads the application's demo file when one is named, has
 * BuildCrashReportBody lay out the form parts, and has BuildCrashReportRequest wrap them in
 * headers. Nothing is started when the request comes back empty or the server address has no host.
 */
#include "app/CrashReportUpload.h"

#include "app/Buffer.h"
#include "app/HTTPTransfer.h"
#include "resources/PakClient.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Each part is a boundary line, a disposition naming the field, a blank line, then the value and
// CRLF. Name and value go in as given.
void AppendTextPart(std::string& body, const std::string& name, const std::string& value)
{
    body += std::string("--") + kCrashReportBoundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"" + name + "\"\r\n";
    body += "\r\n";
    body += value + "\r\n";
}

void AppendFilePart(std::string& body, const Buffer& file)
{
    body += std::string("--") + kCrashReportBoundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"demofile\"; filename=\"tamrel.dmo\"\r\n";
    body += "Content-Type: application/octet-stream\r\n";
    body += "\r\n";
    // An empty buffer with no data pointer still leaves the part in place, with no bytes.
    if (const uint8_t* bytes = file.GetDataPtr())
        body.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(file.GetDataLen()));
    body += "\r\n";
}

bool HasControlCharacter(const std::string& text)
{
    for (char c : text) {
        // Compared as unsigned, so only bytes below 0x20 and DEL count; bytes of 0x80 and above
        // pass.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

} // namespace

std::string BuildCrashReportBody(const CrashReportUpload& upload, const Buffer* demoFile)
{
    std::string body;
    // The extra fields go out in std::map key order, ahead of the fixed fields.
    for (const auto& [name, value] : upload.info.extraFields)
        AppendTextPart(body, name, value);
    AppendTextPart(body, "prod", upload.info.productName);
    AppendTextPart(body, "version", upload.info.productVersion);
    AppendTextPart(body, "usertext", upload.userText);
    AppendTextPart(body, "errortitle", upload.errorTitle);
    AppendTextPart(body, "errortext", upload.errorText);
    if (demoFile)
        AppendFilePart(body, *demoFile);
    // The closing boundary carries a trailing "--" to end the form.
    body += std::string("--") + kCrashReportBoundary + "--\r\n";
    return body;
}

std::string BuildCrashReportRequest(const std::string& server, const std::string& body)
{
    if (HasControlCharacter(server))
        return {};
    return std::string("POST /velvion_error.php HTTP/1.1\r\n") +
           "Content-Type: multipart/form-data; boundary=" + kCrashReportBoundary + "\r\n" +
           "User-Agent: Mozilla/4.0 (compatible; tamrel)\r\n" +
           "Host: " + ParseServerAddress(server).hostHeader + "\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\n" +
           "Connection: close\r\n" +
           "\r\n" + body;
}

bool ReadDemoFile(const std::string& fileName, Buffer& buffer)
{
    PakFile* file = PakFOpen(fileName, "rb");
    if (!file)
        return false;
    PakFSeek(file, 0, SEEK_END);
    const long size = PakFTell(file);
    PakFSeek(file, 0, SEEK_SET);
    // A failed tell gives a negative size, which becomes an empty read instead of a huge
    // allocation.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max(size, 0L)));
    const size_t read = PakFRead(bytes.data(), 1, bytes.size(), file);
    PakFClose(file);
    // The buffer holds only the bytes actually read, which can be fewer than the size the file
    // reported.
    buffer.SetData(bytes.data(), static_cast<int>(read));
    return true;
}

bool SubmitCrashReport(HTTPTransfer& transfer, const CrashReportUpload& upload)
{
    Buffer demoFile;
    // A demo file that cannot be opened does not stop the upload; the report then goes out without
    // the attachment.
    const bool attach = !upload.info.demoFileName.empty() && ReadDemoFile(upload.info.demoFileName, demoFile);
    const std::string request =
        BuildCrashReportRequest(upload.info.reportServer, BuildCrashReportBody(upload, attach ? &demoFile : nullptr));
    // Either check failing returns false before StartTransfer, so nothing reaches the network.
    if (request.empty() || ParseServerAddress(upload.info.reportServer).host.empty())
        return false;
    transfer.StartTransfer(upload.info.reportServer, request);
    return true;
}
