/*
 * Starts null, and the grid and queue orders skip tutorial hooks while it is.
 */
#include "simulation/TutorialHooks.h"

TutorialHooks* gCurrentTutorial = nullptr;
