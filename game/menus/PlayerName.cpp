#include "game/menus/PlayerName.h"

namespace {

constexpr std::size_t kMaxNameLength = 10;

} // namespace

bool IsNameCharAllowed(const std::string& text, char c)
{
    if (text.size() >= kMaxNameLength)
        return false;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    return c == ' ' && !text.empty();
}
