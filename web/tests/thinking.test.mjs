// The thinking panel during a long analysis: a depth can take many seconds
// there, and the person sees the search go on by its nodes, speed and time,
// which the engine reports every second.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, screenshot, sharedServerAndBrowser, waitForState } from './support.mjs';

// A middlegame out of the book, White to move at move 12.
const FEN = 'r2q1rk1/1b2bppp/p2p1n2/1pn1p3/4P3/1BN2N1P/PPP2PP1/R1BQR1K1 w - - 0 12';

const shared = sharedServerAndBrowser();

test('nodes, speed and time tick every second of an analysis, between depths too', { timeout: 60000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, { width: 360, height: 740 });
  await page.fill('#fen-input', FEN);
  await page.click('#set-fen');
  await waitForState(page, 'your-move');
  await page.click('#analyse');
  await waitForState(page, 'analysing');

  // Every change of the panel for six seconds, by the search's own time.
  const shown = await page.evaluate(
    () =>
      new Promise((done) => {
        const seen = [];
        const read = () => ({
          depth: document.querySelector('#depth').textContent,
          nodes: document.querySelector('#nodes').textContent,
          nps: document.querySelector('#nps').textContent,
          time: document.querySelector('#time').textContent,
        });
        const observer = new MutationObserver(() => seen.push(read()));
        observer.observe(document.querySelector('.thinking'), { subtree: true, childList: true, characterData: true });
        setTimeout(() => {
          observer.disconnect();
          done(seen);
        }, 6000);
      }),
  );
  await screenshot(page, 'thinking-phone');
  await page.setViewportSize({ width: 1280, height: 800 });
  await screenshot(page, 'thinking-desktop');
  const seconds = (text) => {
    const match = /^(\d+\.\d) s$/.exec(text);
    return match ? Number(match[1]) : NaN;
  };
  // The time shown, as the search counts it, from its first second on: one
  // report a second at least, so at least one in each whole second.
  const times = [...new Set(shown.map((s) => seconds(s.time)).filter((t) => t >= 1))];
  for (let second = 1; second <= 4; ++second)
    assert.ok(times.some((t) => t >= second && t < second + 1), `no time shown in second ${second}: ${times}`);
  // Those reports come between depths as well: the counts change while the
  // depth stays.
  const between = shown.filter((s, i) => i > 0 && s.depth === shown[i - 1].depth && s.time !== shown[i - 1].time);
  assert.ok(between.length >= 2, `the panel changed between depths ${between.length} times`);
  assert.ok(shown.every((s) => s.nps === '–' || / nodes\/s$/.test(s.nps)));

  await page.click('#analyse');
  await waitForState(page, 'your-move');
  assert.deepEqual(errors, []);
  await context.close();
});
