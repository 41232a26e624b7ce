#pragma once

#include <string>

namespace platform {

// What the program does once its connection to the X server is gone (the
// server ended, the player logged out, a forwarded link dropped), given the
// display's name: it keeps what it can without the display and ends the
// process. It runs on the thread whose call found the connection gone, and
// must call neither the display nor GL.
using LostDisplayEnding = void (*)(const std::string& displayName);

// Xlib's own answer to a lost connection ends the process from inside that
// call, through its exit handlers and static objects, while every thread is
// still at work. From this call on, the ending is run in its place, once:
// the process then ends at once with code 1. Other threads that meet the
// lost connection wait for that end; a process forked from the program (a
// message box's) ends at once, silently.
void EndRunOnLostDisplay(LostDisplayEnding ending);

// True once the connection to the display was found gone.
bool IsDisplayLost();

} // namespace platform
