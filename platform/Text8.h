#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The program's text is 8-bit (Latin-1); the system around it speaks UTF-8.
// These convert at that boundary.

std::string Latin1ToUtf8(std::string_view text);

// The character a byte of the program's text shows as: its text is drawn as
// Windows-1252, which puts punctuation and the euro sign where Latin-1 has
// control codes. 0 for the five bytes that code page leaves unassigned.
char32_t Windows1252ToUnicode(unsigned char byte);

// Characters outside Latin-1 and malformed UTF-8 sequences become the
// replacement, or are dropped when there is none (typed text).
std::string Utf8ToLatin1(std::string_view text, std::optional<char> replacement = '?');

// The text with a space turned into a line break wherever a line would
// otherwise run past the width in characters. A word longer than the width
// begins a line of its own and is broken after a "/" where it has one, else
// where the line is full, so that no line runs past the width; the text's
// own line breaks stay. A width of 0 breaks nothing.
std::string WrapWords(std::string_view text, size_t width);

} // namespace platform
