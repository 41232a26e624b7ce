#pragma once

// What the play field tells a running tutorial, so that its script can wait
// for the player to do what it explains. The tutorial implements it and is
// reached through gCurrentTutorial, which is none on other levels.
class TutorialHooks {
public:
    virtual ~TutorialHooks() = default;

    // The office has an idle worker again after having none.
    virtual void OnWorkerAvailable() {}
};

extern TutorialHooks* gCurrentTutorial;
