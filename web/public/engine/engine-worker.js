// The engine's Web Worker: loads one edition's WebAssembly module
// (engine-worker.js?edition=N) and relays UCI lines; with "&bench" in the
// address it runs the benchmark instead, posts its lines and ends. A message from the page
// is text for the engine's input (one or more whole lines); each line the
// engine writes is posted back as a string. The engine's own threads run
// the search and read its input, so this thread stays free to pass a
// "stop" in while a search runs.
//
// Besides the lines, the page hears { error: text } for a line of the
// engine's error stream, { exit: status } when the program has ended, and
// { failure: text } when the engine could not be loaded or has crashed.
/* global importScripts, QuorInputFeed */
'use strict';

const query = new URL(self.location.href).searchParams;
const edition = Number(query.get('edition')) || 3;
const script = new URL(`quor_web${edition}.js`, self.location.href).href;

let feed = null;
const early = [];

self.onmessage = (event) => {
  const text = String(event.data);
  if (feed) feed.send(text);
  else early.push(text);
};

function fail(what) {
  self.postMessage({ failure: String((what && what.message) || what) });
}

try {
  importScripts(new URL('input-feed.js', self.location.href).href, script);
  self[`QuorEngine${edition}`]({
    // The engine's threads load this same script.
    mainScriptUrlOrBlob: script,
    arguments: query.has('bench') ? ['bench'] : [],
    print: (line) => self.postMessage(line),
    printErr: (line) => self.postMessage({ error: line }),
    onExit: (status) => self.postMessage({ exit: status }),
    onAbort: fail,
  }).then((module) => {
    feed = QuorInputFeed(module);
    for (const text of early) feed.send(text);
    early.length = 0;
  }, fail);
} catch (error) {
  fail(error);
}
