// Keeps the game for offline starts, and lets each start play the build the host has now. The
// page is asked of the network first (revalidated: a few hundred bytes when it has not changed)
// and names its build in the addresses of the files it loads, so a new page never runs an old
// build's code; those files come from the cache when it has them. Without a network the cached
// page starts the cached build. A new build's worker caches its files at install and removes
// the older builds' caches once it takes over.
const BUILD = '@BUILD@';
const CACHE = 'flight-' + BUILD;
const BUILT = ['flight-page.js', 'flight.js', 'flight.wasm.gz', 'manifest.webmanifest', 'icons/icon-192.png',
               'icons/icon-512.png'].map((file) => file + '?build=' + BUILD);
const FILES = ['./', 'index.html'].concat(BUILT);
const PAGE_WAIT_MS = 4000;  // a network this slow loses to the cache

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('flight-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

function cachedPage() {
  return caches.open(CACHE).then((cache) => cache.match('index.html'));
}

function page(request) {
  const fresh = fetch(request, { cache: 'no-cache' }).then((response) => {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    return response;
  });
  const late = new Promise((resolve) => setTimeout(resolve, PAGE_WAIT_MS)).then(cachedPage);
  return Promise.race([fresh, late.then((hit) => hit || fresh)])
    .catch(() => cachedPage().then((hit) => hit || fresh));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's own options ride in the query (?seed=7): any of them is the same page.
  if (request.mode === 'navigate') return event.respondWith(page(request));
  event.respondWith(caches.match(request).then((hit) => hit || fetch(request)));
});
