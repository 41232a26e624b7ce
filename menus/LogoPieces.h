#pragma once

#include <array>
#include <memory>

#include "animation/PassiveWidget.h"
#include "app/ObjectRegistry.h"

class Image;

// One letter of the maker's word mark on the logo screen: it drops onto a
// line, overshoots and springs back; struck by the ball it tilts, sinks
// under the ball and carries it.
class LogoLetter : public PassiveWidget {
public:
    LogoLetter(int x, int y, std::shared_ptr<Image> image);

    // Falls from where it is onto the middle of the screen.
    void Drop();
    // Takes the tilted picture and sinks by dy under the follower, which it
    // carries from now on; moves dx to the side.
    void Tilt(std::shared_ptr<Image> tiltImage, Widget* follower, float dx, float dy, double velocity);

    void UpdateFractionStep(float fraction) override;

    // Set when the letter has come to rest on its line; whoever reads it
    // clears it.
    bool mLanded = false;
    bool IsFalling() const { return mFalling; }
    double GetVelocity() const { return mVelocity; }

private:
    std::shared_ptr<Image> mPicture;
    double mVelocity = 0;
    double mTargetLine = 0;
    double mSpringFactor = 0;
    bool mFalling = false;
    Handle<Widget> mFollower;
    double mFollowerOffset = 0;
};

// The ball of the logo screen: it flies in, bounces on two letters (tilting
// each) and lands beside the word mark, squashing at each hit. Its picture
// has three cels side by side: round, and squashed two ways.
class LogoBall : public PassiveWidget {
public:
    static constexpr int kHits = 3;

    LogoBall(int screenWidth, int screenHeight, std::shared_ptr<Image> image);

    void UpdateStep() override;
    void UpdateFractionStep(float fraction) override;
    void Draw(Graphics* g) override;

    bool IsStopped() const { return mVelocityX == 0; }
    bool IsSquashing() const { return mSquashCounter >= 0; }
    int GetHitCount() const { return mHitCount; }
    double GetVelocityY() const { return mVelocityY; }

    // Set at each hit; whoever reads it clears it.
    bool mHit = false;

private:
    std::shared_ptr<Image> mPicture;
    double mVelocityX = 4.41;
    double mVelocityY = -9.6;
    int mHitCount = 0;
    int mSquashCounter = -1;
    int mSquashFrameLength = 0;
    std::array<int, kHits> mLandingHeights;
};
