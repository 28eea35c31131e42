#include "web/engine/web_input.h"

#include <emscripten/emscripten.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>

namespace quor {

namespace {

// The bytes sent and not yet read, shared by the worker's main thread
// (which sends) and the engine's input reader thread (which reads). The
// bytes from `read_at` on are unread.
struct WebInput {
  std::mutex mutex;
  std::condition_variable changed;
  std::string pending;
  std::size_t read_at = 0;
  bool ended = false;
  char chunk[WEB_INPUT_CHUNK];
};

WebInput& web_input() {
  static WebInput* const state = [] {
    WebInput* in = new WebInput;
    in->pending.reserve(WEB_INPUT_LIMIT);
    return in;
  }();
  return *state;
}

// The stream's read function: waits for bytes, then hands over as many as
// fit; 0 (the end of the stream) once the input has ended and all is read.
ssize_t read_pending(void*, char* buffer, std::size_t size) {
  WebInput& in = web_input();
  std::unique_lock<std::mutex> lock(in.mutex);
  in.changed.wait(lock, [&in] { return in.read_at < in.pending.size() || in.ended; });
  const std::size_t unread = in.pending.size() - in.read_at;
  const std::size_t count = unread < size ? unread : size;
  std::memcpy(buffer, in.pending.data() + in.read_at, count);
  in.read_at += count;
  if (in.read_at == in.pending.size()) {
    in.pending.clear();
    in.read_at = 0;
  }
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

extern "C" EMSCRIPTEN_KEEPALIVE char* quor_input_chunk() { return quor::web_input().chunk; }

extern "C" EMSCRIPTEN_KEEPALIVE int quor_send_input(int length) {
  quor::WebInput& in = quor::web_input();
  if (length < 0 || std::size_t(length) > quor::WEB_INPUT_CHUNK) return 0;
  std::lock_guard<std::mutex> lock(in.mutex);
  if (in.pending.size() - in.read_at + std::size_t(length) > quor::WEB_INPUT_LIMIT) return 0;
  // The bytes read so far make room first, so the store never grows past
  // its bound.
  in.pending.erase(0, in.read_at);
  in.read_at = 0;
  in.pending.append(in.chunk, std::size_t(length));
  in.changed.notify_all();
  return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE void quor_end_input() {
  quor::WebInput& in = quor::web_input();
  std::lock_guard<std::mutex> lock(in.mutex);
  in.ended = true;
  in.changed.notify_all();
}
