#pragma once

// Gives the game's application, board and level screens the screens of the
// menu side: the title screen, the screen transition, the main menu, the
// level map, the medals, the level's toolbar and, on a tutorial level, its
// HUD and lesson; and gives the menus the level's intro and its restart
// question. Called once before the application starts.
void InstallMenuScreens();
