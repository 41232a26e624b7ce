#pragma once

#include "widgets/Widget.h"

struct PlayTime;

// The full-screen widget under every screen of a running game. It counts the
// player's play time, logs the total when it leaves the tree, and dims
// everything with a "paused" notice while the application is paused. The
// game derives its own board and shows its menus through it.
class Board : public Widget {
public:
    Board();

    // One update step is one centisecond of play.
    void UpdateStep() override;
    void Draw(Graphics* g) override;
    // Arriving in the tree opens the start screen.
    void AttachedToManager(WidgetManager* manager) override;
    void DetachedFromManager(WidgetManager* manager) override;

    virtual void ShowMainMenu() = 0;
    virtual void ShowLevelSelectMenu() = 0;
    virtual void ShowStartScreen() { ShowMainMenu(); }
    // The current player's play time; null where there is none to count.
    virtual PlayTime* GetPlayTime() { return nullptr; }

    // Paused, the board rises above all its siblings to dim them; resumed,
    // it goes back below them.
    void SetPaused(bool paused);

    bool mPaused = false;
};
