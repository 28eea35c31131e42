// Offline, once the page has been loaded: another edition is the one that
// plays, or, when its files are not stored, the choice is refused in words
// and the edition that played goes on.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { dragPiece, openPage, sharedServerAndBrowser, waitForState } from './support.mjs';

const shared = sharedServerAndBrowser();

// Loaded online, then offline and loaded again from the service worker's store.
async function offlinePage() {
  const opened = await openPage(shared.browser, shared.server.url);
  await opened.page.evaluate(() => navigator.serviceWorker.ready);
  await opened.context.setOffline(true);
  await opened.page.reload();
  await waitForState(opened.page, 'your-move', 30000);
  await opened.page.selectOption('#limit', 'depth 4');
  return opened;
}

// The person's move and Quor's answer; resolves with the engine named.
async function moveAnswered(page, from, to, count) {
  await dragPiece(page, from, to);
  await page.waitForFunction((n) => document.querySelectorAll('#moves .san').length === n, count);
  await waitForState(page, 'your-move');
  return page.textContent('#engine-name');
}

test('offline, the edition chosen is the edition that plays', { timeout: 90000 }, async () => {
  const { page, context, errors } = await offlinePage();
  for (const [edition, from, to, count] of [
    ['2', 'e2', 'e4', 2],
    ['1', 'd2', 'd4', 4],
    ['3', 'g1', 'f3', 6],
  ]) {
    await page.selectOption('#edition', edition);
    await page.waitForFunction((e) => document.querySelector('#engine-name').textContent === `Quor ${e}`, edition);
    assert.equal(await moveAnswered(page, from, to, count), `Quor ${edition}`);
    assert.equal(await page.inputValue('#edition'), edition);
    assert.equal(await page.isVisible('#engine-trouble'), false);
  }
  assert.deepEqual(errors.filter((e) => !/ERR_INTERNET_DISCONNECTED/.test(e)), []);
  await context.close();
});

test('offline, an edition whose files are not stored is refused in words, and the one that played goes on', { timeout: 90000 }, async () => {
  const { page, context } = await offlinePage();
  await page.evaluate(async () => {
    const store = await caches.open('quor-page');
    for (const request of await store.keys()) if (/quor_web1\.wasm$/.test(request.url)) await store.delete(request);
  });
  await page.selectOption('#edition', '1');
  await page.waitForFunction(() => !document.querySelector('#engine-trouble').hidden, null, { timeout: 30000 });
  await waitForState(page, 'your-move', 30000);
  assert.match(await page.textContent('#engine-message'), /Quor 1 could not be loaded here: .*Quor 3 plays on/);
  assert.equal(await page.inputValue('#edition'), '3');
  assert.equal(await moveAnswered(page, 'e2', 'e4', 2), 'Quor 3');
  await context.close();
});
