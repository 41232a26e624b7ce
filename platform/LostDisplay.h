#pragma once

#include <cstdint>
#include <string>

namespace platform {

// What the program does once the X server ends its run, given the cause in
// a few words ("The display :0 closed"): it keeps what it can without the
// display and the process ends. It runs on the thread whose call met the
// end, and must call neither the display nor GL.
using LostDisplayEnding = void (*)(const std::string& cause);

// Xlib's own answers to a lost connection (the server ended, the player
// logged out, a forwarded link dropped) and to a request the server refused
// (another program closed the program's window) end the process from inside
// that call, through its exit handlers and static objects, while every thread
// is still at work. From this call on, the ending is run in their place,
// once: the process then ends at once with code 1, whatever the ending threw.
// Other threads that meet the end meanwhile wait for it; the ending's own
// thread, meeting it again, ends the process at once; a process forked from
// the program (a message box's) ends at once, silently.
void EndRunOnLostDisplay(LostDisplayEnding ending);

// The program's own X11 windows: a request on one that is gone means another
// program closed it.
void NoteProgramWindow(uint64_t window);
void ForgetProgramWindow(uint64_t window);

// True once the run is ending for its display: from then on nothing may call
// the display.
bool IsDisplayLost();

} // namespace platform
