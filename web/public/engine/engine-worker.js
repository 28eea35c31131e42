// The engine's Web Worker: loads one edition's WebAssembly module
// (engine-worker.js?edition=N) and relays UCI lines; with "&bench" in the
// address it runs the benchmark instead, posts its lines and ends. A message from the page
// is text for the engine's input (one or more whole lines); each line the
// engine writes is posted back as a string. The engine's own threads run
// the search and read its input, so this thread stays free to pass a
// "stop" in while a search runs.
/* global importScripts */
'use strict';

const query = new URL(self.location.href).searchParams;
const edition = Number(query.get('edition')) || 3;
const script = new URL(`quor_web${edition}.js`, self.location.href).href;
importScripts(script);

let engine = null;
const early = [];

function send(text) {
  engine.ccall('quor_send_input', null, ['string'], [text]);
}

self.onmessage = (event) => {
  const text = String(event.data);
  if (engine) send(text);
  else early.push(text);
};

self[`QuorEngine${edition}`]({
  // The engine's threads load this same script.
  mainScriptUrlOrBlob: script,
  arguments: query.has('bench') ? ['bench'] : [],
  print: (line) => self.postMessage(line),
  printErr: (line) => self.postMessage({ error: line }),
  onExit: (status) => self.postMessage({ exit: status }),
}).then((module) => {
  engine = module;
  for (const text of early) send(text);
  early.length = 0;
});
