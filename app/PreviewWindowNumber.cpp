#include "app/PreviewWindowNumber.h"

#include <charconv>
#include <limits>

namespace {

bool HasHexadecimalPrefix(std::string_view text)
{
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

PreviewWindowNumber Refused(std::string problem)
{
    return PreviewWindowNumber{0, std::move(problem)};
}

} // namespace

PreviewWindowNumber ReadPreviewWindowNumber(std::string_view text)
{
    if (text.empty())
        return Refused("no window number follows /p");
    const std::string quoted = '"' + std::string(text) + '"';
    const bool hexadecimal = HasHexadecimalPrefix(text);
    const std::string_view digits = hexadecimal ? text.substr(2) : text;
    // Read wide and signed, so that a negative or too large number is told
    // apart from text that is no number; a sign after "0x" is no number.
    int64_t number = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number, hexadecimal ? 16 : 10);
    if (error == std::errc::invalid_argument || stop != end || (hexadecimal && digits.starts_with('-')))
        return Refused(quoted + " is not a window number");
    if (error == std::errc::result_out_of_range || number < 0 || number > std::numeric_limits<uint32_t>::max())
        return Refused(quoted + " is outside the window numbers, 1 to 4294967295");
    if (number == 0)
        return Refused(quoted + " names no window");
    return PreviewWindowNumber{static_cast<uint32_t>(number), {}};
}
