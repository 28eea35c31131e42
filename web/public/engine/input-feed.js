// Passes text to the engine's input as bytes, in order, the way a pipe
// would: every byte as sent (a NUL is a byte like any other, not the end of
// the text), in chunks copied into the engine's memory. When the engine has
// as much waiting as it keeps (it then refuses a chunk), the rest waits here
// and is offered again shortly, so a long line cannot overrun the engine's
// memory and the lines after it still arrive. Used by the page's worker
// (engine-worker.js) and by node/run-engine.cjs, as one script for both.
'use strict';
(function define(scope) {
  const RETRY_MS = 1;

  // `engine` is the Emscripten module, once it has loaded.
  function InputFeed(engine) {
    const chunkAt = engine._quor_input_chunk();
    const encoder = new TextEncoder();
    const waiting = []; // byte arrays not yet taken, oldest first
    let offset = 0; // the bytes of waiting[0] already taken
    let ended = false;
    let retry = null;

    function pump() {
      retry = null;
      while (waiting.length) {
        const bytes = waiting[0];
        const count = Math.min(CHUNK, bytes.length - offset);
        engine.HEAPU8.set(bytes.subarray(offset, offset + count), chunkAt);
        if (!engine._quor_send_input(count)) {
          retry = setTimeout(pump, RETRY_MS);
          return;
        }
        offset += count;
        if (offset === bytes.length) {
          waiting.shift();
          offset = 0;
        }
      }
      if (ended) engine._quor_end_input();
    }

    return {
      // Text (sent as UTF-8) or bytes.
      send(data) {
        if (ended) return;
        waiting.push(typeof data === 'string' ? encoder.encode(data) : data);
        if (!retry) pump();
      },
      // The end of the input, once everything sent before has been taken.
      end() {
        ended = true;
        if (!retry) pump();
      },
    };
  }

  // The engine's chunk size (WEB_INPUT_CHUNK in web/engine/web_input.h).
  const CHUNK = 1 << 16;
  scope.QuorInputFeed = InputFeed;
})(typeof self !== 'undefined' ? self : globalThis);
