#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The four state images of a button, made from one picture of it so the
// states always match: "Up" as drawn, "Over" 10% lighter, "Down" 10% darker
// and one pixel lower, "Disabled" half desaturated at half opacity. Pixels
// are 0xAARRGGBB with straight alpha.
struct StateImage {
    std::string suffix;            // "Up", "Over", "Down", "Disabled"
    std::vector<uint32_t> pixels;
};

// Empty (with the reason) when the picture's bottom row is not clear: the
// pressed state moves down into it.
std::vector<StateImage> MakeButtonStates(int width, int height, const std::vector<uint32_t>& pixels,
                                         std::string& error);
