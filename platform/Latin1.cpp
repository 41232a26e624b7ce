/*
 * Converts text between Latin-1 and UTF-8 one character at a time. Encoding turns each byte of
 * 0x80 or above into two bytes; decoding reads the length each lead byte claims, keeps ASCII and
 * two-byte sequences led by 0xC2 or 0xC3, and replaces or drops the rest.
 */
#include "platform/Latin1.h"

#include <cstdint>

namespace platform {
namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Bytes a sequence claims from its lead byte; 0 for a byte that cannot lead.
size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

} // namespace

std::string Latin1ToUtf8(std::string_view latin1)
{
    std::string utf8;
    utf8.reserve(latin1.size());
    for (unsigned char byte : latin1) {
        if (byte < 0x80) {
            utf8 += static_cast<char>(byte);
        } else {
            // 0xE9 becomes 0xC3 then 0xA9.
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

std::string Utf8ToLatin1(std::string_view utf8, std::optional<char> replacement)
{
    std::string latin1;
    latin1.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        size_t length = SequenceLength(lead);
        size_t taken = 1;
        // A truncated sequence takes only its own continuation bytes, so the byte that cut it
        // short is read next as a lead.
        while (taken < length && i + taken < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i + taken])))
            ++taken;
        // Decoding 0xC3 0xA9 gives (0x03 << 6) | 0x29, which is 0xE9.
        if (length == 1) {
            latin1 += static_cast<char>(lead);
        } else if (length == 2 && taken == 2 && (lead == 0xC2 || lead == 0xC3)) {
            // C0 and C1 leads are overlong forms of ASCII and are refused.
            latin1 += static_cast<char>(((lead & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
        } else if (replacement) {
            latin1 += *replacement;
        }
        // Taken is at least 1, so a byte that cannot lead still moves the loop on.
        i += taken;
    }
    return latin1;
}

} // namespace platform
