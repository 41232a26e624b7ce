#pragma once

// A colour of 0..255 channels; alpha 255 is opaque.
struct Color {
    int mRed = 0;
    int mGreen = 0;
    int mBlue = 0;
    int mAlpha = 255;
    bool mPremultiplied = false;

    bool operator==(const Color&) const = default;
};
