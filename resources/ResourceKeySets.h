#pragma once

#include <set>
#include <string>

// The deferred image, sound and voice names one screen needs, in byte order.
struct ResourceKeySets {
    std::set<std::string> mImageKeys;
    std::set<std::string> mSoundKeys;
    std::set<std::string> mVoiceKeys;
};
