/*
 * Percent-encodes and decodes text under a caller's rule for which bytes are reserved. For the
 * same rule the two calls undo each other, as long as "%" is reserved.
 */
#include "platform/PercentCoding.h"

#include <charconv>

namespace platform {

std::string PercentEncode(std::string_view text, ReservedByte reserved)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (reserved(byte)) {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        } else {
            encoded += c;
        }
    }
    return encoded;
}

std::optional<std::string> PercentDecode(std::string_view encoded, ReservedByte reserved)
{
    std::string text;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            if (reserved(static_cast<unsigned char>(encoded[i])))
                return std::nullopt;
            text += encoded[i];
            continue;
        }
        unsigned value = 0;
        const char* digits = encoded.data() + i + 1;
        // Two more bytes must follow and both must be hex: "%4" at the end or "%zz" is refused,
        // while "a%2Fb" decodes to "a/b".
        if (i + 2 >= encoded.size() || std::from_chars(digits, digits + 2, value, 16).ptr != digits + 2)
            return std::nullopt;
        text += static_cast<char>(value);
        i += 2;
    }
    return text;
}

} // namespace platform
