#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Text is 8-bit (Latin-1) inside the program and UTF-8 outside it; these
// convert at the boundary.
std::string Latin1ToUtf8(std::string_view latin1);

// Characters outside Latin-1 and malformed sequences become the replacement
// when one is given, else they are dropped.
std::string Utf8ToLatin1(std::string_view utf8, std::optional<char> replacement = std::nullopt);

} // namespace platform
