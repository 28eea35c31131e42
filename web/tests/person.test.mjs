// The page for every person: the keyboard alone plays a game, a screen
// reader hears Quor's moves and the result, buttons have names, the page
// installs, follows a dark system setting, keeps its layout still as the
// moves fill in, keeps the game over a reload and asks before throwing it
// away, fits the promotion choice on a small phone, and writes a PGN with
// every edition that played and the person's own date.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  clickAndDiscard,
  dragPiece,
  moveList,
  openPage,
  screenshot,
  setUpShown,
  sharedServerAndBrowser,
  waitForState,
} from './support.mjs';

const shared = sharedServerAndBrowser();

const RUY_LOPEZ = (
  'e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 c3 O-O ' + 'h3 Nb8 d4 Nbd7 c4 c6 cxb5 axb5 Nc3 Bb7 Bg5 b4 Nb1 h6'
).split(' ');

function moveCount(page, n) {
  return page.waitForFunction((count) => document.querySelectorAll('#moves .san').length === count, n);
}

async function typeMove(page, text) {
  await page.fill('#move-input', text);
  await page.press('#move-input', 'Enter');
}

async function pgnOf(page) {
  await page.click('#copy-pgn');
  return page.inputValue('#export');
}

test('the keyboard alone: every button is reached by Tab, moves are typed', { timeout: 60000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  await page.selectOption('#limit', 'depth 4');
  await waitForState(page, 'your-move');
  // Tab through the page once round, noting each control that takes the focus.
  const reached = new Set();
  for (let i = 0; i < 60; ++i) {
    await page.keyboard.press('Tab');
    reached.add(await page.evaluate(() => document.activeElement.id || document.activeElement.textContent.trim()));
  }
  const buttons = await page.$$eval('button', (all) =>
    all.filter((b) => !b.disabled && b.offsetParent !== null).map((b) => b.id || b.textContent.trim()),
  );
  for (const button of buttons) assert.ok(reached.has(button), `${button} is not reached by Tab`);

  await typeMove(page, 'Nf3');
  await moveCount(page, 2);
  await waitForState(page, 'your-move');
  await typeMove(page, 'Ke3');
  assert.match(await page.textContent('#move-message'), /Ke3 is not a legal move here/);
  await typeMove(page, 'g2g3');
  await moveCount(page, 4);
  assert.deepEqual((await moveList(page)).filter((_, i) => i % 2 === 0), ['Nf3', 'g3']);
  assert.equal(await page.inputValue('#move-input'), '');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a screen reader hears Quor\'s move and the result, in words', { timeout: 60000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  await page.selectOption('#limit', 'depth 4');
  assert.equal(await page.getAttribute('#announce', 'aria-live'), 'polite');
  // Black to move mates with Ra1#: Quor, playing Black, finds it.
  await page.fill('#fen-input', 'r5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1');
  await page.click('#set-fen');
  await waitForState(page, 'over');
  await page.waitForFunction(() => document.querySelector('#announce').textContent !== '');
  assert.equal(
    await page.textContent('#announce'),
    'Quor plays rook to a1, checkmate. Game over. Checkmate: Black wins',
  );
  assert.ok(await page.locator('#result-banner').isVisible());
  assert.deepEqual(errors, []);
  await context.close();
});

test('the game buttons have their names, and Flip board turns the board', async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  for (const name of ['Resign', 'Offer draw', 'Hint', 'Flip board']) {
    assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, name);
  }
  await page.getByRole('button', { name: 'Flip board' }).click();
  assert.equal(await page.locator('.cg-wrap.orientation-black').count(), 1);
  assert.match(await page.textContent('#player-bottom .who'), /^Quor 3 · Black$/);
  await page.getByRole('button', { name: 'Flip board' }).click();
  assert.equal(await page.locator('.cg-wrap.orientation-white').count(), 1);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the page can be installed: a manifest with its icons', async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  const href = await page.getAttribute('link[rel="manifest"]', 'href');
  const manifestUrl = new URL(href, page.url()).href;
  const manifest = await (await page.request.get(manifestUrl)).json();
  assert.equal(manifest.short_name, 'Quor');
  assert.equal(manifest.display, 'standalone');
  for (const size of ['192x192', '512x512']) {
    const icon = manifest.icons.find((i) => i.sizes === size && i.type === 'image/png');
    assert.ok(icon, size);
    const url = new URL(icon.src, manifestUrl).href;
    const [width, height] = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      return [image.naturalWidth, image.naturalHeight];
    }, url);
    assert.equal(`${width}x${height}`, size);
  }
  // Chromium's own judgement of the page as an installable app.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  // A test's browser context is a private window, where nothing installs;
  // that is the one objection allowed.
  assert.deepEqual(
    installabilityErrors.filter((e) => e.errorId !== 'in-incognito'),
    [],
  );
  assert.deepEqual(errors, []);
  await context.close();
});

test('a dark system setting darkens the page, a choice overrides it; board colours; readable coordinates', async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, {
    colorScheme: 'dark',
  });
  // The page's background brightness, 0 (black) to 255 (white).
  const brightness = () =>
    page.evaluate(() => {
      const [r, g, b] = getComputedStyle(document.documentElement).backgroundColor.match(/\d+/g).map(Number);
      return (r + g + b) / 3;
    });
  assert.ok((await brightness()) < 64, 'dark by the system setting');
  await page.selectOption('#board-colours', 'green');
  await page.setViewportSize({ width: 1280, height: 800 });
  await screenshot(page, 'dark-desktop');
  await page.setViewportSize({ width: 360, height: 740 });
  await screenshot(page, 'dark-phone');
  await page.selectOption('#theme', 'light');
  assert.ok((await brightness()) > 192, 'light when chosen');
  await page.selectOption('#theme', 'system');
  assert.ok((await brightness()) < 64);

  assert.match(await page.$eval('cg-board', (b) => getComputedStyle(b).backgroundImage), /conic-gradient/);
  const coordinate = await page.$eval('.cg-wrap coords.files coord', (c) => {
    const style = getComputedStyle(c);
    return { size: parseFloat(style.fontSize), transform: style.textTransform, text: c.textContent };
  });
  assert.ok(coordinate.size >= 11, `${coordinate.size} px`);
  assert.equal(coordinate.transform, 'none');
  assert.equal(coordinate.text, 'a');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the layout stays put as the move list fills', { timeout: 120000 }, async () => {
  for (const [width, height, name] of [
    [1280, 800, 'desktop'],
    [360, 740, 'phone'],
  ]) {
    const { page, context, errors } = await openPage(shared.browser, shared.server.url, { width, height });
    const places = () =>
      page.$$eval(['cg-board', '#fen-input', '#copy-pgn', '#resign'].join(','), (all) =>
        all.map((e) => {
          const box = e.getBoundingClientRect();
          return [Math.round(box.x), Math.round(box.y + window.scrollY), Math.round(box.width)];
        }),
      );
    const before = await places();
    // In an analysis the person plays both sides: thirty plies of a Ruy
    // Lopez fill the list.
    await page.click('#analyse');
    await waitForState(page, 'analysing');
    for (const san of RUY_LOPEZ) await typeMove(page, san);
    await moveCount(page, RUY_LOPEZ.length);
    assert.deepEqual(await places(), before, name);
    await screenshot(page, `moves-${name}`);
    assert.deepEqual(errors, []);
    await context.close();
  }
});

test('a reload finds the game, its clock and the settings; New game and Set up ask first', { timeout: 60000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  await page.selectOption('#limit', 'depth 4');
  await page.selectOption('#time-control', '5+3');
  await page.selectOption('#board-colours', 'blue');
  await page.check('#sounds');
  await dragPiece(page, 'e2', 'e4');
  await moveCount(page, 2);
  await waitForState(page, 'your-move');
  const moves = await moveList(page);
  await page.reload();
  await waitForState(page, 'your-move');
  assert.deepEqual(await moveList(page), moves);
  assert.equal(await page.inputValue('#time-control'), '5+3');
  assert.equal(await page.inputValue('#board-colours'), 'blue');
  assert.equal(await page.inputValue('#limit'), 'depth 4');
  assert.ok(await page.isChecked('#sounds'));
  // White's clock: five minutes, less the first move's think, plus three seconds.
  const [minutes, seconds] = (await page.textContent('#player-bottom .time')).split(':').map(Number);
  assert.ok(minutes * 60 + seconds > 290 && minutes * 60 + seconds <= 303, `${minutes}:${seconds}`);

  // New game asks: kept, the game stays; discarded, it goes.
  await page.click('#new-white');
  assert.ok(await page.locator('#confirm').isVisible());
  await page.click('#confirm .no');
  assert.deepEqual(await moveList(page), moves);
  await page.fill('#fen-input', '4k3/8/8/8/8/8/8/R3K3 w - - 0 1');
  await page.click('#set-fen');
  assert.ok(await page.locator('#confirm').isVisible());
  await page.keyboard.press('Escape');
  assert.deepEqual(await moveList(page), moves);
  await clickAndDiscard(page, '#new-white');
  await moveCount(page, 0);
  await page.reload();
  await waitForState(page, 'your-move');
  assert.deepEqual(await moveList(page), []);
  assert.deepEqual(errors, []);
  await context.close();
});

test('on a 320 px screen the promotion shows all four pieces, and Cancel takes the pawn back', { timeout: 60000 }, async () => {
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, { width: 320, height: 640 });
  await setUpShown(page, '8/P6k/8/8/8/8/8/K7 w - - 0 1');
  await waitForState(page, 'your-move');
  await dragPiece(page, 'a7', 'a8');
  await page.waitForSelector('#promotion:not([hidden])');
  for (const piece of ['q', 'r', 'b', 'n']) {
    const box = await page.locator(`#promotion button[data-piece="${piece}"]`).boundingBox();
    assert.ok(box.x >= 0 && box.x + box.width <= 320 && box.width >= 40, `${piece} at ${box.x}..${box.x + box.width}`);
  }
  await screenshot(page, 'promotion-320');
  await page.getByRole('button', { name: 'Cancel' }).click();
  await page.waitForSelector('#promotion', { state: 'hidden' });
  assert.deepEqual(await moveList(page), []);
  assert.equal(await page.getAttribute('body', 'data-state'), 'your-move');
  // The pawn is back on a7 and can still promote.
  await dragPiece(page, 'a7', 'a8');
  await page.waitForSelector('#promotion:not([hidden])');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#promotion', { state: 'hidden' });
  await dragPiece(page, 'a7', 'a8');
  await page.click('#promotion button[data-piece="r"]');
  await moveCount(page, 2);
  assert.equal((await moveList(page))[0], 'a8=R');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the PGN names every edition that played and the date on the person\'s calendar', { timeout: 60000 }, async () => {
  // A time zone fourteen hours ahead of UTC: its date differs from UTC's
  // for most of the day.
  const timezoneId = 'Pacific/Kiritimati';
  const { page, context, errors } = await openPage(shared.browser, shared.server.url, {
    timezoneId,
  });
  await page.selectOption('#limit', 'depth 4');
  await dragPiece(page, 'e2', 'e4');
  await moveCount(page, 2);
  await waitForState(page, 'your-move');
  await page.selectOption('#edition', '2');
  await page.waitForFunction(() => document.querySelector('#engine-name').textContent === 'Quor 2');
  await waitForState(page, 'your-move');
  await dragPiece(page, 'd2', 'd4');
  await moveCount(page, 4);
  await waitForState(page, 'your-move');
  const pgn = await pgnOf(page);
  assert.match(pgn, /\[Black "Quor 3 \/ Quor 2"\]/);
  assert.match(pgn, /2\. d4 \S+ \{Quor 2 plays from here\}/);
  const [year, month, day] = new Intl.DateTimeFormat('en-CA', { timeZone: timezoneId }).format(new Date()).split('-');
  assert.match(pgn, new RegExp(`\\[Date "${year}\\.${month}\\.${day}"\\]`));
  assert.deepEqual(errors, []);
  await context.close();
});
