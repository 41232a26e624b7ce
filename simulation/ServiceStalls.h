#pragma once

#include "app/ObjectRegistry.h"
#include "simulation/Stall.h"

// The three stall kinds that sell nothing and take no customers. Each is
// built under its fixed name, so it starts at its kind's first level, and
// shows an animated figure in its stall.

// The place from which a drink waiter carries drinks to thirsty stalls.
class DrinkStand : public Stall {
public:
    DrinkStand();

    // Adds "cannot-deliver-drinks".
    void FillInfo(Animator& panel) override;
};

// The place from which a judger goes out to judge a food stall; the ranking
// given is the booth's upgrade index. Its panel is re-run on any item's
// refresh, since any stall's stock may change what it can judge.
class JudgingBooth : public Stall {
public:
    JudgingBooth();

    // The judge figure starts its judging; nothing once the figure is gone.
    void PlayJudgeStart();
    Widget* GetJudgeFigure() const { return mJudge.Get(); }

    // Adds "cannot-judge".
    void FillInfo(Animator& panel) override;

private:
    Handle<Widget> mJudge;
};

// A stand with a playing band: its appeal is all it gives.
class Band : public Stall {
public:
    Band();
};
