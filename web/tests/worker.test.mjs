// The engine's worker in the browser: what the page writes reaches the
// engine byte for byte, as a pipe would carry it to the programs.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, sharedServerAndBrowser } from './support.mjs';

const shared = sharedServerAndBrowser();

// Runs `steps` against a fresh worker of edition 3 inside the page: each
// step writes its text, then waits for a line matching its pattern (seen
// after the previous step's); resolves with every line the engine wrote.
function talk(page, steps) {
  return page.evaluate(
    (steps) =>
      new Promise((done, fail) => {
        const worker = new Worker('engine/engine-worker.js?edition=3');
        const lines = [];
        let step = -1;
        let from = 0;
        const next = () => {
          if (++step === steps.length) {
            worker.terminate();
            return done(lines);
          }
          worker.postMessage(steps[step].write);
        };
        worker.onmessage = (event) => {
          if (typeof event.data !== 'string') return fail(new Error(JSON.stringify(event.data)));
          lines.push(event.data);
          if (!new RegExp(steps[step].until).test(event.data)) return;
          from = lines.length;
          next();
        };
        worker.onerror = (event) => fail(new Error(event.message));
        setTimeout(() => fail(new Error(`step ${step} unanswered after: ${lines.slice(from).join(' | ')}`)), 20000);
        next();
      }),
    steps.map(({ write, until }) => ({ write, until: until.source })),
  );
}

test('in the worker, a NUL ends no write and a 4 MB line is dropped with a word, not the engine', async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  const lines = await talk(page, [
    { write: 'uci\n', until: /^uciok$/ },
    { write: 'position startpos\ngo infinite\n', until: /^info depth/ },
    { write: 'debug\0 off\nisready\n', until: /^readyok$/ },
    { write: 'x'.repeat(4 << 20) + '\nisready\n', until: /^readyok$/ },
    { write: 'stop\n', until: /^bestmove / },
    { write: 'isready\n', until: /^readyok$/ },
  ]);
  assert.ok(lines.some((line) => /^info string .*longer than 65536 characters/.test(line)));
  assert.equal(lines.filter((line) => line.startsWith('bestmove')).length, 1);
  assert.deepEqual(errors, []);
  await context.close();
});
