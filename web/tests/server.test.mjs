// `make serve`'s server: it survives a request it cannot read, and the page
// it serves runs under the content security policy it sends.
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { test } from 'node:test';
import { openPage, sharedServerAndBrowser, waitForState, dragPiece } from './support.mjs';

const shared = sharedServerAndBrowser();

// A raw GET: the path goes out exactly as written, escapes and all.
function get(base, path) {
  const { hostname, port } = new URL(base);
  return new Promise((resolve, reject) => {
    const req = request({ hostname, port, path, method: 'GET' }, (response) => {
      response.resume();
      response.on('end', () => resolve(response));
    });
    req.on('error', reject);
    req.end();
  });
}

test('a malformed or hostile path is refused and the server goes on serving', async () => {
  const cases = [
    ['/%E0%A4%A', 400], // an escape cut short
    ['/%', 400],
    ['/%zz', 400],
    ['/../../etc/passwd', 404], // outside the folder
    ['/%2e%2e/%2e%2e/etc/passwd', 404],
    ['/no-such-file.js', 404],
  ];
  for (const [path, status] of cases) {
    const response = await get(shared.server.url, path);
    assert.equal(response.statusCode, status, path);
    assert.equal(response.headers['x-content-type-options'], 'nosniff', path);
  }
  const page = await get(shared.server.url, '/');
  assert.equal(page.statusCode, 200);
  assert.match(page.headers['content-type'], /^text\/html/);
});

test('the page plays under the policy and headers the server sends, without a console error', async () => {
  const response = await get(shared.server.url, '/');
  assert.equal(response.headers['x-content-type-options'], 'nosniff');
  const policy = response.headers['content-security-policy'];
  assert.match(policy, /default-src 'self'/);
  assert.doesNotMatch(policy, /script-src[^;]*'unsafe-inline'/, 'no inline script may run');

  const { page, context, errors } = await openPage(shared.browser, shared.server.url);
  // A blocked script, style, image or the engine's WebAssembly would show
  // as a console error, or as no reply to the move.
  assert.equal(await page.evaluate(() => self.crossOriginIsolated), true);
  await page.selectOption('#limit', 'depth 4');
  await dragPiece(page, 'e2', 'e4');
  await page.waitForFunction(() => document.querySelectorAll('#moves .san').length === 2);
  await waitForState(page, 'your-move');
  assert.deepEqual(errors, []);
  await context.close();
});
