// Making the page cross-origin isolated wherever it is served from. The
// engine's threads share memory, which a browser gives only to an isolated
// page; make serve sends the headers for it, a plain static host does not.
// The service worker (public/offline-worker.js) adds them to the answers
// that pass through it, so on a plain host the first visit registers it and
// loads the page once more through it. The worker also keeps the page
// usable offline.

const RELOADED = 'quor-reloaded-for-isolation';
// How long the worker may take to install (it stores the page's files) and
// take control of the page.
const CONTROL_MS = 30000;

function remember(key, value) {
  try {
    if (value) sessionStorage.setItem(key, value);
    else sessionStorage.removeItem(key);
    return true;
  } catch {
    return false; // storage refused: no reload, lest it repeat forever
  }
}

function recalled(key) {
  try {
    return sessionStorage.getItem(key);
  } catch {
    return null;
  }
}

function controlled() {
  if (navigator.serviceWorker.controller) return Promise.resolve(true);
  return new Promise((resolve) => {
    navigator.serviceWorker.addEventListener('controllerchange', () => resolve(true), { once: true });
    setTimeout(() => resolve(Boolean(navigator.serviceWorker.controller)), CONTROL_MS);
  });
}

// Resolves with true once the page is isolated; with false when it cannot
// be here (no service workers, or the reload did not isolate it). When it
// reloads the page it never resolves.
export async function isolatePage() {
  if (!('serviceWorker' in navigator) || !import.meta.env.PROD) return self.crossOriginIsolated;
  try {
    await navigator.serviceWorker.register('./offline-worker.js');
  } catch {
    return self.crossOriginIsolated;
  }
  if (self.crossOriginIsolated) {
    remember(RELOADED, null);
    return true;
  }
  if (recalled(RELOADED) || !(await controlled()) || !remember(RELOADED, '1')) return false;
  location.reload();
  return new Promise(() => {});
}
