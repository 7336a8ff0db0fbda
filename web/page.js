// Starts the app on the page: fills its file system with the asset tree
// (data/files.txt lists it), then runs lumeno.js on the canvas.
// Address options, for tests and the bench: ?seed=N, ?script=FILE (a driver
// script beside the page), ?bench, ?log (the event log on the console),
// ?screen=WxH (a fixed canvas size instead of the page's).
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const fullscreen = document.getElementById('fullscreen');
  const args = ['--assets', '/data', '--documents', '/documents'];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('bench')) args.push('--bench');
  if (params.has('log')) args.push('--log', '-');
  if (params.has('script')) args.push('--script', '/script.txt');
  if (params.has('screen')) {
    const [w, h] = params.get('screen').split('x').map(Number);
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
  }

  function show(text) { status.textContent = text; }

  // Files fetched a few at a time, written whole into the in-memory tree.
  async function fetchTree(FS) {
    const list = await (await fetch('data/files.txt')).text();
    const files = list.split('\n').filter((l) => l.length > 0);
    const dirs = new Set();
    let next = 0, done = 0;
    async function worker() {
      while (next < files.length) {
        const path = files[next++];
        const r = await fetch('data/' + path.split('/').map(encodeURIComponent).join('/'));
        if (!r.ok) throw new Error('data/' + path + ': ' + r.status);
        const bytes = new Uint8Array(await r.arrayBuffer());
        const full = '/data/' + path;
        const dir = full.substring(0, full.lastIndexOf('/'));
        if (!dirs.has(dir)) { FS.mkdirTree(dir); dirs.add(dir); }
        FS.writeFile(full, bytes);
        if (++done % 50 === 0) show('Loading… ' + Math.round(100 * done / files.length) + ' %');
      }
    }
    await Promise.all(Array.from({ length: 12 }, worker));
    if (params.has('script')) {
      const r = await fetch(params.get('script'));
      if (!r.ok) throw new Error(params.get('script') + ': ' + r.status);
      FS.writeFile('/script.txt', await r.text());
    }
    FS.mkdirTree('/documents');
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
    preRun: [function () {
      Module.addRunDependency('asset-tree');
      fetchTree(Module.FS).then(() => {
        status.remove();
        offerFullscreen(4000);
        Module.removeRunDependency('asset-tree');
      }, (e) => { show('Cannot load the games: ' + e.message); console.error(e); });
    }],
  };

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
