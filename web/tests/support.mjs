// What the browser tests share: the page served by our own server, and
// Debian's Chromium driven by Playwright.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

const web = join(dirname(fileURLToPath(import.meta.url)), '..');
export const shotDir = join(web, 'test-results');

// An init script that keeps the page's engine workers in window.quorWorkers,
// where a test can reach them (to end one, say).
export const KEEP_WORKERS = `{
  const Original = Worker;
  window.quorWorkers = [];
  window.Worker = class extends Original {
    constructor(...args) {
      super(...args);
      window.quorWorkers.push(this);
    }
  };
}`;

// Starts web/server/serve.mjs on a free port; resolves with its address and
// a function that ends it.
export function startServer() {
  const server = spawn(process.execPath, [join(web, 'server/serve.mjs'), join(web, 'dist'), '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.stdout.once('data', (chunk) => {
      resolve({ url: chunk.toString().trim(), close: () => server.kill() });
    });
  });
}

// Serves web/dist as a plain static host would, sending no special headers:
// Python's http.server, at the site's root or under a subfolder such as
// "quor" (the folder linked in under that name). Resolves with the page's
// address and a function that ends the server.
export function startStaticServer(subfolder = '') {
  const dist = join(web, 'dist');
  let root = dist;
  if (subfolder) {
    root = mkdtempSync(join(tmpdir(), 'quor-static-'));
    symlinkSync(dist, join(root, subfolder));
  }
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', root], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const close = () => {
    server.kill();
    if (subfolder) rmSync(root, { recursive: true, force: true });
  };
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk.toString();
      const port = / port (\d+) /.exec(text);
      if (port) resolve({ url: `http://127.0.0.1:${port[1]}/${subfolder ? subfolder + '/' : ''}`, close });
    });
  });
}

// The server and the browser the tests of one file share: started before its
// first test, ended after its last.
export function sharedServerAndBrowser() {
  const shared = { server: null, browser: null };
  before(async () => {
    shared.server = await startServer();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.close();
  });
  return shared;
}

// Headless Chromium from Debian's package; the network is closed here, so
// everything that would reach out is turned off.
export function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-default-apps',
      '--disable-extensions',
      '--no-first-run',
      '--no-default-browser-check',
      '--metrics-recording-only',
      '--disable-domain-reliability',
      '--disable-breakpad',
    ],
  });
}

// A page on the served site that records console errors and page errors,
// and waits for the engine to be ready. `prepare(page)` runs before the
// page loads (a fake clock, a spy); other options go to the browser
// context (serviceWorkers: 'block', a time zone, a colour scheme).
export async function openPage(browser, url, { width = 1200, height = 900, prepare, ...options } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, ...options });
  const page = await context.newPage();
  if (prepare) await prepare(page);
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('response', (response) => {
    if (response.status() >= 400) errors.push(`${response.status()} ${response.url()}`);
  });
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state !== 'loading', null, { timeout: 30000 });
  return { page, context, errors };
}

export function screenshot(page, name) {
  mkdirSync(shotDir, { recursive: true });
  return page.screenshot({ path: join(shotDir, `${name}.png`) });
}

// The centre of a square on the board in page coordinates, for either
// orientation.
export async function squarePoint(page, square) {
  // The mouse acts where the board is on the screen: on a small one a
  // click lower on the page may have scrolled it out of view.
  await page.locator('cg-board').scrollIntoViewIfNeeded();
  const box = await page.locator('cg-board').boundingBox();
  const flipped = await page.locator('.cg-wrap.orientation-black').count();
  const file = square.charCodeAt(0) - 97;
  const rank = Number(square[1]) - 1;
  const col = flipped ? 7 - file : file;
  const row = flipped ? rank : 7 - rank;
  const size = box.width / 8;
  return { x: box.x + (col + 0.5) * size, y: box.y + (row + 0.5) * size };
}

export async function clickSquare(page, square) {
  const p = await squarePoint(page, square);
  await page.mouse.click(p.x, p.y);
}

export async function dragPiece(page, from, to) {
  const a = await squarePoint(page, from);
  const b = await squarePoint(page, to);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2, { steps: 4 });
  await page.mouse.move(b.x, b.y, { steps: 4 });
  await page.mouse.up();
}

// The moves of the page's move list, in standard notation.
export function moveList(page) {
  return page.locator('#moves .san').allTextContents();
}

export function waitForState(page, states, timeout = 60000) {
  const wanted = Array.isArray(states) ? states : [states];
  return page.waitForFunction((w) => w.includes(document.body.dataset.state), wanted, { timeout });
}

// Clicks a button that may throw a game in progress away, and confirms
// that in the page's question when it is asked.
export async function clickAndDiscard(page, selector) {
  await page.click(selector);
  if (await page.locator('#confirm[open]').count()) await page.click('#confirm .yes');
}

// Sets up a position (throwing a game in progress away) and waits until the
// board shows it, as many men as the FEN has: the page's state before the
// set-up may read the same as after it.
export async function setUpShown(page, fen) {
  await page.fill('#fen-input', fen);
  await clickAndDiscard(page, '#set-fen');
  const men = fen.split(' ')[0].replace(/[^a-z]/gi, '').length;
  await page.waitForFunction(
    (n) => document.querySelectorAll('cg-board piece:not(.fading):not(.ghost)').length === n,
    men,
  );
}
