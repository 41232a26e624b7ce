#pragma once

namespace platform {

// A write to a pipe or socket whose reader has gone (a pager that quit, a
// launcher that stopped reading, the X server's connection once the server
// ended) raises SIGPIPE, which would end the run there and then, silently,
// with nothing kept. Ignored, such a write fails instead (EPIPE): the run
// goes on without that output, or meets its own ending (a lost display).
// Called first thing in main.
void IgnorePipeSignal();

// An ignored signal stays ignored across exec, so a program that this one
// starts gets SIGPIPE's default back, as a shell would start it: in a child
// that fork made, before its exec, this does so (safe there even after a
// fork in a signal handler); SpawnAttributes does so for posix_spawn.
void RestorePipeSignalDefault();

} // namespace platform
