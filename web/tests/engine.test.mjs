// The web build's engine under Node.js, spoken to in UCI as the page's
// worker speaks to it: its input arrives through the stream the page fills,
// and "stop", "isready" and the end of input reach a running search.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { Chess } from 'chess.js';

const web = join(dirname(fileURLToPath(import.meta.url)), '..');
const engineDir = process.env.QUOR_WEB_BUILD || join(web, '../build-web/web');

// The engine of one edition, with its lines as they come.
function startEngine(edition) {
  const child = spawn(process.execPath, [join(web, 'node/run-engine.cjs'), engineDir, String(edition)], {
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const lines = [];
  const waiting = [];
  let rest = '';
  child.stdout.on('data', (chunk) => {
    rest += chunk.toString();
    let end;
    while ((end = rest.indexOf('\n')) >= 0) {
      const line = rest.slice(0, end);
      rest = rest.slice(end + 1);
      lines.push(line);
      for (const w of [...waiting]) {
        if (!w.test(line)) continue;
        waiting.splice(waiting.indexOf(w), 1);
        w.resolve(lines.length - 1);
      }
    }
  });
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  return {
    lines,
    exited,
    send: (text) => child.stdin.write(text + '\n'),
    write: (text) => child.stdin.write(text),
    end: () => child.stdin.end(),
    // Resolves with the index of the first line from `from` on that passes `test`.
    waitFor(test, from = 0) {
      const seen = lines.findIndex((line, i) => i >= from && test(line));
      if (seen >= 0) return Promise.resolve(seen);
      return new Promise((resolve) => waiting.push({ test, resolve }));
    },
  };
}

const bestmove = (line) => line.startsWith('bestmove ');

test('a running search answers isready, ends on stop with a legal move, and quit ends the program', async () => {
  for (const edition of [1, 2, 3]) {
    const engine = startEngine(edition);
    engine.send('uci');
    await engine.waitFor((line) => line === 'uciok');
    const moves = 'e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 d2d3 f8c5 c2c3 d7d6 e1g1 e8g8';
    engine.send('setoption name OwnBook value false');
    engine.send(`position startpos moves ${moves}`);
    engine.send('go infinite');
    const started = await engine.waitFor((line) => line.startsWith('info depth'));
    engine.send('isready');
    const ready = await engine.waitFor((line) => line === 'readyok', started);
    assert.equal(engine.lines.slice(0, ready).filter(bestmove).length, 0, 'readyok came during the search');
    engine.send('stop');
    const answer = engine.lines[await engine.waitFor(bestmove)];
    const game = new Chess();
    for (const m of moves.split(' ')) game.move({ from: m.slice(0, 2), to: m.slice(2, 4) });
    const uci = answer.split(' ')[1];
    game.move({ from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci[4] }); // throws when illegal
    engine.send('quit');
    assert.equal(await engine.exited, 0, `edition ${edition}`);
  }
});

test('the end of input stops a search that waits for stop, and ends the program', async () => {
  const engine = startEngine(3);
  engine.send('uci');
  engine.send('position fen r2q1rk1/1b2bppp/p2p1n2/1pn1p3/4P3/1BN2N1P/PPP2PP1/R1BQR1K1 w - - 0 12');
  engine.send('go infinite');
  await engine.waitFor((line) => line.startsWith('info depth'));
  engine.end();
  await engine.waitFor(bestmove);
  assert.equal(await engine.exited, 0);
});

// The engine's input is a stream of bytes as in the programs: a NUL is one
// more character of its line, and a line longer than the reader keeps is
// dropped with a word to the GUI, the lines after it read as ever.
test('a NUL or a 4 MB line in the input costs only its own line', { timeout: 60000 }, async () => {
  const engine = startEngine(3);
  engine.send('uci');
  await engine.waitFor((line) => line === 'uciok');
  engine.send('position fen r2q1rk1/1b2bppp/p2p1n2/1pn1p3/4P3/1BN2N1P/PPP2PP1/R1BQR1K1 w - - 0 12');
  engine.send('go infinite');
  const started = await engine.waitFor((line) => line.startsWith('info depth'));
  // One write: a line with a NUL in it, a line of 4 MB, then isready; the
  // search must still be running, and answer isready at once.
  engine.write('isready\0 anything after the NUL\n' + 'e2e4 '.repeat(800000) + '\nisready\n');
  const dropped = await engine.waitFor((line) => /^info string .*longer than 65536 characters/.test(line), started);
  const ready = await engine.waitFor((line) => line === 'readyok', dropped);
  assert.equal(engine.lines.slice(started, ready + 1).filter((line) => line === 'readyok').length, 2);
  assert.equal(engine.lines.filter(bestmove).length, 0, 'the search runs on');
  // A NUL inside a write does not end it: the stop after it arrives.
  engine.write('debug\0off\nstop\n');
  await engine.waitFor(bestmove, ready);
  engine.send('isready');
  await engine.waitFor((line) => line === 'readyok', ready + 1);
  engine.send('quit');
  assert.equal(await engine.exited, 0);
});
