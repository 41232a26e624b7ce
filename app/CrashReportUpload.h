#pragma once

#include "app/CrashReportInfo.h"

#include <string>

class Buffer;
class HTTPTransfer;

// The fields of one report upload, in the order the form sends them after
// the application's extra fields.
struct CrashReportUpload {
    CrashReportInfo info;
    std::string userText;
    std::string errorTitle;
    std::string errorText;
};

constexpr const char* kCrashReportBoundary = "---------------------------9b0m8e13blm";

// The multipart form: the application's extra fields by name, "prod",
// "version", "usertext", "errortitle", "errortext", then the attached file
// as "demofile" named "tamrel.dmo" when one is given.
std::string BuildCrashReportBody(const CrashReportUpload& upload, const Buffer* demoFile);
// The POST request carrying the body to the report server. Empty when the
// server string holds a control character, which would end the header early.
std::string BuildCrashReportRequest(const std::string& server, const std::string& body);

// Reads the whole file into the buffer; false when it cannot be opened.
bool ReadDemoFile(const std::string& fileName, Buffer& buffer);

// Builds the request (attaching the demo file when the application names one
// that can be read) and starts it on the transfer. False, with nothing sent,
// when there is no usable server.
bool SubmitCrashReport(HTTPTransfer& transfer, const CrashReportUpload& upload);
