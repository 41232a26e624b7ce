#pragma once

class GridItem;

// What the play field tells a running tutorial, so that its script can wait
// for the player to do what it explains. The tutorial implements it and is
// reached through gCurrentTutorial, which is none on other levels.
class TutorialHooks {
public:
    virtual ~TutorialHooks() = default;

    // The office has an idle worker again after having none.
    virtual void OnWorkerAvailable() {}
    // A stall has joined the grid.
    virtual void OnItemAdded(GridItem* /*stall*/) {}
    virtual void OnTrashCanBuilt() {}
    // A held queue order has gathered this many picks, not yet sent.
    virtual void OnTrashCollected(int /*picks*/) {}
    virtual void OnDrinksSent(int /*picks*/) {}
    virtual void OnIngredientsGathered(int /*picks*/) {}
    // A stall has been picked for judging; its judging has ended with a
    // ranking.
    virtual void OnStartJudging() {}
    virtual void OnFinishJudging() {}
};

extern TutorialHooks* gCurrentTutorial;
