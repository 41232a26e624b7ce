/*
 * Lays out a grid of equal cels in one Svg, shifting each into place and clipping it to its box.
 * The one clip is defined once and shared by every cel.
 */
#include "tools/artgen/Sheet.h"

Svg DrawSheet(const SheetLayout& layout, const std::function<void(Svg&, int row, int column)>& drawCel)
{
    Svg svg(layout.columns * layout.celWidth, layout.rows * layout.celHeight);
    const std::string clip = svg.DefineClip(RoundRectPath(0, 0, layout.celWidth, layout.celHeight, 0));
    for (int row = 0; row < layout.rows; ++row) {
        for (int column = 0; column < layout.columns; ++column) {
            svg.BeginGroup("translate(" + std::to_string(column * layout.celWidth) + "," +
                           std::to_string(row * layout.celHeight) + ")", clip);
            drawCel(svg, row, column);
            svg.EndGroup();
        }
    }
    return svg;
}
