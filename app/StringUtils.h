#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

// Text helpers shared by the whole program. All text is 8-bit.

std::string StrFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormat(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));
// Formats and sends the text to the debug output.
void OutputDebugFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Decimal, or hexadecimal after "0x"/"0X"; an optional leading "-". Reading
// stops at the first character that does not fit, yet the result is true for
// any non-empty text. Values wrap around at 32 bits.
bool StringToInt(const std::string& text, int& value);
// Digits with one optional "." and a leading "-"; any other character makes
// the result false with 0.0. No exponents.
bool StringToDouble(const std::string& text, double& value);

// Digits grouped by three with ","; empty for a negative number (only counts
// and sizes are shown this way).
std::string CommaSeparate(int value);

// Only the ASCII letters change.
std::string StringToLower(const std::string& text);
std::string StringToUpper(const std::string& text);

// Strips space, tab, line feed, vertical tab, form feed and carriage return
// from both ends.
std::string Trim(const std::string& text);

// Latin-1 is the 8-bit code page; text holding any other character gives the
// empty string.
std::string WStringToString(const std::wstring& text);

// Replaces the entities lt, amp, gt, quot, apos, nbsp (a plain space) and cr
// (a line feed); any other entity becomes a lone "&". An "&" with no ";"
// after it stays as it is.
std::string XmlDecodeString(const std::string& text);
std::wstring XmlDecodeWideString(const std::wstring& text);
// The text as a double-quoted attribute value: "&", "<", ">" and the double
// quote become entities, so XmlDecodeString gives the text back.
std::string XmlEncodeString(const std::string& text);

// Every occurrence of the search text, left to right; the replacement itself
// is not searched again. An empty search text changes nothing.
std::string StringReplaceAll(const std::string& text, const std::string& search, const std::string& replacement);

// The items as a sentence lists them: "a", "a and b", "a, b and c" with the
// conjunction "and" (or "or").
std::string ListInWords(const std::vector<std::string>& items, const std::string& conjunction);
