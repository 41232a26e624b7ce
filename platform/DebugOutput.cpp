/*
 * Routes diagnostics to one replaceable sink, or to stderr when none is set.
 */
#include "platform/DebugOutput.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex gSinkLock;
DebugOutputSink gSink;

} // namespace

void DebugOutput(std::string_view text)
{
    // Held through the sink's call: replacing the sink waits until it returns.
    std::lock_guard lock(gSinkLock);
    if (gSink) {
        gSink(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void SetDebugOutputSink(DebugOutputSink sink)
{
    std::lock_guard lock(gSinkLock);
    gSink = std::move(sink);
}

} // namespace platform
