#pragma once

#include <functional>
#include <string>

// Where a data file's fatal error goes: the application shows it in its
// "FATAL ERROR" box (or writes it to its error file in screen-saver mode).
// Until the application installs its handler the text goes to the debug
// output. Callable from any thread; the program goes on afterwards.
void ReportFatalError(const std::string& message);

using FatalErrorHandler = std::function<void(const std::string& message)>;

// Replaces the handler; an empty function restores the debug output.
void SetFatalErrorHandler(FatalErrorHandler handler);
