// Times a whole-game review in Chromium: the 40-move game in
// review-game.pgn (Quor 3 against itself: the book, then depth 6 for White
// and 5 for Black, played by the web build under Node.js) imported into the
// page and reviewed at depth 8 (or the depth given), from the click on
// "Review game" to the summary. Prints the time,
// the positions and the time per position. Run after `make web`:
//   node web/scripts/review-time.mjs [depth] [edition]
import { readFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, openPage, startServer } from '../tests/support.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const depth = process.argv[2] || '8';
const edition = process.argv[3] || '3';
const pgn = await readFile(join(here, 'review-game.pgn'), 'utf8');

const server = await startServer();
const browser = await launchBrowser();
try {
  const { page, errors } = await openPage(browser, server.url);
  await page.selectOption('#edition', edition);
  await page.waitForFunction((e) => document.querySelector('#engine-name').textContent === `Quor ${e}`, edition);
  await page.click('#import-pgn');
  await page.fill('#pgn-input', pgn);
  await page.click('#import-load');
  await page.waitForFunction(() => document.querySelectorAll('#moves .san').length === 80);
  await page.evaluate((d) => {
    const select = document.querySelector('#review-limit');
    if (![...select.options].some((o) => o.value === `depth ${d}`)) select.add(new Option(`depth ${d}`, `depth ${d}`));
    select.value = `depth ${d}`;
  }, depth);
  const started = Date.now();
  await page.click('#review');
  await page.waitForSelector('#review-done:not([hidden])', { timeout: 600000 });
  const ms = Date.now() - started;
  const positions = Number(await page.getAttribute('#review-progress', 'max'));
  console.log(`edition ${edition}, depth ${depth}: ${positions} positions in ${(ms / 1000).toFixed(1)} s ` +
    `(${(ms / positions).toFixed(0)} ms a position)`);
  console.log(await page.textContent('#review-summary'));
  if (errors.length) console.log('console errors:', errors);
} finally {
  await browser.close();
  server.close();
}
