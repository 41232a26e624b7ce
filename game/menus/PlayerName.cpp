/*
 * Decides whether one more typed character may join a player name, under the name rules.
 */
#include "game/menus/PlayerName.h"

bool IsNameCharAllowed(const std::string& text, char c)
{
    if (text.size() >= static_cast<std::size_t>(kMaxNameLength))
        return false;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    return c == ' ' && !text.empty();
}
