/*
 * Keeps one replaceable fatal-error handler behind a mutex. A report copies the handler under the
 * lock and calls it outside the lock, so a handler may itself replace the handler.
 */
#include "resources/FatalErrorReport.h"

#include <mutex>

#include "platform/DebugOutput.h"

namespace {

std::mutex gHandlerLock;
FatalErrorHandler gHandler;

} // namespace

void ReportFatalError(const std::string& message)
{
    FatalErrorHandler handler;
    {
        std::lock_guard lock(gHandlerLock);
        handler = gHandler;
    }
    if (handler)
        handler(message);
    else
        platform::DebugOutput("FATAL ERROR: " + message + "\n");
}

void SetFatalErrorHandler(FatalErrorHandler handler)
{
    std::lock_guard lock(gHandlerLock);
    gHandler = std::move(handler);
}
