#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The window a screen-saver host names after "/p" for the preview: a decimal
// number, or a hexadecimal one after "0x" as X11's tools print window
// numbers. An X11 window number has 32 bits and is never 0.
struct PreviewWindowNumber {
    uint32_t mWindow = 0;
    // Why the text names no window; empty when it does.
    std::string mProblem;
};

PreviewWindowNumber ReadPreviewWindowNumber(std::string_view text);
