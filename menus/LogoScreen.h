#pragma once

#include <memory>
#include <vector>

#include "app/ObjectRegistry.h"
#include "menus/IntroScreen.h"

class Image;
class LogoBall;
class LogoLetter;

// The maker's animated logo, drawn by code: the letters of the word mark
// drop one after another onto a line and spring back, a ball bounces over
// two of them, tilting each, and lands, revealing a trail behind it; then
// the maker's trademark shows beside the ball. Ends after 500 updates or at
// a left click.
class LogoScreen : public IntroScreen {
public:
    static constexpr int kUpdatesShown = 500;

    LogoScreen();

    void UpdateStep() override;
    void Draw(Graphics* g) override;

    const std::vector<LogoLetter*>& GetLetters() const { return mLetters; }
    // Null before the first letter has landed.
    LogoBall* GetBall() const;

private:
    void DrawTrail(Graphics* g, const LogoBall& ball);

    std::vector<LogoLetter*> mLetters;
    Handle<Widget> mBall;
    std::shared_ptr<Image> mCreatedBy;
    std::shared_ptr<Image> mTrail;
    std::shared_ptr<Image> mTrademark;
};
