#pragma once

class AnimatorCommands;

// The engine's commands together with those the game's screens answer in
// their own HandleCommand, so the script checker knows every command the
// game's scripts may use.
const AnimatorCommands& GameScriptCommands();
