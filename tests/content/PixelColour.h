#pragma once

#include <cstdint>
#include <cstdlib>

namespace testing_support {

// Whether each of the pixel's red, green and blue is within the tolerance
// of the colour's (0xRRGGBB; alpha is not looked at).
inline bool IsNearColour(uint32_t pixel, uint32_t colour, int tolerance)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((pixel >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

} // namespace testing_support
