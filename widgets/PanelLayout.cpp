/*
 * Finds the lowest bottom edge among the panel's visible non-button children at or below its top.
 * It then moves every button child to one row a looked-up gap below that edge, and returns the
 * height from the panel's top to a looked-up margin under that row.
 */
#include "widgets/PanelLayout.h"

#include <algorithm>
#include <vector>

#include "resources/ConstantTables.h"
#include "widgets/ButtonWidget.h"
#include "widgets/Widget.h"

namespace {

bool WithinWidth(const Widget& child, const IntRect& panel)
{
    return child.mX >= float(panel.mX) && child.mX + float(child.mWidth) <= float(panel.mX + panel.mWidth);
}

} // namespace

int LayOutPanel(WidgetContainer& container, const Widget* panel, const IntRect& panelRect)
{
    std::vector<Widget*> buttons;
    // Starting at the panel's top puts the buttons a gap below it when there is no content.
    float contentBottom = float(panelRect.mY);
    int buttonHeight = 0;
    for (Widget* child : container.mChildren) {
        if (child == panel || !WithinWidth(*child, panelRect))
            continue;
        if (dynamic_cast<ButtonWidget*>(child) != nullptr) {
            buttons.push_back(child);
            buttonHeight = std::max(buttonHeight, child->mHeight);
        } else if (child->mVisible && child->mY >= float(panelRect.mY)) {
            contentBottom = std::max(contentBottom, child->mY + float(child->mHeight));
        }
    }
    if (buttons.empty())
        return 0;
    const float buttonTop = contentBottom + float(LookupIntConstant("panel_button_gap"));
    for (Widget* button : buttons)
        button->MoveWidget(button->mX, buttonTop);
    return int(buttonTop) + buttonHeight + LookupIntConstant("panel_foot_margin") - panelRect.mY;
}
