#pragma once

#include <string>

#include "animation/AnimationWidget.h"

// A one-shot script over everything: it covers the whole screen, takes
// every mouse event while it plays and removes itself when its script ends.
class OverlayAnimation : public AnimationWidget {
public:
    // Priority and z-order above any ordinary widget.
    static constexpr int kOverlayOrder = 0x40000000;

    explicit OverlayAnimation(const std::string& scriptName);

    bool Contains(float, float) override { return true; }
    bool Contains(int, int) override { return true; }
    // Starts the script, then covers the screen from its top-left corner
    // whatever the parent's offset.
    void AttachedToManager(WidgetManager* manager) override;
    // What lies beneath gets the hover again without a mouse move.
    void DetachedFromManager(WidgetManager* manager) override;
};
