#include "app/CrashReportDialogs.h"

#include "app/CrashReportUpload.h"
#include "app/HTTPTransfer.h"
#include "platform/ChoiceBox.h"

#include <chrono>
#include <thread>

namespace {

constexpr const char* kFatalMessage = "An unexpected error has occured!";
constexpr const char* kConnectionFailedMessage = "Failed to connect to server.";
constexpr auto kPollInterval = std::chrono::milliseconds(20);
constexpr auto kSendTimeLimit = std::chrono::seconds(60);

bool CanSend(const CrashReportInfo& info)
{
    return info.hasApplication && !info.reportServer.empty();
}

// Polls the transfer until it ends; answers its result.
int SendOnce(HTTPTransfer& transfer, const CrashReportUpload& upload)
{
    if (!SubmitCrashReport(transfer, upload))
        return HTTPTransfer::RESULT_HOST_NOT_FOUND;
    const auto deadline = std::chrono::steady_clock::now() + kSendTimeLimit;
    while (transfer.GetResult() == HTTPTransfer::RESULT_PENDING) {
        std::this_thread::sleep_for(kPollInterval);
        if (std::chrono::steady_clock::now() > deadline)
            transfer.Abort();
    }
    return transfer.GetResult();
}

void SendWithRetries(const CrashReportUpload& upload, const CrashChoiceFunction& choose)
{
    HTTPTransfer transfer;
    for (;;) {
        const int result = SendOnce(transfer, upload);
        if (result == HTTPTransfer::RESULT_DONE || result == HTTPTransfer::RESULT_ABORTED)
            return;
        transfer.Reset();
        if (choose("Connection Failed", kConnectionFailedMessage, {"Retry", "Cancel"}) != 0)
            return;
    }
}

} // namespace

int ShowCrashChoiceBox(const std::string& title, const std::string& text, const std::vector<std::string>& buttons)
{
    return platform::ShowChoiceBox(title, text, platform::MessageBoxIcon::Error, buttons);
}

void ShowCrashReportDialogs(const CrashReport& report, const CrashReportInfo& info, const CrashChoiceFunction& choose)
{
    std::vector<std::string> buttons;
    if (CanSend(info))
        buttons.push_back("Send Report");
    buttons.push_back("Close Now");
    const int answer = choose("Fatal Error!", std::string(kFatalMessage) + "\r\n\r\n" + report.text, buttons);
    if (CanSend(info) && answer == 0)
        SendWithRetries({info, std::string(), report.errorTitle, report.text}, choose);
}
