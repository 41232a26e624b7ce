/*
 * Starts the "transition" script and shows the given menu as the application's dialog.
 */
#include "game/menus/ScreenTransition.h"

#include "app/ZanduAppBase.h"

ScreenTransition::ScreenTransition(Menu* menu) : Transition("transition", false)
{
    if (gAppBase != nullptr)
        gAppBase->AddDialog(menu);
}
