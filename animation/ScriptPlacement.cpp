/*
 * Maps the align words of the placing commands to pixel shifts and to the -1/0/1 codes the text
 * layout uses. For example, "center" with a width of 7 shifts by 3.
 */
#include "animation/ScriptPlacement.h"

int HorizontalAnchorShift(const std::string& align, int width)
{
    if (align == "right")
        return width;
    return align == "center" ? width / 2 : 0;
}

int VerticalAnchorShift(const std::string& valign, int height)
{
    if (valign == "bottom")
        return height;
    return valign == "center" ? height / 2 : 0;
}

int AlignmentCode(const std::string& alignment)
{
    if (alignment == "center")
        return 0;
    return alignment == "right" || alignment == "bottom" ? 1 : -1;
}
