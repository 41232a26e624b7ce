#pragma once

class AnimatorCommands;

// What a script does with the widgets it has: show, hide, remove, re-order,
// re-parent and re-image them, fit a panel to what stands on it, bake one
// into another's image, scatter animations over one's shape, tell the
// owning screen to act, and keep its current layer and the stack of layers
// saved.
void RegisterObjectCommands(AnimatorCommands& commands);
