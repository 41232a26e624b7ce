/*
 * Keeps the indexed colour list, growing it on demand and marking the widget for redraw on every
 * change.
 */
#include "widgets/ColorWidget.h"

void ColorWidget::SetColors(const int colors[][3], int count)
{
    // Cleared first, so a shorter table leaves no old colours behind; a count of 0 leaves an empty
    // list.
    mColors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color::FromRgba(colors[i][0], colors[i][1], colors[i][2], 255));
    MarkDirty();
}

void ColorWidget::SetColor(int index, const Color& color)
{
    if (index < 0)
        return;
    // For example, index 3 on an empty list resizes it to 4 entries.
    if (static_cast<size_t>(index) >= mColors.size())
        mColors.resize(static_cast<size_t>(index) + 1);
    mColors[static_cast<size_t>(index)] = color;
    MarkDirty();
}
