// Analysis as players know it: several lines with their scores, the
// evaluation bar beside the board, the best moves as arrows, and a click on
// a line's move playing the line up to it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Chess } from 'chess.js';
import { clickAndDiscard, moveList, openPage, screenshot, sharedServerAndBrowser, waitForState } from './support.mjs';

const shared = sharedServerAndBrowser();
// The screen the screenshots are judged on, beside the phone's 360x740.
const DESKTOP = { width: 1280, height: 800 };

// The arrows drawn on the board, as "from-to brush".
function arrowsShown(page) {
  return page.$$eval('cg-container svg g[cgHash]', (groups) =>
    groups
      .map((g) => /([a-h][1-8]),([a-h][1-8]),(\w+)/.exec(g.getAttribute('cgHash')))
      .filter(Boolean)
      .map((m) => `${m[1]}-${m[2]} ${m[3]}`),
  );
}

async function setUp(page, fen) {
  await page.fill('#fen-input', fen);
  await clickAndDiscard(page, '#set-fen');
}

const lineTexts = (page) => page.locator('#lines li').allTextContents();

test('three lines, each a different legal first move; a mate in one fills the bar', { timeout: 90000 }, async () => {
  // The back-rank mate: Ra8 is mate, nothing else is.
  const fen = '6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1';
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, DESKTOP);
  await setUp(page, fen);
  await waitForState(page, 'your-move');
  await page.selectOption('#multipv', '3');
  await page.click('#analyse');
  await waitForState(page, 'analysing');
  await page.waitForFunction(() => Number(document.querySelector('#depth').textContent) >= 2, null, { timeout: 30000 });
  await page.waitForFunction(() => document.querySelectorAll('#lines li .line-move').length >= 3);

  const texts = await lineTexts(page);
  assert.equal(texts.length, 3);
  assert.match(texts[0], /^#1\s+1\. Ra8#/);
  const firsts = texts.map((t) => /1\. (\S+)/.exec(t)[1]);
  assert.equal(new Set(firsts).size, 3, firsts.join(' '));
  const legal = new Chess(fen).moves();
  for (const san of firsts) assert.ok(legal.includes(san), san);
  // The lines below the mate are ordinary scores.
  for (const text of texts.slice(1)) assert.match(text, /^[+-]?\d+\.\d\d\s/);

  const bar = page.getByRole('meter', { name: /Evaluation/ });
  assert.equal(await bar.getAttribute('aria-valuenow'), '100');
  assert.match(await bar.getAttribute('aria-valuetext'), /White mates in 1/);
  assert.equal(await bar.locator('.eval-text').textContent(), '#1');

  const arrows = await arrowsShown(page);
  assert.ok(arrows.includes('a1-a8 green'), arrows.join(', '));
  assert.equal(arrows.length, 3, arrows.join(', '));
  await screenshot(page, 'lines-mate');
  assert.deepEqual(errors, []);
  await context.close();
});

test("a click on a line's move plays the line up to it; the bar and lines follow Black", { timeout: 90000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, DESKTOP);
  await page.selectOption('#limit', 'depth 4');
  await page.click('#new-black');
  await waitForState(page, 'your-move');
  // Quor's opening move stays drawn as an arrow.
  const [opening] = await moveList(page);
  const played = new Chess().move(opening);
  assert.deepEqual(await arrowsShown(page), [`${played.from}-${played.to} blue`]);
  // Black to move, a queen up: the bar leans to Black.
  await setUp(page, 'rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNB1KBNR b KQkq - 0 3');
  await waitForState(page, 'your-move');
  await page.selectOption('#multipv', '2');
  // The lines have their room before they come: the moves under them stay
  // where they were beside them.
  const movesBelowLines = () =>
    page.evaluate(() => document.querySelector('#moves').getBoundingClientRect().top - document.querySelector('#lines').getBoundingClientRect().top);
  const before = await movesBelowLines();
  await page.click('#analyse');
  await page.waitForFunction(() => Number(document.querySelector('#depth').textContent) >= 5, null, { timeout: 30000 });
  await page.waitForFunction(() => document.querySelectorAll('#lines li').length === 2);
  assert.equal(await movesBelowLines(), before);
  const bar = page.getByRole('meter', { name: /Evaluation/ });
  assert.ok(Number(await bar.getAttribute('aria-valuenow')) < 10, await bar.getAttribute('aria-valuetext'));
  assert.equal(await page.locator('#eval-bar.flipped').count(), 1, 'seen from Black, White is at the top');
  await screenshot(page, 'lines-black');

  // The second move of the best line: both moves are played, and the
  // analysis goes on from there.
  // Found, read and clicked in one go: the lines are redrawn as the search
  // deepens.
  const [first, second] = await page.evaluate(() => {
    const moves = [...document.querySelector('#lines li').querySelectorAll('.line-move')];
    moves[1].click();
    return moves.slice(0, 2).map((move) => move.textContent);
  });
  const line = [first, second].map((text) => text.replace(/^\d+\.+ /, ''));
  await page.waitForFunction((n) => document.querySelectorAll('#moves .san').length === n, 2);
  assert.deepEqual(await moveList(page), line);
  await page.waitForFunction(() => /^4\.\.\. /.test(document.querySelector('#pv')?.textContent || ''), null, {
    timeout: 30000,
  });
  assert.equal(await page.getAttribute('body', 'data-state'), 'analysing');

  // Back at the set-up position by the keys, the analysis is of that one.
  await page.locator('body').press('Home');
  await page.waitForFunction(() => /^3\.\.\. /.test(document.querySelector('#pv')?.textContent || ''), null, {
    timeout: 30000,
  });
  assert.equal(await page.getAttribute('body', 'data-state'), 'analysing');
  assert.deepEqual(errors, []);
  await context.close();
});
