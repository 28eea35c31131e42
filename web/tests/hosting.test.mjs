// The page on a plain static host, which sends no special headers (Python's
// http.server here), at the site's root and under a subfolder, as people
// host pages: it makes itself cross-origin isolated through its service
// worker, and play, analysis, Stop and Move now work as under make serve.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  dragPiece,
  launchBrowser,
  moveList,
  openPage,
  screenshot,
  startServer,
  startStaticServer,
  waitForState,
} from './support.mjs';

// A middlegame out of the book, White to move at move 12.
const FEN = 'r2q1rk1/1b2bppp/p2p1n2/1pn1p3/4P3/1BN2N1P/PPP2PP1/R1BQR1K1 w - - 0 12';

let browser = null;
before(async () => {
  browser = await launchBrowser();
});
after(() => browser?.close());

const HOSTS = [
  ['make serve', () => startServer()],
  ['a plain static server, at its root', () => startStaticServer()],
  ['a plain static server, under /quor/', () => startStaticServer('quor')],
];

for (const [host, start] of HOSTS) {
  test(`served by ${host}: play, analyse, Stop and Move now`, { timeout: 120000 }, async () => {
    const server = await start();
    const { page, context, errors } = await openPage(browser, server.url, { width: 1280, height: 800 });
    assert.equal(await page.evaluate(() => self.crossOriginIsolated), true);
    assert.equal(page.url(), server.url, 'the page stays at its address');

    // Play, out of the book (whose moves come at once): a move, and Quor's reply.
    await page.fill('#fen-input', FEN);
    await page.click('#set-fen');
    await waitForState(page, 'your-move');
    await page.selectOption('#limit', 'depth 4');
    await dragPiece(page, 'a2', 'a3');
    await page.waitForFunction(() => document.querySelectorAll('#moves .san').length === 2);
    await waitForState(page, 'your-move');

    // Analyse, then Stop: the person's turn again, nothing played.
    await page.click('#analyse');
    await waitForState(page, 'analysing');
    await page.waitForFunction(() => Number(document.querySelector('#depth').textContent) >= 3);
    await page.click('#analyse');
    await waitForState(page, 'your-move');
    assert.equal((await moveList(page)).length, 2);

    // Move now during a 10 s think: Quor plays at once.
    await page.selectOption('#limit', 'movetime 10000');
    await dragPiece(page, 'g2', 'g4');
    await waitForState(page, 'thinking');
    await page.waitForFunction(() => document.querySelector('#depth').textContent !== '–');
    await page.click('#move-now');
    await waitForState(page, 'your-move', 8000);
    assert.equal((await moveList(page)).length, 4);
    if (host.includes('/quor/')) await screenshot(page, 'static-subfolder-desktop');
    assert.deepEqual(errors, []);
    await context.close();
    server.close();
  });
}
