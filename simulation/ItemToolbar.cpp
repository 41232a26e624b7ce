/*
 * Holds the global toolbar pointer and restarts its script when one is set.
 */
#include "simulation/ItemToolbar.h"

ItemToolbar* gCurrentToolbar = nullptr;

void RestartCurrentToolbar()
{
    if (gCurrentToolbar != nullptr)
        gCurrentToolbar->RestartScript();
}
