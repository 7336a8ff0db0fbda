// Starts the app on the page:
//  - the asset packs (packs/index.json lists them, assets/tool/packs.py makes
//    them): the start pack before the first frame; right after it, one after
//    the other, the index's "soon" packs (the children's pictures and the
//    grown-ups' corner's, then the shared pack that every game needs); each
//    game's when it is first opened. The app asks through Module.lumenoPacks
//    before it shows what a pack holds (a game, "who is playing?", the
//    corner), with a waiting animation and a sign when one cannot be loaded;
//  - the progress: the documents folder and the settings live in memory over
//    IndexedDB, read before the first frame and written back, all at once,
//    after each save (Module.lumenoFlush);
//  - offline: a service worker (sw.js) keeps the page, and every pack fetched
//    is kept in the browser's cache; once the first game is in, the page
//    fetches the packs not yet kept, one at a time, so that after one visit
//    the whole suite plays without the network.
// Address options, for tests and the bench: ?seed=N, ?script=FILE (a driver
// script beside the page), ?bench, ?log (the event log on the console),
// ?screen=WxH (a fixed canvas size instead of the page's). A scripted run
// (?script, ?bench) loads every pack before its first frame, as the native
// app has its whole tree.
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const fullscreen = document.getElementById('fullscreen');
  const sign = document.getElementById('packsign');
  const KEPT = '/lumeno';                  // IndexedDB under it
  const DOCUMENTS = KEPT + '/documents';
  const SETTINGS = KEPT + '/settings.json';
  const PACK_CACHE = 'lumeno-packs';       // sw.js prunes it to the index
  const args = ['--assets', '/data', '--documents', DOCUMENTS, '--settings', SETTINGS];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('bench')) args.push('--bench');
  if (params.has('log')) args.push('--log', '-');
  if (params.has('script')) args.push('--script', '/script.txt');
  const everyPackFirst = params.has('script') || params.has('bench');
  if (params.has('screen')) {
    const [w, h] = params.get('screen').split('x').map(Number);
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
  }

  function show(text) { status.textContent = text; }

  // --- Packs -------------------------------------------------------------
  let index = null;
  const packs = {};  // name -> {state: 'loading' | 'ready' | 'failed', promise, asked, ready (ms)}
  const dirs = new Set();

  // The pack's bytes: from the browser's cache when kept there, else from the
  // server (and then kept).
  async function packBytes(file) {
    const url = 'packs/' + file;
    const cache = typeof caches !== 'undefined' ? await caches.open(PACK_CACHE).catch(() => null) : null;
    let r = cache && await cache.match(url);
    if (!r) {
      r = await fetch(url);
      if (!r.ok) throw new Error(url + ': ' + r.status);
      if (cache) await cache.put(url, r.clone()).catch(() => {});
    }
    return new Uint8Array(await r.arrayBuffer());
  }

  async function fetchPack(FS, name) {
    const p = index.packs[name];
    const bytes = await packBytes(p.file);
    if (bytes.length !== p.bytes) throw new Error(p.file + ': ' + bytes.length + ' bytes, not ' + p.bytes);
    let at = 0;
    for (const [path, size] of p.files) {
      const full = '/data/' + path;
      const dir = full.substring(0, full.lastIndexOf('/'));
      if (!dirs.has(dir)) { FS.mkdirTree(dir); dirs.add(dir); }
      FS.writeFile(full, bytes.subarray(at, at + size));
      at += size;
    }
  }

  // Starts loading a pack unless it is there or on its way (again after a failure).
  function load(name) {
    let p = packs[name];
    if (p && p.state !== 'failed') return p.promise;
    p = packs[name] = { state: 'loading', asked: performance.now() };
    p.promise = fetchPack(Module.FS, name).then(() => {
      p.state = 'ready';
      p.ready = performance.now();
      if (name !== 'start' && !soonPacks().includes(name)) keepSoon(0);
    }, (e) => {
      p.state = 'failed';
      console.warn('pack ' + name + ' not loaded: ' + e.message);
    });
    return p.promise;
  }

  // Fetched right after the first frame, in this order (older indexes: the shared pack).
  function soonPacks() { return (index && index.soon) || ['common']; }

  // The app's questions (engine/app/detail/web_packs.cpp): 0 ready, 1
  // loading, 2 failed, of a game's packs (by its id) or of one pack (by its
  // name); `start` asks for them.
  function packState(id, start) {
    const needs = index && (index.games[id] || (index.packs[id] ? [id] : null));
    if (!needs) return 0;
    if (start) needs.forEach(load);
    const states = needs.map((n) => (packs[n] ? packs[n].state : 'loading'));
    if (states.every((s) => s === 'ready')) return 0;
    return states.includes('failed') ? 2 : 1;
  }

  let signTimer = 0;
  function showSign(kind) {  // 0 none, 1 waiting, 2 failed
    clearTimeout(signTimer);
    sign.className = ['', 'waiting', 'failed'][kind] || '';
    sign.hidden = !sign.className;
    // The sign of a pack not loaded goes by itself, or at the next touch.
    if (kind === 2) signTimer = setTimeout(() => showSign(0), 5000);
  }
  window.addEventListener('pointerdown', () => { if (sign.className === 'failed' && packs.start && packs.start.state === 'ready') showSign(0); }, true);

  // After one visit the whole suite plays offline: the packs not yet kept
  // are fetched into the cache, one at a time, behind the play.
  // The first game a child opens has the network to itself: the keeping
  // starts once its pack is in, or a minute after the first frame.
  const offline = { kept: 0, total: 0, done: false, started: false };
  function keepSoon(ms) {
    setTimeout(() => {
      if (offline.started || !index) return;
      offline.started = true;
      keepEveryPack();
    }, ms);
  }
  async function keepEveryPack() {
    if (typeof caches === 'undefined') return;
    const names = Object.keys(index.packs);
    offline.total = names.length;
    const cache = await caches.open(PACK_CACHE);
    for (const name of names) {
      const url = 'packs/' + index.packs[name].file;
      try {
        if (!(await cache.match(url))) {
          const r = await fetch(url);
          if (!r.ok) throw new Error(url + ': ' + r.status);
          await cache.put(url, r);
        }
        offline.kept++;
      } catch (e) {
        console.warn('not kept for offline play: ' + e.message);
      }
    }
    offline.done = true;
  }

  // --- Progress on IndexedDB ---------------------------------------------
  // One write at a time; a save during a write is written after it. Each
  // write is one IndexedDB transaction: all of it lands, or none.
  // asked: writes asked for; written: the asks the last finished write covered.
  const storage = { asked: 0, written: 0, failed: 0, busy: false, again: false };
  function flush() {
    storage.asked++;
    if (storage.busy) { storage.again = true; return; }
    storage.busy = true;
    const upto = storage.asked;
    Module.FS.syncfs(false, (err) => {
      storage.busy = false;
      if (err) { storage.failed++; console.warn('progress not kept: ' + err); } else storage.written = upto;
      if (storage.again) { storage.again = false; storage.asked--; flush(); }
    });
  }

  function readProgress(FS) {
    return new Promise((resolve) => {
      FS.mkdir(KEPT);
      FS.mount(FS.filesystems.IDBFS, {}, KEPT);
      FS.syncfs(true, (err) => {
        // Without IndexedDB (a private window may refuse it) the app still
        // plays; its progress lasts as long as the page.
        if (err) console.warn('progress storage unavailable: ' + err);
        FS.mkdirTree(DOCUMENTS);
        resolve();
      });
    });
  }

  async function start(FS) {
    const progress = readProgress(FS);
    const r = await fetch('packs/index.json');
    if (!r.ok) throw new Error('packs/index.json: ' + r.status);
    index = await r.json();
    const first = everyPackFirst ? Object.keys(index.packs) : ['start'];
    await Promise.all(first.map(load));
    const failed = first.filter((n) => packs[n].state !== 'ready');
    if (failed.length) throw new Error('the ' + failed.join(', ') + ' pack did not load');
    if (params.has('script')) {
      const s = await fetch(params.get('script'));
      if (!s.ok) throw new Error(params.get('script') + ': ' + s.status);
      FS.writeFile('/script.txt', await s.text());
    }
    FS.mkdirTree('/documents');  // where test scripts put their screenshots
    await progress;
  }

  // The quit of the exit alert: the canvas gives way to a plain page.
  function bye() {
    document.body.innerHTML = '<div class="bye">See you soon!</div>';
    document.title = 'Lumeno Playground: see you soon';
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    onLumenoQuit: bye,
    lumenoFlush: flush,
    lumenoPacks: { state: packState, show: showSign, timing: packs },
    lumenoStorage: storage,
    lumenoOffline: offline,
    onLumenoFirstFrame: () => {
      Module.lumenoFirstFrame = performance.now();
      // The children's pictures, then the shared pack every game needs:
      // they come while the splash plays, one after the other.
      if (!everyPackFirst) soonPacks().reduce((before, name) => before.then(() => load(name)), Promise.resolve());
      keepSoon(everyPackFirst ? 0 : 60000);
    },
    preRun: [function () {
      Module.addRunDependency('packs');
      start(Module.FS).then(() => {
        status.remove();
        offerFullscreen(4000);
        Module.removeRunDependency('packs');
      }, (e) => {
        // Never a blank page: the sign of a pack not loaded, for good.
        status.remove();
        sign.querySelector('p').textContent = 'The games could not be loaded. Check the connection, then reload the page.';
        sign.className = 'failed';
        sign.hidden = false;
        console.error('cannot load the games: ' + e.message);
      });
    }],
  };
  // A closed tab or a page put away: whatever is in memory is written too.
  document.addEventListener('visibilitychange', () => { if (document.hidden && index) flush(); });
  window.addEventListener('pagehide', () => { if (index) flush(); });
  // Asks the browser not to clear the progress when space runs short.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  // The page, the app and the packs kept for offline play.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline play: ' + e.message));
  }

  // Full screen on request (the button, F11 stays the browser's).
  fullscreen.addEventListener('click', () => {
    const el = document.documentElement;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (el.requestFullscreen) el.requestFullscreen().catch(() => {});
    canvas.focus();
  });
  // The button stays out of the games' way: it shows for a few seconds at
  // the start (on the logo splash, which has no controls) and when the mouse
  // moves, never in full screen.
  let hideTimer = 0;
  function offerFullscreen(ms) {
    if (document.fullscreenElement || params.has('script') || params.has('bench') || status.isConnected) return;  // status: still loading
    fullscreen.hidden = false;
    clearTimeout(hideTimer);
    hideTimer = setTimeout(() => { fullscreen.hidden = true; }, ms);
  }
  window.addEventListener('mousemove', (e) => { if (e.movementX || e.movementY) offerFullscreen(3000); });
  document.addEventListener('fullscreenchange', () => {
    if (document.fullscreenElement) fullscreen.hidden = true;
  });
  // Links the app opens (behind its grown-up check) go to a tab of their
  // own that cannot reach back into this page.
  const openWindow = window.open.bind(window);
  window.open = (url) => openWindow(url, '_blank', 'noopener');
  // Keys go to the app, not to scrolling the page; the right button's menu stays closed.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  window.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' || e.key.startsWith('Arrow') || e.key === 'Backspace') e.preventDefault();
  });

  const script = document.createElement('script');
  script.src = 'lumeno.js';
  script.onerror = () => show('Cannot load lumeno.js');
  document.body.appendChild(script);
})();
