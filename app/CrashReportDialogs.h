#pragma once

#include "app/CrashReport.h"
#include "app/CrashReportInfo.h"
#include "platform/ProgressWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Asks a question with buttons; answers the index pressed, or -1.
using CrashChoiceFunction =
    std::function<int(const std::string& title, const std::string& text, const std::vector<std::string>& buttons)>;
// Opens the window shown while a report is sent; null when none can be shown.
using ProgressWindowFunction =
    std::function<std::unique_ptr<platform::ProgressWindow>(const platform::ProgressWindowOptions& options)>;

// The defaults: a desktop message box with those buttons, and the progress
// window on the desktop.
int ShowCrashChoiceBox(const std::string& title, const std::string& text, const std::vector<std::string>& buttons);
std::unique_ptr<platform::ProgressWindow> ShowSubmitProgressWindow(const platform::ProgressWindowOptions& options);

// How the reporter asks and shows.
struct CrashReportWindows {
    CrashChoiceFunction choose = ShowCrashChoiceBox;
    ProgressWindowFunction openProgressWindow = ShowSubmitProgressWindow;
};

// How long one upload may take before it is stopped as failed.
constexpr std::uint32_t kCrashReportSendLimitMilliseconds = 60000;

// The reporter's windows: the report under "Fatal Error!" with "Close Now",
// and "Send Report" first when the application set a report server. Only
// that button sends anything. While the report is sent, "Submitting Report"
// says "Please Wait" with a dot more each second, and its Abort stops the
// upload. A failed upload, or one that outlasts the time limit, asks
// "Connection Failed" with Retry and Cancel.
void ShowCrashReportDialogs(const CrashReport& report, const CrashReportInfo& info,
                            const CrashReportWindows& windows = {});
