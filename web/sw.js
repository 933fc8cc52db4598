// The service worker: keeps the game's files so that, once loaded, the game starts without a network. Each file
// is answered from the cache at once and refreshed from the server behind it when the server answers.
var CACHE = 'mousegame-v1';
var FILES = ['./', 'index.html', 'mousegame.js', 'mousegame.wasm', 'mousegame.data', 'manifest.webmanifest', 'icon.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k !== CACHE; }).map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET' || new URL(event.request.url).search) return;  // scenario pages go to the server
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request).then(function (hit) {
      var fresh = fetch(event.request).then(function (response) {
        if (response.ok) cache.put(event.request, response.clone());
        return response;
      });
      if (hit) { fresh.catch(function () {}); return hit; }
      return fresh;
    });
  }));
});
