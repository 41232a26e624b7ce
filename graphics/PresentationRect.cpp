/*
 * Picks the part of the display that shows the draw buffer: the fit comes from the requested and
 * desktop ratios, the rectangle is sized and centred in display pixels.
 */
#include "graphics/PresentationRect.h"

#include "app/Ratio.h"

namespace {

enum class Fit { Whole, Pillarbox, Letterbox };

// Compares the ratios by integer cross-multiplication, so truncation needs the extra checks; e.g.
// requested 4:3 against desktop 16:9 gives q = 4*9/3 = 12 < 16, a pillarbox, while equal ratios
// reach the last line with q equal to dn, Whole.
Fit ChooseFit(const Ratio& requested, const Ratio& desktop)
{
    const int an = requested.mNumerator;
    const int ad = requested.mDenominator;
    const int dn = desktop.mNumerator;
    const int dd = desktop.mDenominator;
    const int q = an * dd / ad;
    if (q < dn)
        return Fit::Pillarbox;
    const int r = dn * ad / dd;
    if (r > an)
        return Fit::Pillarbox;
    if (r < an)
        return Fit::Letterbox;
    return dn < q ? Fit::Letterbox : Fit::Whole;
}

} // namespace

IntRect ComputePresentationRect(const PresentationSizes& sizes, bool windowed, bool stretch)
{
    const IntRect whole{0, 0, sizes.mDisplayWidth, sizes.mDisplayHeight};
    // Returning here for a non-positive requested size keeps the divisions below away from a zero
    // requested height or width.
    if (windowed || stretch || sizes.mRequestedWidth <= 0 || sizes.mRequestedHeight <= 0)
        return whole;
    const Ratio requested(sizes.mRequestedWidth, sizes.mRequestedHeight);
    const Ratio desktop(sizes.mDesktopWidth, sizes.mDesktopHeight);
    switch (ChooseFit(requested, desktop)) {
    case Fit::Pillarbox: {
        // E.g. requested 800x600 on a 1920x1080 display: width 1440, left edge 240.
        const int width = sizes.mRequestedWidth * sizes.mDisplayHeight / sizes.mRequestedHeight;
        return IntRect{(sizes.mDisplayWidth - width) / 2, 0, width, sizes.mDisplayHeight};
    }
    case Fit::Letterbox: {
        const int height = sizes.mRequestedHeight * sizes.mDisplayWidth / sizes.mRequestedWidth;
        return IntRect{0, (sizes.mDisplayHeight - height) / 2, sizes.mDisplayWidth, height};
    }
    case Fit::Whole:
        break;
    }
    return whole;
}
