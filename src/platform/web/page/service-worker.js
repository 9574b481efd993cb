// Keeps the site in the browser, so that the page can be installed and opens without the network.
// The network comes first, so the newest build is used whenever it can be reached; the copy kept
// is used when it cannot. Each build has its own version (put here when the site is built), so a
// new build is installed at the next visit and the copies of the old one are thrown away.
'use strict';
const version = '@SITE_VERSION@';
const cacheName = `doodlux-${version}`;
const siteFiles = [@SITE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(siteFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('doodlux-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request)
    .then((response) => {
      if (response.ok) {
        const copy = response.clone();
        event.waitUntil(caches.open(cacheName).then((cache) => cache.put(request, copy)));
      }
      return response;
    })
    .catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
