#include "simulation/Action.h"

#include "app/Log.h"
#include "app/StringUtils.h"
#include "app/ZanduAppBase.h"
#include "simulation/ItemToolbar.h"

Action::Action() : PassiveWidget(0, 0, nullptr, false)
{
    mZOrder = kActionZOrder;
    if (gAppBase != nullptr)
        ResizeWidget(0, 0, gAppBase->mWidth, gAppBase->mHeight);
}

void Action::Cancel()
{
    RemoveFromParent();
}

void Action::DetachedFromManager(WidgetManager* manager)
{
    LogMessage(StrFormat("Removed action %s at %s", mName.c_str(), FormatAddress(this).c_str()), true);
    // Once gone, the order's handles find nothing: panels that still name it
    // are about to be rebuilt.
    mRegistration.Release();
    mProgressRegistration.Release();
    if (gCurrentToolbar != nullptr)
        gCurrentToolbar->RestartScript();
    PassiveWidget::DetachedFromManager(manager);
}
