#pragma once

// What the level's HUD asks of the screen the level is played on, when the
// level ends. The play screen implements it.
class LevelScreen {
public:
    virtual ~LevelScreen() = default;

    // The won level's closing animation has played.
    virtual void ShowLevelComplete() = 0;
    // The clock has run out.
    virtual void ShowLevelFail() = 0;
    // The worker order open on the screen, if any, goes.
    virtual void CancelCurrentAction() = 0;
};
