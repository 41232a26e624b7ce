/*
 * Shows the fatal-error box with the report and, when there is an application and a report server,
 * uploads the report on request. SendWithRetries keeps one HTTPTransfer and one progress window
 * for every attempt, polls each upload through SubmitProgress and, after a failure, resets the
 * transfer and asks whether to retry. The two Show functions wrap the platform's error box and
 * desktop progress window.
 */
#include "app/CrashReportDialogs.h"

#include "app/CrashReportUpload.h"
#include "app/HTTPTransfer.h"
#include "platform/ChoiceBox.h"
#include "platform/Clock.h"
#include "platform/ProgressWindow.h"

#include <utility>

namespace {

constexpr const char* kFatalMessage = "An unexpected error has occured!";
constexpr const char* kConnectionFailedMessage = "Failed to connect to server.";
constexpr const char* kPleaseWait = "Please Wait";
constexpr std::uint32_t kPollMilliseconds = 20;
constexpr std::uint32_t kDotMilliseconds = 1000;
constexpr int kDotCycle = 10;

// Font heights of the window's layout, given in points at 96 dots per inch.
constexpr int PointsToPixels(int points)
{
    // Integer division truncates: 10 points give 13 pixels and 8 points give 10.
    return points * 96 / 72;
}

bool CanSend(const CrashReportInfo& info)
{
    return info.hasApplication && !info.reportServer.empty();
}

platform::ProgressWindowOptions SubmitProgressLayout()
{
    platform::ProgressWindowOptions options;
    options.caption = "Submitting Report";
    options.x = 64;
    options.y = 64;
    options.clientWidth = 240;
    options.clientHeight = 64;
    options.text = kPleaseWait;
    options.textRect = {24, 10, 224, 24};
    options.textFont = {"Tahoma", PointsToPixels(10), true};
    options.buttonLabel = "Abort";
    options.buttonRect = {72, 36, 96, 22};
    options.buttonFont = {"Tahoma", PointsToPixels(8), false};
    return options;
}

// The progress window over the uploads of one report, retries included:
// its text grows by " ." each second, back to none after nine, and its
// Abort, or its close box, stops the transfer.
class SubmitProgress {
public:
    // The dot clock starts when the window is made, so the first dot appears one second after
    // opening.
    explicit SubmitProgress(std::unique_ptr<platform::ProgressWindow> window)
        : mWindow(std::move(window)), mLastDotTick(platform::GetClock().TickCount())
    {
    }

    // Polls until the transfer has ended; answers its result. An upload
    // still pending after the time limit is stopped as failed.
    int WaitFor(HTTPTransfer& transfer)
    {
        platform::Clock& clock = platform::GetClock();
        const std::uint32_t start = clock.TickCount();
        while (transfer.GetResult() == HTTPTransfer::RESULT_PENDING) {
            // After an Abort the window stays until the transfer has ended.
            if (mWindow && mWindow->PollCancel())
                transfer.Abort();
            const std::uint32_t now = clock.TickCount();
            // Unsigned subtraction keeps the elapsed time right across a wrap of the tick counter;
            // past the limit, TimeOut is called on every poll until the transfer has a result.
            if (now - start >= kCrashReportSendLimitMilliseconds)
                transfer.TimeOut();
            ShowElapsedSeconds(now);
            clock.Sleep(kPollMilliseconds);
        }
        return transfer.GetResult();
    }

private:
    void ShowElapsedSeconds(std::uint32_t now)
    {
        if (now - mLastDotTick < kDotMilliseconds)
            return;
        // Catches up whole seconds that a slow poll missed: with the mark at 1000 and now at 3500,
        // two dots are added and the mark moves to 3000, so the count follows real seconds.
        while (now - mLastDotTick >= kDotMilliseconds) {
            mLastDotTick += kDotMilliseconds;
            mDots = (mDots + 1) % kDotCycle;
        }
        std::string text = kPleaseWait;
        for (int dot = 0; dot < mDots; ++dot)
            text += " .";
        if (mWindow)
            mWindow->SetText(text);
    }

    std::unique_ptr<platform::ProgressWindow> mWindow;
    std::uint32_t mLastDotTick;
    int mDots = 0;
};

void SendWithRetries(const CrashReportUpload& upload, const CrashReportWindows& windows)
{
    HTTPTransfer transfer;
    SubmitProgress progress(windows.openProgressWindow(SubmitProgressLayout()));
    for (;;) {
        // A submission that cannot even start is counted as an unreachable host, so it too leads
        // to the retry prompt.
        const int result = SubmitCrashReport(transfer, upload) ? progress.WaitFor(transfer)
                                                               : HTTPTransfer::RESULT_HOST_NOT_FOUND;
        // Only a finished upload or the user's Abort ends the loop without asking; any other
        // result offers Retry.
        if (result == HTTPTransfer::RESULT_DONE || result == HTTPTransfer::RESULT_ABORTED)
            return;
        // Reset clears the ended transfer so the same object can carry the next attempt.
        transfer.Reset();
        // Choice 0 is Retry; Cancel or any other answer gives up.
        if (windows.choose("Connection Failed", kConnectionFailedMessage, {"Retry", "Cancel"}) != 0)
            return;
    }
}

} // namespace

int ShowCrashChoiceBox(const std::string& title, const std::string& text, const std::vector<std::string>& buttons)
{
    return platform::ShowChoiceBox(title, text, platform::MessageBoxIcon::Error, buttons);
}

std::unique_ptr<platform::ProgressWindow> ShowSubmitProgressWindow(const platform::ProgressWindowOptions& options)
{
    return platform::DesktopProgressWindow::Open(options);
}

void ShowCrashReportDialogs(const CrashReport& report, const CrashReportInfo& info, const CrashReportWindows& windows)
{
    std::vector<std::string> buttons;
    if (CanSend(info))
        buttons.push_back("Send Report");
    buttons.push_back("Close Now");
    const int answer = windows.choose("Fatal Error!", std::string(kFatalMessage) + "\r\n\r\n" + report.text, buttons);
    // CanSend is checked again because without a server the buttons shift: answer 0 is then Close
    // Now, not Send Report.
    if (CanSend(info) && answer == 0)
        SendWithRetries({info, std::string(), report.errorTitle, report.text}, windows);
}
