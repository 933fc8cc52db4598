// The service worker: keeps the game's files so that, once loaded, the game starts without a network. Its name
// holds a digest of this build's files (filled in by the build), so a new build is a new worker: it fetches the
// whole new set into a cache of its own and, once active, drops the old one, so one build's files are never mixed
// with another's. Files are answered from the cache; the game's page too, whatever its query.
var CACHE = 'mousegame-@VERSION@';
var FILES = ['./', 'index.html', 'mousegame.js', 'mousegame.wasm', 'mousegame.data', 'manifest.webmanifest', 'icon.png'];

self.addEventListener('install', function (event) {
  // Past the browser's own cache: the set must be this build's.
  var requests = FILES.map(function (f) { return new Request(f, {cache: 'no-cache'}); });
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(requests); }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('mousegame-') === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The scenario page and its console scripts always come from the server.
  if (url.searchParams.has('script') || url.pathname.indexOf('/scenarios/') >= 0) return;
  var page = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(page ? 'index.html' : request, {ignoreSearch: page}).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
