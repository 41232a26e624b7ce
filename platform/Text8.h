#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The program's text is 8-bit (Latin-1); the system around it speaks UTF-8.
// These convert at that boundary.

std::string Latin1ToUtf8(std::string_view text);

// Characters outside Latin-1 and malformed UTF-8 sequences become the
// replacement, or are dropped when there is none (typed text).
std::string Utf8ToLatin1(std::string_view text, std::optional<char> replacement = '?');

} // namespace platform
