#pragma once

class AnimatorCommands;

// The engine's commands with those that the game's own widgets answer in
// their HandleCommand (toolbar panels, the level map, the achievements, the
// tutorial), for the script checker.
const AnimatorCommands& GameScriptCommands();
