// Keeps the game playable offline: the files of one build are cached together under its version
// and served from the cache first; a new build brings a new version and the old cache goes.
// The page registers it for the program it runs (sw.js?program=brixora-mt on a cross-origin
// isolated page): that program's files are kept, the other's never fetched.
const VERSION = '__VERSION__';
const PROGRAMS = { 'brixora': [__SINGLE_FILES__], 'brixora-mt': [__THREADED_FILES__] };
const asked = new URL(self.location.href).searchParams.get('program');
const PROGRAM = Object.hasOwn(PROGRAMS, asked) ? asked : 'brixora';
const FILES = [__COMMON_FILES__, ...PROGRAMS[PROGRAM]];
const CACHE = 'brixora-' + VERSION + '-' + PROGRAM;

// A first visit registers this once the page has every file (its first frame): they are taken from
// the browser's own cache, not fetched again. A new build's files come from the network, since the
// browser's cache may still hold the ones the old worker served.
self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => {
        const firstVisit = !keys.some((k) => k.startsWith('brixora-'));
        const requests = FILES.map((f) => new Request(f, { cache: firstVisit ? 'force-cache' : 'no-cache' }));
        return caches.open(CACHE).then((c) => c.addAll(requests));
      })
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('brixora-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page is one file whatever its query (?seed=...).
  const key = request.mode === 'navigate' ? './' : request;
  event.respondWith(
    caches.open(CACHE).then((c) => c.match(key, { ignoreSearch: request.mode === 'navigate' }))
      .then((hit) => hit || fetch(request)));
});
