#pragma once

#include <string>

// Time played in a profile, kept as the attributes of a start tag.
struct PlayTime {
    bool started = false;
    int hours = 0;
    int minutes = 0;
    int centiseconds = 0;

    void Reset() { *this = PlayTime{}; }
};

// `started="1" hours="2" minutes="5" centiseconds="130"`, read back with
// Parser::GetIntAttribute on the four names.
std::string WritePlayTime(const PlayTime& playTime);
