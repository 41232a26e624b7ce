#pragma once

class AnimatorCommands;

// Effects, voice clips, music and the looping sounds a script keeps running
// while its widget lives.
void RegisterSoundCommands(AnimatorCommands& commands);
