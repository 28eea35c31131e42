// The web build's standard input. A page cannot hand a program a file to
// read: its Web Worker receives each line as a message and passes it in
// through quor_send_input. This stream gives those bytes to the engine's
// input reader, which reads it as it reads standard input in the desktop
// programs, blocking (on its own thread) until the page sends more.
#pragma once

#include <cstdio>

namespace quor {

// The stream fed by quor_send_input; made on the first call.
std::FILE* web_input_stream();

}  // namespace quor

// Called by the worker's JavaScript on the worker's main thread: queues the
// text (a whole line with its line end, or several) for the engine. A null
// text ends the input, as the end of a file would.
extern "C" void quor_send_input(const char* text);
