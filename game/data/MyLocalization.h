#pragma once

#include <string>

// Reads "localization.xml" into the string table: the general elements, and
// inside the n-th "level" element (n from 0) the texts "intro", "complete",
// "expert" and "fail", stored as "level<n>_intro" and so on ("level-1_intro"
// before the first "level"). True when the whole file was read.
bool LoadMyLocalization(const std::string& path = "properties/localization.xml");
