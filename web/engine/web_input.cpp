#include "web/engine/web_input.h"

#include <emscripten/emscripten.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>

namespace quor {

namespace {

// The bytes sent and not yet read, shared by the worker's main thread
// (which sends) and the engine's input reader thread (which reads).
struct WebInput {
  std::mutex mutex;
  std::condition_variable changed;
  std::string pending;
  bool ended = false;
};

WebInput& web_input() {
  static WebInput* const state = new WebInput;
  return *state;
}

// The stream's read function: waits for bytes, then hands over as many as
// fit; 0 (the end of the stream) once the input has ended and all is read.
ssize_t read_pending(void*, char* buffer, std::size_t size) {
  WebInput& in = web_input();
  std::unique_lock<std::mutex> lock(in.mutex);
  in.changed.wait(lock, [&in] { return !in.pending.empty() || in.ended; });
  const std::size_t count = in.pending.size() < size ? in.pending.size() : size;
  std::memcpy(buffer, in.pending.data(), count);
  in.pending.erase(0, count);
  return ssize_t(count);
}

}  // namespace

std::FILE* web_input_stream() {
  static std::FILE* const stream = [] {
    cookie_io_functions_t functions{};
    functions.read = read_pending;
    // A read returns what has come so far, so the stream's buffer never
    // holds a line back.
    return fopencookie(nullptr, "r", functions);
  }();
  return stream;
}

}  // namespace quor

extern "C" EMSCRIPTEN_KEEPALIVE void quor_send_input(const char* text) {
  quor::WebInput& in = quor::web_input();
  std::lock_guard<std::mutex> lock(in.mutex);
  if (text)
    in.pending += text;
  else
    in.ended = true;
  in.changed.notify_all();
}
