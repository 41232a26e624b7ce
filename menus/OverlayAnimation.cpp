/*
 * Sets the overlay above ordinary widgets when it is built, stretches it to the application's size
 * once it is attached, and on detaching asks the manager to work out the hovered widget again.
 */
#include "menus/OverlayAnimation.h"

#include "app/ZanduAppBase.h"
#include "widgets/WidgetManager.h"

OverlayAnimation::OverlayAnimation(const std::string& scriptName) : AnimationWidget(scriptName, 0, 0, true)
{
    mPriority = kOverlayOrder;
    mZOrder = kOverlayOrder;
    mMouseVisible = true;
}

void OverlayAnimation::AttachedToManager(WidgetManager* manager)
{
    AnimationWidget::AttachedToManager(manager);
    // A script that ended at once has already taken the overlay out again.
    ZanduAppBase* application = GetApplication();
    if (application == nullptr)
        return;
    const FloatPoint corner = GetAbsolutePosition();
    // Subtracting the absolute corner puts the top-left at the screen's origin: a parent at 100,50
    // gives a local -100,-50.
    ResizeWidget(mX - corner.mX, mY - corner.mY, application->GetAppWidth(), application->GetAppHeight());
}

void OverlayAnimation::DetachedFromManager(WidgetManager* manager)
{
    AnimationWidget::DetachedFromManager(manager);
    manager->RefreshMouseOver();
}
