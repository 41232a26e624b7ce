#pragma once

namespace platform {

// SIGTERM, SIGINT and SIGHUP (the terminal or session the program was
// started from has closed) ask the program to close in order, as the
// desktop's log-out does, from the moment these handlers are installed: each
// signal only notes the request, and the event pump hands it on as
// WM_ENDSESSION. A SIGHUP that the program was started to ignore, as nohup
// starts it, stays ignored.
// Installed at the very start of the program, so that a signal during
// start-up, before the video library has set up its own handling, no longer
// ends the process at once. The video library leaves handlers it did not
// install in place. A message box's process, which would keep the program
// waiting, ends at once.
//
// A run that cannot answer ends as the signal alone would have ended it: at
// a second request once the first has gone untaken for a second (signals
// that come together ask once), and when the libraries loading after a
// request, or beginning to load before it is taken, stand still for a while
// (the run cannot end in order before their loads have ended, and such a
// load is taken to hang).
void InstallCloseSignals();

// True when SIGTERM, SIGINT or SIGHUP arrived since the last call.
bool TakeCloseSignal();
// The same without taking the request.
bool IsCloseSignalPending();

// In a process forked from the program that never takes a request (a
// message box's): the close signals end it at once, as by default.
void RestoreCloseSignalDefaults();

// Ends the process at once, without its clean-up (exit handlers, static
// objects), for a run that cannot clean up: as the close signal that came
// would have ended it, else with the code. Standard output is written out
// first.
[[noreturn]] void EndProcessAtOnce(int code);

// Ends the process with the code, without its clean-up either: the exit
// handlers and static objects would end the program's tables while its
// threads, and what those tables need, may still be at work, in an order
// that is none of the program's. For a run that has kept what it keeps.
// Standard output is written out first.
[[noreturn]] void EndProcessWithCode(int code);

} // namespace platform
