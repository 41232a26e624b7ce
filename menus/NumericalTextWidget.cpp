/*
 * Each update compares the number behind the handle with the one shown, moves the shown one toward
 * it by the step, formats the text again and marks the widget dirty. Drawing writes that cached
 * text in white, faded by the opacity, so formatting happens only at construction and on a change.
 */
#include "menus/NumericalTextWidget.h"

#include <cstdlib>
#include <cstdint>

#include "animation/ValueCommands.h"
#include "graphics/Graphics.h"
#include "resources/FontsStats.h"
#include "text/Font.h"

namespace {

std::string FormatCount(const std::string& format, int value)
{
    return FormatScriptTemplate(format, 'd', value, 0.0, {});
}

// One step from the shown number toward the target, by at most step.
int StepToward(int shown, int target, int step)
{
    // Widened to 64 bits so the distance between two extreme ints cannot overflow. Example: shown
    // 10, target 100, step 25 gives 35; shown 90 gives 100, since a distance of 10 is within the
    // step.
    const std::int64_t distance = static_cast<std::int64_t>(target) - shown;
    if (step <= 0 || std::abs(distance) <= step)
        return target;
    return static_cast<int>(shown + (distance > 0 ? step : -step));
}

} // namespace

NumericalTextWidget::NumericalTextWidget(int x, int y, int justification, const std::string& fontName,
                                         const std::string& format, Handle<int> source, int step)
    : DynamicWidget(x, y, nullptr, 1.0f),
      mFormat(format),
      mFontName(fontName),
      mJustification(justification),
      mSource(source),
      mStep(step)
{
    if (const int* value = mSource.Get())
        mShownValue = *value;
    mText = FormatCount(mFormat, mShownValue);
    if (const auto font = FontTable().Lookup(mFontName))
        mHeight = font->GetHeight();
}

void NumericalTextWidget::UpdateStep()
{
    DynamicWidget::UpdateStep();
    const int* value = mSource.Get();
    // False once the source is gone, so HasChanged reports no move after the owner has been
    // deleted.
    mChanged = value != nullptr && *value != mShownValue;
    if (!mChanged)
        return;
    mShownValue = StepToward(mShownValue, *value, mStep);
    mText = FormatCount(mFormat, mShownValue);
    MarkDirty();
}

void NumericalTextWidget::Draw(Graphics* g)
{
    const auto font = FontTable().Lookup(mFontName);
    if (!font || mOpacity == 0.0f)
        return;
    Color color = Color::FromRgba(255, 255, 255, 255);
    if (mOpacity < 1.0f)
        color.mAlpha = static_cast<int>(mOpacity * 255.0f);
    g->SetFont(font.get());
    g->SetColor(color);
    g->DrawTextAligned(mText, 0, font->GetAscent(), 0, mJustification);
}
