// The web build's standard input. A page cannot hand a program a file to
// read: its Web Worker receives the page's text as messages and passes its
// bytes in through quor_input_chunk and quor_send_input. This stream gives
// those bytes to the engine's input reader, which reads it as it reads
// standard input in the desktop programs, blocking (on its own thread) until
// the page sends more.
//
// As through a pipe, every byte arrives as sent (a NUL too) and the bytes
// waiting are bounded: when WEB_INPUT_LIMIT bytes wait unread, a chunk is
// refused and the worker keeps it until the reader has caught up. A long
// line then reaches the reader whole, which keeps at most its first
// INPUT_LINE_LIMIT characters, as it does in the programs.
#pragma once

#include <cstddef>
#include <cstdio>

namespace quor {

// The bytes the worker copies in at one time, and the most that wait unread.
constexpr std::size_t WEB_INPUT_CHUNK = 1 << 16;
constexpr std::size_t WEB_INPUT_LIMIT = 1 << 20;

// The stream fed by quor_send_input; made on the first call.
std::FILE* web_input_stream();

}  // namespace quor

// Called by the worker's JavaScript on the worker's main thread.
extern "C" {
// Where the worker writes the next chunk's bytes (WEB_INPUT_CHUNK of them
// at most).
char* quor_input_chunk();
// Queues the chunk's first `length` bytes for the engine; 0 when they do not
// fit beside the bytes waiting (nothing is taken: send them again later), 1
// when they are queued.
int quor_send_input(int length);
// Ends the input, as the end of a file would.
void quor_end_input();
}
