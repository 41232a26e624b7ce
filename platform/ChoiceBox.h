#pragma once

#include "platform/MessageBox.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A message box with several buttons, left to right, for the few questions
// the program must ask outside its own windows (the crash reporter's). Waits
// for an answer: the index of the button pressed, or -1 when the box was
// closed without one or could not be shown; without a display the box is
// written to stderr as ShowMessageBox does, and the answer is -1. Shown on
// the calling thread.
int ShowChoiceBox(std::string_view title, std::string_view text, MessageBoxIcon icon,
                  const std::vector<std::string>& buttons);

} // namespace platform
