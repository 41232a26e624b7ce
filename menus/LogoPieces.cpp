/*
 * Moves the logo's letters and ball with per-fraction physics. Letters fall under gravity past a
 * target line, then a spring pulls them back until they settle. A tilted letter carries the ball
 * as its follower. The ball flies on a gravity arc and squashes at each of its landing heights,
 * with the squash counted in UpdateStep. It leaves each hit slower until the last hit stops it.
 */
#include "menus/LogoPieces.h"

#include "app/ZanduAppBase.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/SoundTables.h"

namespace {

constexpr double kGravity = 0.1;

int AppHeight()
{
    return gAppBase ? gAppBase->GetAppHeight() : 0;
}

// Through the application: the first letter drops before its screen is shown.
void PlayLogoSound(const char* name)
{
    if (gAppBase != nullptr)
        gAppBase->PlaySample(LookupSound(name), 0);
}

} // namespace

// --- LogoLetter ---

LogoLetter::LogoLetter(int x, int y, std::shared_ptr<Image> image)
    : PassiveWidget(x, y, image.get(), false), mPicture(std::move(image))
{
}

void LogoLetter::Drop()
{
    mFalling = true;
    mTargetLine = AppHeight() / 2;
    mVelocity = 12.0;
    mSpringFactor = 0.4;
    PlayLogoSound("whoosh");
}

void LogoLetter::Tilt(std::shared_ptr<Image> tiltImage, Widget* follower, float dx, float dy, double velocity)
{
    mPicture = std::move(tiltImage);
    mImage = mPicture.get();
    mFollower = follower->GetHandle();
    // The follower keeps this vertical offset while the letter springs, so it rides the letter's
    // motion.
    mFollowerOffset = follower->mY - mY;
    mFalling = true;
    mX += dx;
    // The target line still holds the line from the letter's drop, so dy sinks the letter relative
    // to where it settled.
    mTargetLine += dy;
    mVelocity = velocity;
    mSpringFactor = 0.04;
}

void LogoLetter::UpdateFractionStep(float fraction)
{
    if (mVelocity == 0)
        return;
    MarkDirty();
    double y = mY + fraction * mVelocity;
    if (mFalling) {
        if (y < mTargetLine)
            mVelocity += kGravity * fraction;
        else
            mFalling = false;
    }
    if (!mFalling) {
        // Past the line, the spring pulls back up in proportion to the overshoot. Once the letter
        // is back above the line, it snaps to the line and stops. A letter carrying a follower
        // never sets mLanded, so a tilt does not drop another letter.
        if (y >= mTargetLine) {
            // Pulled back up, a spring on the line.
            mVelocity += (mTargetLine - y) * fraction * mSpringFactor;
        } else {
            y = mTargetLine;
            mVelocity = 0;
            mLanded = mFollower.IsNull();
        }
    }
    mY = static_cast<float>(y);
    if (Widget* follower = mFollower.Get())
        follower->mY = static_cast<float>(y + mFollowerOffset);
}

// --- LogoBall ---

LogoBall::LogoBall(int screenWidth, int screenHeight, std::shared_ptr<Image> image)
    : PassiveWidget(screenWidth / 2 - 740, screenHeight / 2 + 350, image.get(), false),
      mPicture(std::move(image)),
      mLandingHeights{screenHeight / 2 - 101, screenHeight / 2 - 102, screenHeight / 2 + 4}
{
}

void LogoBall::UpdateFractionStep(float fraction)
{
    if (mVelocityX == 0)
        return;
    MarkDirty();
    // While squashing, the ball creeps sideways at half speed and its vertical motion is frozen.
    mX += static_cast<float>(fraction * mVelocityX * (IsSquashing() ? 0.5 : 1.0));
    if (IsSquashing())
        return;
    mY += static_cast<float>(fraction * mVelocityY);
    mVelocityY += kGravity * fraction;
    // A hit needs the ball moving down, hits remaining, and its y at or past the next landing
    // height; the heights are taken in order.
    if (mVelocityY <= 0 || mHitCount >= kHits || mY < mLandingHeights[mHitCount])
        return;
    static constexpr int kSquashFrameLengths[kHits] = {6, 7, 5};
    mSquashCounter = 0;
    mHit = true;
    mSquashFrameLength = kSquashFrameLengths[mHitCount];
    const bool lastHit = mHitCount == kHits - 1;
    if (lastHit) {
        mY = static_cast<float>(mLandingHeights[mHitCount]);
        mVelocityX = 0;
        mVelocityY = 0;
    }
    PlayLogoSound(lastHit ? "land" : "bounce");
    ++mHitCount;
}

void LogoBall::UpdateStep()
{
    if (!IsSquashing())
        return;
    ++mSquashCounter;
    if (mSquashCounter % mSquashFrameLength == 0)
        MarkDirty();
    // A squash lasts three frame lengths: with frame length 6, the ball leaves after 18 steps.
    if (mSquashCounter < 3 * mSquashFrameLength)
        return;
    mSquashCounter = -1;
    // Off again, lower and slower after each hit.
    if (mHitCount == 1) {
        mVelocityX = 2.76;
        mVelocityY = -2.8;
    } else if (mHitCount == 2) {
        mVelocityX = 1.98;
        mVelocityY = -3.4;
    }
}

void LogoBall::Draw(Graphics* g)
{
    if (mImage == nullptr)
        return;
    int cel = 0;
    if (IsSquashing())
        cel = (mSquashCounter / mSquashFrameLength) % 2 == 0 ? 1 : 2;
    g->DrawImageCel(mImage, 0, 0, cel);
}
