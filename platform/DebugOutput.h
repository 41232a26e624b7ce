#pragma once

#include <functional>
#include <string_view>

namespace platform {

// Where framework diagnostics go (the run statistics, loading time, display
// reports). By default they are written to stderr; tests capture them.
void DebugOutput(std::string_view text);

using DebugOutputSink = std::function<void(std::string_view)>;

// Replaces the sink; an empty function restores stderr.
void SetDebugOutputSink(DebugOutputSink sink);

} // namespace platform
