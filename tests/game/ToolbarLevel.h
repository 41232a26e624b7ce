#pragma once

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "animation/PassiveWidget.h"
#include "game/toolbar/Toolbar.h"
#include "graphics/Image.h"
#include "tests/simulation/OrderLevel.h"

namespace testing_support {

// The level screen as the toolbar sees it: it takes the orders the toolbar
// makes and records each one's kind and name as it arrives (an order that
// refuses goes again at once).
class RecordingLevelScreen : public PassiveWidget {
public:
    RecordingLevelScreen() : PassiveWidget(0, 0, nullptr, false) { ResizeWidget(0, 0, 1280, 720); }

    void AddChild(Widget* widget) override
    {
        if (auto* order = dynamic_cast<Action*>(widget))
            orders.push_back({typeid(*order).name(), order->GetName()});
        PassiveWidget::AddChild(widget);
    }

    struct Arrival {
        std::string kind;
        std::string name;
    };
    std::vector<Arrival> orders;
};

// The order fixture level played with the real toolbar of type T in place
// of the recording one; its scripts are the test's.
template <typename T = Toolbar>
class ToolbarLevel : public OrderLevel {
public:
    // The grid is a tutorial level's when asked.
    explicit ToolbarLevel(const std::string& scripts, bool tutorialGrid = false)
    {
        Host().LoadScripts(scripts);
        DefineImage("btn", 40, 20);
        DefineImage("btn2", 40, 20);
        DefineImage("bar", 50, 8);
        DefineImage("barfront", 50, 8);
        // Opaque cans and a face for the order buttons over them, so they
        // can be picked.
        Image* can = DefineImage("trashcan", 32, 32);
        std::fill(can->GetBits(), can->GetBits() + 32 * 32, 0xFF808080u);
        can->BitsChanged();
        DefineImage("CleanTrashUp", 20, 20);
        if (tutorialGrid)
            StartTutorial();
        else
            Start();
        RemoveToolbar();
        mScreen = new RecordingLevelScreen;
        Host().Add(mScreen);
        mToolbar = new T(*mScreen, Owner(), 0);
        mScreen->AddChild(mToolbar);
    }

    T& Bar() { return *mToolbar; }
    RecordingLevelScreen& Screen() { return *mScreen; }

private:
    RecordingLevelScreen* mScreen = nullptr;
    T* mToolbar = nullptr;
};

} // namespace testing_support
