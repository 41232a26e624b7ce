/*
 * Looks the key up once and returns the kept copy afterwards.
 */
#include "game/data/KeptText.h"

#include "resources/Localization.h"

const std::string& KeptText::Get()
{
    // call_once runs the lookup once, even when threads ask at the same time.
    std::call_once(mLookedUp, [this] { mText = LookupString(mKey); });
    return mText;
}
