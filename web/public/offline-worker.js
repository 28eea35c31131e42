// The page's service worker, with two jobs.
//
// Cross-origin isolation: the engine's threads share memory, which a browser
// gives only to a page served with "Cross-Origin-Opener-Policy: same-origin"
// and "Cross-Origin-Embedder-Policy: require-corp". Most static hosts send
// no such headers, so this worker adds them to every answer of the page's
// own site that passes through it; the page, once this worker controls it,
// is isolated wherever it is served from (src/hosting.js reloads the page
// once for that on the first visit).
//
// Offline: every file the page is made of (precache.json, written by the
// build) is stored when this worker installs, and each request is answered
// from the network when it can be, else from the store.
'use strict';
const STORE = 'quor-page';

const ADDED_HEADERS = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'Cross-Origin-Resource-Policy': 'same-origin',
};

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const files = await (await fetch('precache.json', { cache: 'no-store' })).json();
      const store = await caches.open(STORE);
      // A file that cannot be stored now is fetched when it is needed; it
      // must not keep the worker, and so the isolation, from starting.
      await Promise.all(files.map((file) => store.add(new Request(file, { cache: 'no-cache' })).catch(() => {})));
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

// The answer with the isolation headers added. Only the site's own answers
// with a body are rebuilt: a redirect (which the browser must follow itself,
// so that the page's address changes) and an answer from elsewhere pass as
// they are.
function isolated(response) {
  if (response.type !== 'basic' || response.status === 0) return response;
  const headers = new Headers(response.headers);
  for (const [name, value] of Object.entries(ADDED_HEADERS)) headers.set(name, value);
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

async function answer(request) {
  const store = await caches.open(STORE);
  try {
    const response = await fetch(request);
    if (response.ok && response.type === 'basic') store.put(request, response.clone());
    return response;
  } catch (error) {
    // A page's address may carry a query (a position, a game); the stored
    // page is the same. Other files are matched exactly: the engine's worker
    // is stored once for each edition it loads.
    const kept = await store.match(request, { ignoreSearch: request.mode === 'navigate' });
    if (kept) return kept;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request).then(isolated));
});
