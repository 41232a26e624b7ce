/*
 * Defines the two level tables, which the loaders fill and which are matched by position.
 */
#include "game/data/LevelData.h"

std::vector<GridRecord> gGrids;
std::vector<LevelRecord> gLevels;
