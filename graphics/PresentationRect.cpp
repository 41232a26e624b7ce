#include "graphics/PresentationRect.h"

#include "app/Ratio.h"

namespace {

enum class Fit { Whole, Pillarbox, Letterbox };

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
    // Sizes without area have no ratio to fit.
    if (windowed || stretch || sizes.mRequestedWidth <= 0 || sizes.mRequestedHeight <= 0 ||
        sizes.mDesktopWidth <= 0 || sizes.mDesktopHeight <= 0)
        return whole;
    switch (ChooseFit(Ratio(sizes.mRequestedWidth, sizes.mRequestedHeight),
                      Ratio(sizes.mDesktopWidth, sizes.mDesktopHeight))) {
    case Fit::Pillarbox: {
        const int width = sizes.mRequestedWidth * sizes.mDisplayHeight / sizes.mRequestedHeight;
        return {(sizes.mDisplayWidth - width) / 2, 0, width, sizes.mDisplayHeight};
    }
    case Fit::Letterbox: {
        const int height = sizes.mRequestedHeight * sizes.mDisplayWidth / sizes.mRequestedWidth;
        return {0, (sizes.mDisplayHeight - height) / 2, sizes.mDisplayWidth, height};
    }
    case Fit::Whole:
        break;
    }
    return whole;
}
