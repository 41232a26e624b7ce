#pragma once

#include <string>

// An sRGB colour of the art, with the tones the look of the game derives from
// it: light comes from the top left, so each surface has a lit and a shaded
// tone besides its own, both pulled toward the warm white and the outline
// brown rather than toward pure white and black.
struct Colour {
    int r = 0;
    int g = 0;
    int b = 0;

    // "#rrggbb"; anything else gives black.
    static Colour Hex(const std::string& text);
    std::string Css() const;

    Colour Mix(Colour other, double amount) const;
    Colour Lit(double amount = 0.3) const;
    Colour Shaded(double amount = 0.3) const;
    // The same colour with its saturation scaled (0 grey, 1 unchanged).
    Colour Saturated(double amount) const;

    friend bool operator==(const Colour&, const Colour&) = default;
};

// The palette every drawing draws from.
namespace palette {
inline const Colour kOutline = Colour::Hex("#3b2a1f");
inline const Colour kWarmWhite = Colour::Hex("#fffaf0");
inline const Colour kGrassLight = Colour::Hex("#7cc46a");
inline const Colour kGrass = Colour::Hex("#5aa24e");
inline const Colour kGrassDark = Colour::Hex("#3f7f3a");
inline const Colour kPath = Colour::Hex("#d9b27c");
inline const Colour kPathEdge = Colour::Hex("#b98d57");
inline const Colour kSkyTop = Colour::Hex("#8fd3f4");
inline const Colour kSkyBottom = Colour::Hex("#e8f7ff");
inline const Colour kWood = Colour::Hex("#b7773f");
inline const Colour kWoodDark = Colour::Hex("#8a5326");
inline const Colour kRed = Colour::Hex("#e5484d");
inline const Colour kOrange = Colour::Hex("#f2994a");
inline const Colour kTeal = Colour::Hex("#2bb3a3");
inline const Colour kTealEdge = Colour::Hex("#1e8177");
inline const Colour kViolet = Colour::Hex("#9b6bd3");
inline const Colour kYellow = Colour::Hex("#f7c948");
inline const Colour kBlue = Colour::Hex("#3a86e0");
inline const Colour kCream = Colour::Hex("#fff3d6");
inline const Colour kWhite = Colour::Hex("#ffffff");
inline const Colour kPanelBorder = Colour::Hex("#6b4a2e");
inline const Colour kMoney = Colour::Hex("#2e9d3e");
inline const Colour kBronze = Colour::Hex("#cd7f32");
inline const Colour kSilver = Colour::Hex("#c0c8d0");
inline const Colour kGold = Colour::Hex("#f2c230");
inline const Colour kStone = Colour::Hex("#a9a39a");
// The pennants of the fair's bunting, in turn.
inline const Colour kBunting[] = {kRed, kYellow, kTeal, kOrange, kBlue, kViolet};
} // namespace palette
