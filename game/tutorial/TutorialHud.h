#pragma once

#include "game/Hud.h"

// The HUD of a tutorial level: as any level's, and it tells the lesson of
// every goal event before the goal lines count it, and of every money
// change after the money has changed.
class TutorialHud : public Hud {
public:
    using Hud::Hud;

    void ReportEvent(const GoalEvent& event) override;
    void AddMoney(int amount) override;
};
