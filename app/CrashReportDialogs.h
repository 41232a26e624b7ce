#pragma once

#include "app/CrashReport.h"
#include "app/CrashReportInfo.h"

#include <functional>
#include <string>
#include <vector>

// Asks a question with buttons; answers the index pressed, or -1.
using CrashChoiceFunction =
    std::function<int(const std::string& title, const std::string& text, const std::vector<std::string>& buttons)>;

// The default: a desktop message box with those buttons.
int ShowCrashChoiceBox(const std::string& title, const std::string& text, const std::vector<std::string>& buttons);

// The reporter's windows as a flow of message boxes: the report under "Fatal
// Error!" with "Close Now", and "Send Report" first when the application set
// a report server. Only that button sends anything. A failed upload asks
// "Connection Failed" with Retry and Cancel; an upload that takes longer than
// the time limit is stopped, since a box offers no Abort while it waits.
void ShowCrashReportDialogs(const CrashReport& report, const CrashReportInfo& info,
                            const CrashChoiceFunction& choose = ShowCrashChoiceBox);
