#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Text kept where some bytes would break the surrounding form: each byte the
// form reserves becomes "%" and two hexadecimal digits. "%" itself must be
// among the reserved bytes.
using ReservedByte = bool (*)(unsigned char byte);

std::string PercentEncode(std::string_view text, ReservedByte reserved);

// Nothing when a "%" is not followed by two hexadecimal digits or a reserved
// byte stands bare: the text was not written by PercentEncode.
std::optional<std::string> PercentDecode(std::string_view encoded, ReservedByte reserved);

} // namespace platform
