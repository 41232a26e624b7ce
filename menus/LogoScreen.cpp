/*
 * Builds the logo scene: the letters are placed with cumulative spacing and the first is dropped
 * at once. Each update drops the next letter when the one before lands, and creates the ball after
 * the first landing. Each ball hit tilts the letter its strike names. Draw paints white, the
 * caption, and the trail revealed up to the ball, then the trademark once the ball stops.
 */
#include "menus/LogoScreen.h"

#include <algorithm>
#include <string>

#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "menus/LogoPieces.h"
#include "resources/ImageTable.h"

namespace {

// The word mark's letters, each picture named by its letter, and how far
// each stands right of the one before.
constexpr const char* kWordMark = "SUNNY";
// The spacing is cumulative: the third letter stands 0+88+84 = 172 pixels right of the first.
constexpr int kLetterSpacing[] = {0, 88, 84, 91, 91};
// The letters the ball strikes, by their place in the word, and how each
// gives way under it.
struct Strike {
    int mLetter;
    float mDx;
    float mDy;
};
// The ball's nth hit uses strike n, so the third hit, the landing, tilts nothing.
constexpr Strike kStrikes[] = {{1, -4, 5}, {3, -6, 17}};

// Where the trail starts and how far its first part reaches.
constexpr int kTrailLeft = -229;
constexpr int kTrailTop = -73;
// Columns left of the bend appear as the ball's centre passes them; columns past the bend appear
// top down, following the ball's height.
constexpr int kTrailBend = 408;

} // namespace

LogoScreen::LogoScreen()
    : IntroScreen(nullptr, kUpdatesShown),
      mCreatedBy(LookupImage("createdby")),
      mTrail(LookupImage("Trail")),
      mTrademark(LookupImage("KovatroTM"))
{
    int x = mWidth / 2 - 270;
    const int y = mHeight / 2 - 550;
    for (int i = 0; kWordMark[i] != '\0'; ++i) {
        x += kLetterSpacing[i];
        auto* letter = new LogoLetter(x, y, LookupImage(std::string(1, kWordMark[i])));
        mLetters.push_back(letter);
        AddChild(letter);
    }
    mLetters.front()->Drop();
}

LogoBall* LogoScreen::GetBall() const
{
    return dynamic_cast<LogoBall*>(mBall.Get());
}

void LogoScreen::UpdateStep()
{
    IntroScreen::UpdateStep();
    // Only letters with a successor are checked, so the last letter's mLanded stays set.
    for (size_t i = 0; i + 1 < mLetters.size(); ++i) {
        if (!mLetters[i]->mLanded)
            continue;
        mLetters[i]->mLanded = false;
        mLetters[i + 1]->Drop();
        if (i == 0 && mBall.IsNull()) {
            auto* ball = new LogoBall(mWidth, mHeight, LookupImage("Ball"));
            mBall = ball->GetHandle();
            AddChild(ball);
        }
    }
    LogoBall* ball = GetBall();
    if (ball == nullptr || !ball->mHit)
        return;
    ball->mHit = false;
    const int hit = ball->GetHitCount();
    // mHit is already cleared here, so each hit is handled once even when it has no strike.
    if (hit < 1 || hit > static_cast<int>(std::size(kStrikes)))
        return;
    const Strike& strike = kStrikes[hit - 1];
    const std::string tilted = std::string(1, kWordMark[strike.mLetter]) + "_Tilt";
    // The struck letter starts with the ball's vertical speed at the hit and carries the ball from
    // then on.
    mLetters[strike.mLetter]->Tilt(LookupImage(tilted), ball, strike.mDx, strike.mDy, ball->GetVelocityY());
}

void LogoScreen::Draw(Graphics* g)
{
    g->SetColor(gColorWhite);
    g->FillRect(0, 0, mWidth, mHeight);
    if (mCreatedBy)
        g->DrawImage(mCreatedBy.get(), (mWidth - mCreatedBy->GetWidth()) / 2, mHeight / 2 - 130);
    if (const LogoBall* ball = GetBall())
        DrawTrail(g, *ball);
}

void LogoScreen::DrawTrail(Graphics* g, const LogoBall& ball)
{
    const int left = mWidth / 2 + kTrailLeft;
    const int top = mHeight / 2 + kTrailTop;
    const int ballCentreX = static_cast<int>(ball.mX + ball.mWidth / 2.0f);
    if (mTrail && ballCentreX > left) {
        // The width runs to the ball's centre, capped at the bend and at the image width. A centre
        // 300 pixels past the trail's left gives 300; at 500 pixels the width stops at 408.
        const int width = std::min(std::min(ballCentreX, left + kTrailBend) - left, mTrail->GetWidth());
        g->DrawImageRegion(mTrail.get(), left, top, IntRect{0, 0, width, mTrail->GetHeight()});
        if (ballCentreX > left + kTrailBend && mTrail->GetWidth() > kTrailBend) {
            // Past the bend the trail falls with the ball: shown down to its centre.
            const int ballCentreY = static_cast<int>(ball.mY + ball.mHeight / 2.0f);
            const int height = std::clamp(ballCentreY - top, 0, mTrail->GetHeight());
            g->DrawImageRegion(mTrail.get(), left + kTrailBend, top,
                               IntRect{kTrailBend, 0, mTrail->GetWidth() - kTrailBend, height});
        }
    }
    if (ball.IsStopped() && mTrademark) {
        // The trademark overlaps the ball's right edge by 15 pixels, with its bottom 5 pixels
        // above the ball's bottom.
        g->DrawImage(mTrademark.get(), static_cast<int>(ball.mX) + ball.mWidth - 15,
                     static_cast<int>(ball.mY) + ball.mHeight - mTrademark->GetHeight() - 5);
    }
}
