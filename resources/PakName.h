#pragma once

#include <string>

// Pack names match without regard to case, with "/" and "\" alike: a name is
// looked up by its normalised form (upper case, single backslashes, ".."
// folded, a path inside the working folder made relative), at most 255 bytes.
std::string NormalizePakName(const std::string& name);

// Whether a catalogue key matches a normalised search pattern. Only patterns
// holding a "*" match pack entries: the key must begin with the text before
// the star and end with the text after it (".*" after it matches anything).
bool PakPatternMatches(const std::string& key, const std::string& pattern);
