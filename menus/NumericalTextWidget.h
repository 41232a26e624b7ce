#pragma once

#include <string>

#include "animation/DynamicWidget.h"
#include "app/ObjectRegistry.h"

// Shows an integer that lives elsewhere (money, a counter) through a format
// template, the shown number running toward the real one by at most a step
// per update. The number is reached through a checked handle: once its
// owner is gone the counter keeps the last number it showed.
class NumericalTextWidget : public DynamicWidget {
public:
    // Justification -1 left, 0 centred, 1 right of x. The template holds one
    // integer conversion; any other template shows nothing. A step of 0 or
    // less jumps to the number at once.
    NumericalTextWidget(int x, int y, int justification, const std::string& fontName, const std::string& format,
                        Handle<int> source, int step);

    void UpdateStep() override;
    void Draw(Graphics* g) override;

    const std::string& GetText() const { return mText; }
    int GetShownValue() const { return mShownValue; }
    // Whether the last update moved the shown number.
    bool HasChanged() const { return mChanged; }

private:
    std::string mFormat;
    std::string mFontName;
    int mJustification;
    Handle<int> mSource;
    int mShownValue = 0;
    int mStep;
    std::string mText;
    bool mChanged = false;
};
