// Keeps the game for offline starts: everything the page needs is cached at install, and
// served from the cache first. A new build has a new cache name and replaces the old cache.
const CACHE = 'flight-@BUILD@';
const FILES = ['./', 'index.html', 'flight-page.js', 'flight.js', 'flight.wasm.gz', 'manifest.webmanifest',
               'icons/icon-192.png', 'icons/icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('flight-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's own options ride in the query (?seed=7): any of them is the same page.
  const wanted = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(caches.match(wanted, { ignoreSearch: true }).then((hit) => hit || fetch(request)));
});
