#pragma once

#include "animation/DynamicWidget.h"
#include "graphics/Graphics.h"
#include "tests/graphics/RecordingDestination.h"
#include "widgets/FlagsMod.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Images of a given size and cel grid, and what a widget draws into a
// recording destination.
class AnimatedWidgetTest : public testing::Test {
protected:
    // Every pixel opaque except where the test clears it.
    Image* MakeOpaque(int width, int height, int rows = 1, int columns = 1)
    {
        Image* image = mImages.Make(width, height, rows, columns);
        std::fill_n(image->GetBits(), size_t(width) * height, 0xFF000000u);
        image->BitsChanged();
        return image;
    }

    static std::vector<DestinationCall> DrawnBy(DynamicWidget& widget)
    {
        RecordingDestination destination(1024, 768);
        {
            Graphics g(&destination);
            g.Translate(widget.mX, widget.mY);
            FlagsModRecord record;
            widget.DrawTree(record, &g);
        }
        return destination.mCalls;
    }

    static void Step(DynamicWidget& widget, int steps = 1)
    {
        for (int i = 0; i < steps; ++i) {
            widget.UpdateStep();
            widget.UpdateFractionStep(1.0f);
        }
    }

    SizedImages mImages;
};
