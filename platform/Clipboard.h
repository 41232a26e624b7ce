#pragma once

#include <string>
#include <string_view>

namespace platform {

// The desktop clipboard, holding 8-bit text. Setting fails (false) without
// a video subsystem; getting then, or from an empty clipboard, gives "".
// Characters the clipboard holds outside Latin-1 read as '?'.
bool SetClipboardText(std::string_view text);
std::string GetClipboardText();

} // namespace platform
