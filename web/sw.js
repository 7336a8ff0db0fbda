// The service worker: after one visit the page, the app and every pack it
// has fetched come from the browser's caches, so the suite plays with the
// network off and can be added to a home screen.
//  - "lumeno-page-VERSION": the page's own files (the list below, filled in
//    by scripts/web/build.sh with the build's version), taken whole at
//    install; a new build's worker replaces the cache at its activation.
//  - "lumeno-packs": the asset packs, put there by the page (web/page.js)
//    as it fetches them; named by their contents, so they stay good until
//    the index no longer names them.
'use strict';
const VERSION = '@VERSION@';
const PAGE_CACHE = 'lumeno-page-' + VERSION;
const PACK_CACHE = 'lumeno-packs';
const PAGE = /*PAGE*/[];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(PAGE_CACHE).then((c) => c.addAll(PAGE)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil((async () => {
    for (const k of await caches.keys())
      if (k.startsWith('lumeno-page-') && k !== PAGE_CACHE) await caches.delete(k);
    // Packs of builds gone by.
    const r = await (await caches.open(PAGE_CACHE)).match('packs/index.json');
    if (r) {
      const wanted = new Set(Object.values((await r.json()).packs).map((p) => p.file));
      const packs = await caches.open(PACK_CACHE);
      for (const req of await packs.keys())
        if (!wanted.has(new URL(req.url).pathname.split('/').pop())) await packs.delete(req);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== location.origin) return;
  e.respondWith((async () => {
    // Every visit to the folder, with any address options (?seed=1, ...),
    // is the one page.
    const cache = await caches.open(PAGE_CACHE);
    const isPage = e.request.mode === 'navigate' && /(\/|\/index\.html)$/.test(url.pathname);
    const page = await cache.match(isPage ? 'index.html' : e.request);
    if (page) return page;
    const pack = await (await caches.open(PACK_CACHE)).match(e.request);
    if (pack) return pack;
    return fetch(e.request);
  })());
});
