#include "simulation/ItemToolbar.h"

ItemToolbar* gCurrentToolbar = nullptr;
