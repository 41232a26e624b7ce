#pragma once

#include <mutex>
#include <string>
#include <utility>

// A localized text looked up the first time it is asked for and kept from
// then on: later changes of the string table, such as the texts read again,
// do not reach it.
class KeptText {
public:
    explicit KeptText(std::string key) : mKey(std::move(key)) {}

    const std::string& Get();

private:
    std::string mKey;
    std::once_flag mLookedUp;
    std::string mText;
};
