#pragma once

#include "graphics/Graphics.h"
#include "text/Font.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A font of fixed-width characters that writes down every run it draws,
// with its name; its copies write into the same list, so a widget's own
// duplicates can be told apart by name.
class RecordingFont : public Font {
public:
    struct Run {
        std::string mFont;
        std::string mText;
        int mX = 0;
        int mY = 0;
        Color mColor;
        bool operator==(const Run&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Run& run)
        {
            return out << run.mFont << " \"" << run.mText << "\" at " << run.mX << "," << run.mY << " alpha "
                       << run.mColor.mAlpha;
        }
    };
    using Runs = std::vector<Run>;

    RecordingFont(std::string name, std::shared_ptr<Runs> runs, int characterWidth = 6)
        : mName(std::move(name)), mRuns(std::move(runs)), mCharacterWidth(characterWidth)
    {
        mAscent = 12;
        mAscentPadding = 0;
        mHeight = 16;
    }

    int StringWidth(const std::string& text) override { return int(text.size()) * mCharacterWidth; }
    int CharWidthKern(char, char) override { return mCharacterWidth; }
    // Records the baseline's left end where it lands in the destination;
    // text only measured is not drawn.
    void DrawString(Graphics* graphics, int x, int y, const std::string& text, const Color& color,
                    const FloatRect&) override
    {
        if (graphics->GetDestination() == &gEmptyImageInterface)
            return;
        mRuns->push_back(Run{mName, text, x + int(graphics->GetTranslateX()), y + int(graphics->GetTranslateY()),
                             color});
    }
    std::unique_ptr<Font> Duplicate() const override { return std::make_unique<RecordingFont>(*this); }

private:
    std::string mName;
    std::shared_ptr<Runs> mRuns;
    int mCharacterWidth;
};
