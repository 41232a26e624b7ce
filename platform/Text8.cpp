/*
 * Converts between the program's 8-bit Latin-1 text and UTF-8, and wraps text to a width.
 * Utf8ToLatin1 walks its input with DecodeOne, which checks one sequence at a time using
 * SequenceLength. DecodeOne rejects overlong forms, surrogates and values past U+10FFFF. WrapWords
 * edits a copy in place, tracking the last space and the last slash of the current line.
 */
#include "platform/Text8.h"

#include <cstdint>

namespace platform {
namespace {

bool IsContinuationByte(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Length of the sequence a lead byte starts, 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Decodes one well-formed sequence at text[pos]; returns its length, or 0
// when the bytes there are not valid UTF-8.
size_t DecodeOne(std::string_view text, size_t pos, uint32_t& codePoint)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    const int length = SequenceLength(lead);
    // A sequence cut off by the end of the text is rejected as malformed.
    if (length == 0 || pos + length > text.size())
        return 0;
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // The mask keeps the payload bits of the lead byte, for example 0x1F for a two-byte lead.
    codePoint = lead & kLeadMask[length];
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuationByte(byte))
            return 0;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Overlong forms are caught here: E0 80 80 decodes to 0, which is below 0x800, and is
    // rejected.
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

// Bytes 0x80 to 0x9F of Windows-1252.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

} // namespace

char32_t Windows1252ToUnicode(unsigned char byte)
{
    // Outside 0x80 to 0x9F, Windows-1252 agrees with Latin-1, so the byte is its own code point.
    if (byte >= 0x80 && byte < 0xA0)
        return kWindows1252High[byte - 0x80];
    return byte;
}

std::string Latin1ToUtf8(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            result += c;
        } else {
            // Latin-1 bytes from 0x80 to 0xFF need two UTF-8 bytes. For example, 0xE9 gives 0xC3
            // (0xC0 | 3) and then 0xA9 (0x80 | 0x29).
            result += static_cast<char>(0xC0 | (byte >> 6));
            result += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return result;
}

std::string Utf8ToLatin1(std::string_view text, std::optional<char> replacement)
{
    std::string result;
    result.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        uint32_t codePoint = 0;
        const size_t length = DecodeOne(text, pos, codePoint);
        if (length != 0 && codePoint <= 0xFF)
            result += static_cast<char>(codePoint);
        else if (replacement)
            result += *replacement;
        // A malformed byte is skipped alone, so each bad byte yields one replacement. A valid
        // character above 0xFF skips its whole sequence and yields one replacement.
        pos += length == 0 ? 1 : length;
    }
    return result;
}

std::string WrapWords(std::string_view text, size_t width)
{
    std::string wrapped(text);
    size_t lineStart = 0;
    size_t lastSpace = std::string::npos;
    size_t lastSlash = std::string::npos;
    for (size_t i = 0; i < wrapped.size(); ++i) {
        if (wrapped[i] == '\n') {
            lineStart = i + 1;
            lastSpace = lastSlash = std::string::npos;
            continue;
        }
        // Example with width 10 and "hello world again": at i 10 the line is full, so the space at
        // 5 becomes a break and lineStart moves to 6. At i 16 the space at 11 breaks in turn,
        // giving "hello\nworld\nagain".
        if (width > 0 && i - lineStart >= width) {
            if (wrapped[i] == ' ') {
                wrapped[i] = '\n';
                lineStart = i + 1;
                lastSpace = lastSlash = std::string::npos;
                continue;
            }
            if (lastSpace != std::string::npos) {
                wrapped[lastSpace] = '\n';
                lineStart = lastSpace + 1;
            } else {
                // A word longer than the line: broken after its last "/"
                // that fits, else where the line is full.
                const size_t breakAt = lastSlash != std::string::npos ? lastSlash + 1 : i;
                wrapped.insert(breakAt, 1, '\n');
                lineStart = breakAt + 1;
                // The inserted break shifts the text, so i moves on by one to stay on the same
                // character. For example, width 4 on "abcdefg" gives "abcd\nefg".
                ++i;
            }
            lastSpace = std::string::npos;
            // A slash left on the previous line can no longer serve as a break point.
            if (lastSlash < lineStart)
                lastSlash = std::string::npos;
        }
        if (wrapped[i] == ' ')
            lastSpace = i;
        else if (wrapped[i] == '/')
            lastSlash = i;
    }
    return wrapped;
}

} // namespace platform
