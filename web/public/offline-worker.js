// Keeps the page usable without a network once it has been loaded: every
// file the page is made of (precache.json, written by the build) is stored
// when this worker installs, and each request is answered from the network
// when it can be, else from the store.
'use strict';
const STORE = 'quor-page';

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const files = await (await fetch('precache.json', { cache: 'no-store' })).json();
      const store = await caches.open(STORE);
      await store.addAll(files);
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    (async () => {
      const store = await caches.open(STORE);
      try {
        const response = await fetch(event.request);
        if (response.ok) store.put(event.request, response.clone());
        return response;
      } catch (error) {
        const kept = await store.match(event.request, { ignoreSearch: event.request.url.includes('engine-worker') });
        if (kept) return kept;
        throw error;
      }
    })(),
  );
});
