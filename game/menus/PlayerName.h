#pragma once

#include <string>

// A player's name: at most ten characters, letters A to Z and a to z, and
// blanks after the first character.
constexpr int kMaxNameLength = 10;

// Whether the character may follow the text typed so far.
bool IsNameCharAllowed(const std::string& text, char c);
