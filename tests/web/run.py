#!/usr/bin/python3
"""The web build's checks (make test-web), each against the native app:

  node   the node app plays the tour of all twelve games (tour.txt) with the
         headless driver: its event log equals the native one line for line,
         its screenshots match the native ones (compare.py's tolerance).
  page   headless Chromium loads the page from the local server. With the
         page's tour (page_tour.txt: the menu, three games, the exit alert's
         quit) its screenshots match the native ones, its scenes come in the
         native order, and the quit leaves the "see you soon" page. Then, as a
         person would: a click on a game's logo opens it, Escape goes back to
         the menu, and the canvas follows the page's new size.
  app    the web app: a cold start, a game's pack refused by the server (the
         sign, the menu still taking taps) and late (the waiting animation,
         then the game); the children's pack refused (the options overlay's
         corner button: the sign, no grown-up check), then served (the
         check); two children on the device, their pictures' pack
         late: the splash waits, then "who is playing?" shows them; rush's
         stars saved, the page reloaded, the stars
         found; after that visit, the train played with the server stopped;
         the start pack within 2 MB, the packs holding the tree once each.
  bench  (only when asked) the bench tour in the page; prints its table.
  measure (only when asked) the first frame and every game's packs, cold.

    run.py --native build --web build-web [--only node|page|app|bench|measure] [--out DIR]
"""
import argparse
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import cdp  # noqa: E402
import compare  # noqa: E402

SCREEN = (1136, 640)
# The first scene of each of the twelve games, as the menu opens them.
FIRST_SCENES = ['nivelestren', 'introfindit', 'menutangram', 'menurushlevel', 'horas', 'nivelesmem', 'menuslide',
                'circo', 'quecomen', 'quienvive', 'candy', '2048']
CHROMIUM = '/usr/bin/chromium'


class Failure(Exception):
    pass


def run_app(cmd, timeout, what):
    try:
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout, text=True)
    except subprocess.TimeoutExpired:
        raise Failure('%s did not finish in %d s: %s' % (what, timeout, ' '.join(cmd)))
    if p.returncode != 0:
        raise Failure('%s exited with %d:\n%s' % (what, p.returncode, p.stderr[-3000:]))
    return p


def script_for(name, shots, out, gate=''):
    with open(name if os.path.isabs(name) else os.path.join(HERE, name)) as f:
        text = f.read().replace('SHOTS', shots).replace('GATE', gate)
    with open(out, 'w') as f:
        f.write(text)
    return out


def native_run(native, script, work, tag, gate=''):
    """Plays `script` (SHOTS -> work/tag) in the native app; returns (log lines, shots dir)."""
    shots = os.path.join(work, tag)
    docs = os.path.join(work, 'documents')
    shutil.rmtree(docs, ignore_errors=True)
    os.makedirs(shots, exist_ok=True)
    log = os.path.join(work, tag + '.log')
    cmd = [os.path.join(native, 'lumeno'), '--headless', '--seed', '1', '--screen', '%dx%d' % SCREEN,
           '--documents', docs, '--assets', os.path.join(native, 'data'),
           '--script', script_for(script, shots, os.path.join(work, tag + '.txt'), gate), '--log', log]
    run_app(cmd, 300, 'the native app')
    with open(log) as f:
        return f.read().splitlines(), shots


def gate_answer(native, work):
    """Where the right answer of the page tour's grown-up check is (the same
    seed and script give the same question): "X Y" in content units."""
    with open(os.path.join(HERE, 'page_tour.txt')) as f:
        lines = f.read().splitlines()
    upto = lines[:next(i for i, l in enumerate(lines) if l.strip() == 'tap GATE')]
    dump = os.path.join(work, 'gate.json')
    script = os.path.join(work, 'gate-tour.txt')
    with open(script, 'w') as f:
        f.write('\n'.join(upto + ['dump ' + dump, 'quit']) + '\n')
    native_run(native, script, work, 'gate')
    with open(dump) as f:
        tree = json.load(f)
    question = [o for o in tree if o.get('name') == 'gateQuestion']
    if not question:
        raise Failure('the page tour no longer reaches the grown-up check (no gateQuestion in the dump)')
    m = re.match(r'\s*(\d+)\s*\+\s*(\d+)', question[0]['text'])
    if not m:
        raise Failure('the grown-up check asks %r, not a sum' % question[0]['text'])
    a, b = int(m.group(1)), int(m.group(2))
    for i in (1, 2, 3):
        for button in [o for o in tree if o.get('name') == 'gateAnswer%d' % i]:
            if any(o.get('text') == str(a + b) and abs(o['x'] - button['x']) < 1 for o in tree):
                return '%d %d' % (button['x'], button['y'])
    raise Failure('no answer button of the grown-up check shows %d' % (a + b))


def compare_shots(reference, other, names, label):
    problems = []
    for name in names:
        a, b = os.path.join(reference, name), os.path.join(other, name)
        if not os.path.exists(b):
            problems.append('%s: %s was not written' % (label, name))
            continue
        far, mean, problem = compare.difference(a, b)
        print('  %s %s: %.3f %% of the pixels far apart, mean difference %.3f levels' % (label, name, far * 100, mean))
        if problem:
            problems.append('%s %s: %s' % (label, name, problem))
    return problems


def check_node(args, work):
    native_log, native_shots = native_run(args.native, 'tour.txt', work, 'native')
    # The same paths for both runs: the log names them.
    shots = os.path.join(work, 'native')
    kept = os.path.join(work, 'native-kept')
    shutil.rmtree(kept, ignore_errors=True)
    shutil.move(shots, kept)
    docs = os.path.join(work, 'documents')
    shutil.rmtree(docs, ignore_errors=True)
    os.makedirs(shots)
    log = os.path.join(work, 'native.log')
    cmd = ['node', '--no-experimental-fetch', os.path.join(args.web, 'cmake', 'lumeno_node.js'),
           '--headless', '--seed', '1', '--screen', '%dx%d' % SCREEN, '--documents', docs,
           '--assets', os.path.join(args.native, 'data'), '--script', os.path.join(work, 'native.txt'),
           '--log', log]
    run_app(cmd, 300, 'the node app')
    with open(log) as f:
        node_log = f.read().splitlines()
    node_shots = os.path.join(work, 'node')
    shutil.rmtree(node_shots, ignore_errors=True)
    shutil.move(shots, node_shots)
    shutil.move(kept, shots)
    problems = []
    for i, (a, b) in enumerate(zip(native_log, node_log)):
        if a != b:
            problems.append('event log line %d differs:\n  native: %s\n  node:   %s' % (i + 1, a, b))
            break
    if not problems and len(native_log) != len(node_log):
        problems.append('event logs differ in length: native %d lines, node %d' % (len(native_log), len(node_log)))
    print('  node: %d event log lines, %s' % (len(node_log), 'equal to native' if not problems else 'NOT equal'))
    scenes = [json.loads(l)['name'] for l in native_log if '"ev":"scene"' in l]
    missed = [s for s in FIRST_SCENES if s not in scenes]
    if missed:
        problems.append('the tour no longer reaches %s (its scenes: %s)' % (' '.join(missed), ' '.join(scenes)))
    problems += compare_shots(shots, node_shots, sorted(os.listdir(shots)), 'node')
    return problems


class Browser:
    """Headless Chromium with a fresh profile, and the local server."""

    def __init__(self, www, work, rules=None):
        self.procs = []
        self.work = work
        self.server = subprocess.Popen([sys.executable, os.path.join(ROOT, 'scripts', 'web', 'serve.py'), www, '0']
                                       + (['--rules', rules] if rules else []), stdout=subprocess.PIPE, text=True)
        self.procs.append(self.server)
        line = self.server.stdout.readline().strip()
        if not line.startswith('serving '):
            raise Failure('the local server did not start: %r' % line)
        self.base = line.split(' ', 1)[1]
        self.profile = tempfile.mkdtemp(prefix='chromium-', dir=work)
        flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--user-data-dir=' + self.profile,
                 # Nothing but the local server resolves: a link the page
                 # opens goes nowhere. The tour's taps are not a person's, so
                 # the link's tab would count as a pop-up.
                 '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1', '--disable-popup-blocking',
                 '--disable-dev-shm-usage', '--remote-debugging-port=0', '--remote-allow-origins=*', '--autoplay-policy=no-user-gesture-required',
                 '--window-size=%d,%d' % SCREEN]
        if os.geteuid() == 0:
            flags.append('--no-sandbox')
        self.chromium = subprocess.Popen([CHROMIUM] + flags + ['about:blank'], stdout=subprocess.DEVNULL,
                                         stderr=open(os.path.join(work, 'chromium.err'), 'w'))
        self.procs.append(self.chromium)
        port_file = os.path.join(self.profile, 'DevToolsActivePort')
        deadline = time.monotonic() + 60
        while not (os.path.exists(port_file) and open(port_file).read().count('\n') >= 1):
            if self.chromium.poll() is not None:
                raise Failure('Chromium exited at start (%d); see %s/chromium.err' % (self.chromium.returncode, work))
            if time.monotonic() > deadline:
                raise Failure('Chromium did not open its DevTools port in 60 s')
            time.sleep(0.1)
        port = int(open(port_file).read().split('\n')[0])
        deadline = time.monotonic() + 30
        while True:
            try:
                targets = json.load(urllib.request.urlopen('http://127.0.0.1:%d/json/list' % port, timeout=5))
                pages = [t for t in targets if t.get('type') == 'page']
                if pages:
                    break
            except OSError:
                pass
            if time.monotonic() > deadline:
                raise Failure('Chromium shows no page target in 30 s')
            time.sleep(0.2)
        self.page = cdp.Page(pages[0]['webSocketDebuggerUrl'])
        self.page.send('Runtime.enable')
        self.page.send('Page.enable')
        self.resize(*SCREEN)

    def stop_server(self):
        """The network gone: the local server stopped, its port refusing."""
        self.server.terminate()
        self.server.wait(10)
        try:
            urllib.request.urlopen(self.base + 'index.html', timeout=5)
            raise Failure('the local server still answers after it was stopped')
        except OSError:
            pass

    def resize(self, w, h):
        self.page.send('Emulation.setDeviceMetricsOverride', width=w, height=h, deviceScaleFactor=1, mobile=False)

    def open(self, query):
        self.page.events = [e for e in self.page.events if e['method'].startswith('Target.')]
        self.page.send('Page.navigate', url=self.base + 'index.html' + query)

    def log(self):
        """The app's event log lines printed on the console so far."""
        return [json.loads(l) for l in self.page.console_lines() if l.startswith('{"')]

    def wait_for(self, what, test, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if test():
                return
            self.page.pump(0.25)
        try:
            self.capture(os.path.join(self.work, 'timeout.png'))
        except cdp.CdpError:
            pass
        said = self.page.console_lines()[-6:]
        raise Failure('%s: not within %d s (the page as it was: %s/timeout.png)%s' % (
            what, timeout, self.work, ('; the page said last:\n    ' + '\n    '.join(said)) if said else ''))

    def holds(self, expression):
        """For waits: the expression's value on the page, None while the page
        is between documents (a navigation under way) or the script fails."""
        try:
            return self.page.evaluate(expression)
        except cdp.CdpError:
            return None

    def scene_seen(self, name):
        return lambda: any(e.get('ev') == 'scene' and e.get('name') == name for e in self.log())

    def file(self, path):
        data = self.page.evaluate("""(() => { const d = Module.FS.readFile(%s); let s = '';
            for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
            return btoa(s); })()""" % json.dumps(path))
        return base64.b64decode(data)

    def capture(self, path):
        with open(path, 'wb') as f:
            f.write(base64.b64decode(self.page.send('Page.captureScreenshot', format='png')['data']))

    def tap(self, x, y):
        for kind in ('mouseMoved', 'mousePressed', 'mouseReleased'):
            self.page.send('Input.dispatchMouseEvent', type=kind, x=x, y=y, button='left', clickCount=1)
            self.page.pump(0.05)

    def touch(self, x, y):
        self.page.send('Input.dispatchTouchEvent', type='touchStart', touchPoints=[{'x': x, 'y': y}])
        self.page.pump(0.05)
        self.page.send('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])
        self.page.pump(0.05)

    def escape_to_menu(self):
        before = sum(1 for e in self.log() if e.get('ev') == 'scene' and e.get('name') == 'intro')
        self.key('Escape', 'Escape')
        self.wait_for('the menu again after Escape', lambda: sum(
            1 for e in self.log() if e.get('ev') == 'scene' and e.get('name') == 'intro') > before, 20)

    def key(self, key, code):
        for kind in ('keyDown', 'keyUp'):
            self.page.send('Input.dispatchKeyEvent', type=kind, key=key, code=code, windowsVirtualKeyCode=code_of(key),
                           nativeVirtualKeyCode=code_of(key))
            self.page.pump(0.05)

    def close(self):
        try:
            self.page.close()
        except Exception:
            pass
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def code_of(key):
    return {'Escape': 27}.get(key, 0)


def check_page(args, work):
    gate = gate_answer(args.native, work)
    native_log, native_shots = native_run(args.native, 'page_tour.txt', work, 'page-native', gate)
    urls = [json.loads(l)['url'] for l in native_log if '"ev":"url"' in l]
    if len(urls) != 1:
        raise Failure('the native app opened %d links on the page tour, not one' % len(urls))
    www = os.path.join(args.web, 'www')
    os.makedirs(os.path.join(www, 'tests'), exist_ok=True)
    script_for('page_tour.txt', '/documents', os.path.join(www, 'tests', 'page_tour.txt'), gate)
    problems = []
    b = Browser(www, work)
    try:
        # 1. The page's tour, driven by the script: the screenshots, the link
        # behind the grown-up check in a tab of its own, and the quit.
        b.page.send('Target.setDiscoverTargets', discover=True)
        b.open('?seed=1&log&script=tests/page_tour.txt')

        def opened():
            return [e['params']['targetInfo'] for e in b.page.events
                    if e['method'] in ('Target.targetCreated', 'Target.targetInfoChanged')
                    and e['params']['targetInfo'].get('url', '').startswith(urls[0])]
        b.wait_for('the rate link (%s) in a tab of its own, behind the grown-up check' % urls[0],
                   lambda: opened() and any(e.get('ev') == 'url' for e in b.log()), 180)
        print('  page: the link behind the grown-up check opened in a tab of its own')
        # That tab came to the front; closed, it leaves the page in front again.
        b.page.send('Target.closeTarget', targetId=opened()[0]['targetId'])
        b.page.send('Page.bringToFront')
        b.wait_for('the page showing "see you soon" after the tour', lambda: b.page.evaluate(
            "!!document.querySelector('.bye') && document.body.textContent.includes('See you soon')"), 240)
        b.capture(os.path.join(work, 'page-bye.png'))
        with open(os.path.join(work, 'page-console.txt'), 'w') as f:
            f.write('\n'.join(b.page.console_lines()) + '\n')
        scenes = [e['name'] for e in b.log() if e.get('ev') == 'scene']
        native_scenes = [json.loads(l)['name'] for l in native_log if '"ev":"scene"' in l]
        if scenes != native_scenes:
            problems.append('the page\'s scenes came as %s, the native app\'s as %s' % (scenes, native_scenes))
        print('  page: %d scene changes as native; the quit left "see you soon"' % len(scenes))
        page_shots = os.path.join(work, 'page')
        os.makedirs(page_shots, exist_ok=True)
        names = sorted(os.listdir(native_shots))
        for name in names:
            with open(os.path.join(page_shots, name), 'wb') as f:
                f.write(b.file('/documents/' + name))
        problems += compare_shots(native_shots, page_shots, names, 'page')

        # 2. As a person would: a click, Escape, a new page size.
        b.open('?seed=1&log')
        b.wait_for('the menu', b.scene_seen('intro'), 60)
        # The first game's logo; the menu takes taps once its opening
        # animation is over (about 1 s of engine time, longer on a slow machine).
        for attempt in range(10):
            b.page.pump(1.5)
            b.tap(500, 320)
            try:
                b.wait_for('the first game opened by a click on its logo', b.scene_seen('nivelestren'), 3)
                break
            except Failure:
                if attempt == 9:
                    raise
        b.page.pump(3.0)  # the title over the start has gone by then
        b.capture(os.path.join(work, 'click-game01.png'))
        b.escape_to_menu()
        # A finger on a touch screen: the second game's logo.
        b.page.send('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=1)
        for attempt in range(10):
            b.page.pump(1.5)
            b.touch(1000, 320)
            try:
                b.wait_for('the second game opened by a touch on its logo', b.scene_seen('introfindit'), 3)
                break
            except Failure:
                if attempt == 9:
                    raise
        b.escape_to_menu()
        b.resize(800, 600)
        b.wait_for('the canvas at the page\'s new size 800 x 600', lambda: b.page.evaluate(
            "[Module.canvas.width, Module.canvas.height].join('x')") == '800x600', 20)
        b.page.pump(1.0)
        b.capture(os.path.join(work, 'resized-800x600.png'))
        print('  page: a click and a touch opened games, Escape went back, the canvas follows the page')
        errors = [l for l in b.page.console_lines() if l.startswith('exception')]
        if errors:
            problems.append('the page threw: ' + '; '.join(errors[:3]))
    finally:
        b.close()
    return problems

START_PACK_LIMIT = 2 * 1024 * 1024


def pack_events(b, game):
    return [e['state'] for e in b.log() if e.get('ev') == 'gamepack' and e.get('game') == game]


def tap_until(b, what, x, y, test, attempts=10):
    """Taps (x, y) until `test` holds: the menu takes taps once its opening
    animation is over (about 1 s of engine time, longer on a slow machine)."""
    for attempt in range(attempts):
        b.page.pump(1.5)
        b.tap(x, y)
        try:
            b.wait_for(what, test, 3)
            return
        except Failure:
            if attempt == attempts - 1:
                raise


CHILDREN_PACK_LATE = 7  # s after the first frame; the splash leaves at 4 s


def events(b, name, key='state'):
    return [e.get(key) for e in b.log() if e.get('ev') == name]


def corner_pack(b, serve, work):
    """The children's pack refused (since the page opened): the options
    overlay's corner button leaves the overlay open with the sign, no
    grown-up check; once the pack is served, a new tap leads to the check."""
    problems = []
    b.escape_to_menu()
    shown = len(events(b, 'overlay', 'shown'))
    tap_until(b, 'the options overlay', 1072, 600, lambda: len(events(b, 'overlay', 'shown')) > shown)
    b.page.pump(0.8)
    b.tap(568, 220)  # the grown-ups' corner
    b.wait_for('the corner\'s refused pictures reported', lambda: 'failed' in events(b, 'childrenpack'), 10)
    b.page.pump(0.5)
    sign = b.page.evaluate("(() => { const s = document.getElementById('packsign'); return s.hidden ? '' : s.className; })()")
    if sign != 'failed':
        problems.append('the corner\'s refused pictures show %r over the overlay, not the sign "failed"' % sign)
    if events(b, 'gate', 'shown') or events(b, 'overlay', 'shown')[-1] is not True:
        problems.append('the overlay did not stay open, without the grown-up check, when the corner\'s pictures were refused')
    serve({})
    b.tap(568, 220)
    b.wait_for('the grown-up check once the corner\'s pictures came', lambda: events(b, 'gate', 'shown'), 10)
    states = [s for s in events(b, 'childrenpack') if s != 'waiting']  # waiting: a slow machine
    scenes = set(events(b, 'childrenpack', 'scene'))
    if states != ['loading', 'failed', 'loading', 'ready'] or scenes != {'grownups'}:
        problems.append('the corner\'s pictures went %s (for %s), not loading, failed, loading, ready' % (states, scenes))
    if not problems:
        print('  app: the corner\'s pictures refused kept the overlay open with the sign; served, a new tap led to the check')
    return problems


def two_children(b, serve, work):
    """Two children on the device, their pictures' pack sent late: the splash
    waits for it (the waiting animation), then "who is playing?" shows both
    pictures."""
    problems = []
    b.page.evaluate("""(() => { Module.FS.writeFile('/lumeno/documents/profiles.json',
        '{"children":[{"picture":3,"folder":""},{"picture":7,"folder":"child2"}],"nextFolder":3}');
        Module.lumenoFlush(); })()""")
    b.wait_for('the list of two children written to IndexedDB', lambda: b.holds(
        'Module.lumenoStorage.written >= Module.lumenoStorage.asked'), 20)
    # The packs kept so far go: the children's comes from the server again.
    b.page.evaluate("caches.delete('lumeno-packs')")
    serve({'slow': {'children': CHILDREN_PACK_LATE}})
    b.open('?seed=1&log')
    b.wait_for('the splash waiting for the children\'s pictures', lambda: 'waiting' in [
        e['state'] for e in b.log() if e.get('ev') == 'childrenpack'], 30)
    shown = b.page.evaluate("document.getElementById('packsign').className")
    b.wait_for('"who is playing?" after the children\'s pictures', b.scene_seen('whoplays'), 30)
    b.page.pump(1.5)
    b.capture(os.path.join(work, 'whoplays.png'))
    log = b.log()
    states = [e['state'] for e in log if e.get('ev') == 'childrenpack']
    if states != ['loading', 'waiting', 'ready'] or [e.get('scene') for e in log if e.get('ev') == 'childrenpack'] != ['whoplays'] * 3:
        problems.append('the children\'s pack went %s before "who is playing?", not loading, waiting, ready' % states)
    if shown != 'waiting':
        problems.append('the splash waiting for the children\'s pictures shows %r, not the waiting animation' % shown)
    pictures = {e['file']: e['found'] for e in log if e.get('ev') == 'load' and e.get('file', '').startswith('children/')}
    if pictures != {'children/animal3.png': True, 'children/animal7.png': True}:
        problems.append('"who is playing?" read the pictures %s, not animals 3 and 7 found' % pictures)
    if b.page.evaluate("document.getElementById('packsign').hidden") is not True:
        problems.append('the waiting animation stays over "who is playing?"')
    if not problems:
        print('  app: with two children the splash waited for their pictures (sent %d s late), then '
              '"who is playing?" showed both' % CHILDREN_PACK_LATE)
    serve({})
    return problems


def check_app(args, work):
    """The web app: packs loaded as games open (a late one with the waiting
    animation, a refused one leaving the menu in use), progress across a
    reload, and a game played with the server stopped after one visit."""
    www = os.path.join(args.web, 'www')
    os.makedirs(os.path.join(www, 'tests'), exist_ok=True)
    shutil.copy(os.path.join(HERE, 'progress_tour.txt'), os.path.join(www, 'tests', 'progress_tour.txt'))
    with open(os.path.join(HERE, 'progress_tour.txt')) as f:
        to_rush = f.read().split('tap 568 160')[0]  # the menu to rush's pack select
    with open(os.path.join(www, 'tests', 'reload_tour.txt'), 'w') as f:
        f.write(to_rush)
    with open(os.path.join(www, 'packs', 'index.json')) as f:
        index = json.load(f)
    problems = []
    start = index['packs']['start']['bytes']
    print('  app: start pack %d bytes (%.2f MB), %d packs in all, %.1f MB' % (
        start, start / 1e6, len(index['packs']), sum(p['bytes'] for p in index['packs'].values()) / 1e6))
    if start > START_PACK_LIMIT:
        problems.append('the start pack is %d bytes, more than %d' % (start, START_PACK_LIMIT))
    # Every file of the tree in one pack (the launcher's icons are served beside the page).
    tree = os.path.join(args.native, 'data')
    files = {os.path.relpath(os.path.join(d, n), tree) for d, _, ns in os.walk(tree) for n in ns}
    files = {f for f in files if not f.startswith('icons/')}
    packed = [f for p in index['packs'].values() for f, _ in p['files']]
    if sorted(packed) != sorted(files):
        twice = sorted({f for f in packed if packed.count(f) > 1})
        problems.append('the packs do not hold the tree once each: missing %s, twice %s, not in the tree %s' % (
            sorted(files - set(packed))[:5], twice[:5], sorted(set(packed) - files)[:5]))
    # What the native app reads on the splash, the menu, the options and the
    # grown-up check is all in the start pack.
    script = os.path.join(work, 'start-tour.txt')
    with open(script, 'w') as f:
        f.write('wait 5100\ntap 1072 600\nwait 800\ntap 568 320\nwait 800\nkey back\nwait 500\nkey back\nwait 500\nquit\n')
    start_log, _ = native_run(args.native, script, work, 'start-native')
    read = {json.loads(l)['file'] for l in start_log if '"ev":"load"' in l and '"found":true' in l}
    in_start = {f for f, _ in index['packs']['start']['files']}
    if not read or read - in_start:
        problems.append('the start reads files the start pack lacks: %s' % sorted(read - in_start)[:8])
    for gid, needs in index['games'].items():
        if any(n not in index['packs'] for n in needs):
            problems.append('game %s needs a pack the index lacks: %s' % (gid, needs))

    # 1. A cold start (a fresh profile), then packs as the menu asks for them.
    rules = os.path.join(work, 'rules.json')

    def serve(r):
        with open(rules, 'w') as f:
            json.dump(r, f)
    # Game 2's pack and the children's pictures are refused from the start:
    # the page's keeping of every pack for offline play, which starts once
    # the first game is in, gets neither.
    serve({'refuse': ['findit', 'children']})
    b = Browser(www, work, rules)
    try:
        b.open('?seed=1&log')
        b.wait_for('the first frame', lambda: b.holds('!!(window.Module && Module.lumenoFirstFrame)'), 60)
        print('  app: first frame %.0f ms after the navigation (cold cache)' % b.page.evaluate('Module.lumenoFirstFrame'))
        b.wait_for('the menu', b.scene_seen('intro'), 60)
        # The first game: its pack and the shared one, from the server.
        tap_until(b, 'the first game opened by a click on its logo', 500, 320, b.scene_seen('nivelestren'))
        t = b.page.evaluate("(() => { const p = Module.lumenoPacks.timing; return [p.common.ready - p.common.asked, "
                            "Math.max(p.common.ready, p.train.ready) - p.train.asked]; })()")
        print('  app: the shared pack (%.1f MB, asked after the children\'s) in %.0f ms; the first game\'s (train, %.1f MB) '
              'ready %.0f ms after the tap' % (index['packs']['common']['bytes'] / 1e6, t[0],
                                             index['packs']['train']['bytes'] / 1e6, t[1]))
        b.escape_to_menu()
        # A pack the server refuses: the sign, and the child stays on the menu.
        tap_until(b, 'the refused pack of game 2 reported', 1000, 320, lambda: 'failed' in pack_events(b, 'findit'))
        b.page.pump(1.0)
        shown = b.page.evaluate("(() => { const s = document.getElementById('packsign'); "
                                "return s.hidden ? '' : s.className; })()")
        b.capture(os.path.join(work, 'pack-refused.png'))
        if shown != 'failed':
            problems.append('a refused pack shows %r over the menu, not the sign "failed"' % shown)
        if b.scene_seen('introfindit')():
            problems.append('game 2 opened though its pack was refused')
        # Then late (1.5 s): the waiting animation, and the game once it is there;
        # the same tap as a child would try again.
        serve({'slow': {'findit': 1.5}, 'refuse': ['children']})
        before = len(pack_events(b, 'findit'))
        tap_until(b, 'the waiting animation for game 2\'s late pack', 1000, 320,
                  lambda: 'waiting' in pack_events(b, 'findit')[before:])
        waiting = b.page.evaluate("document.getElementById('packsign').className")
        b.capture(os.path.join(work, 'pack-waiting.png'))
        b.wait_for('game 2 after its late pack', b.scene_seen('introfindit'), 20)
        states = pack_events(b, 'findit')
        if states[before - 1] != 'failed' or states[before:] != ['loading', 'waiting', 'ready']:
            problems.append('game 2\'s pack went %s, not failed, then loading, waiting, ready' % states)
        if waiting != 'waiting':
            problems.append('a late pack shows %r over the menu, not the waiting animation' % waiting)
        if b.page.evaluate("document.getElementById('packsign').hidden") is not True:
            problems.append('the waiting animation stays over the game')
        print('  app: a refused pack left the menu with its sign; a late one showed the waiting animation, then the game')
        problems += corner_pack(b, serve, work)
        problems += two_children(b, serve, work)
        # The start pack refused, nothing kept from before: the sign, never a blank page.
        b.page.evaluate("(async () => { for (const r of await navigator.serviceWorker.getRegistrations()) "
                        "await r.unregister(); for (const k of await caches.keys()) await caches.delete(k); })()")
        serve({'refuse': ['start']})
        b.open('?seed=1&log')
        b.wait_for('the sign of games that could not be loaded', lambda: b.holds(
            "(() => { const s = document.getElementById('packsign'); return !s.hidden && s.className === 'failed'; })()"), 30)
        b.capture(os.path.join(work, 'start-refused.png'))
        if b.page.evaluate('!!Module.lumenoFirstFrame'):
            problems.append('the app started without its start pack')
        print('  app: a refused start pack left the sign of games not loaded')
    finally:
        b.close()

    # 2. Progress across a reload; after that visit, a game with the server stopped.
    b = Browser(www, work)
    try:
        b.open('?seed=1&log&script=tests/progress_tour.txt')
        b.wait_for('rush\'s first level solved and saved', lambda: any(
            e.get('ev') == 'stars' for e in b.log()), 120)
        # The save came with the stars: the page has been asked to write it.
        asked = b.page.evaluate('Module.lumenoStorage.asked')
        if asked < 1:
            problems.append('the save of the stars asked the page for no write to IndexedDB')
        b.wait_for('the save after the stars written to IndexedDB', lambda: b.holds(
            'Module.lumenoStorage.written >= %d' % max(asked, 1)), 20)
        table = b.file('/lumeno/documents/TablaRush.json')
        if json.loads(table)['records'][100] != 3:
            problems.append('rush\'s table does not hold the three stars of level 1: %s' % table[:200])
        b.open('?seed=1&log&script=tests/reload_tour.txt')
        b.wait_for('rush\'s table read after the reload', lambda: any(
            e.get('ev') == 'load' and e.get('file') == 'TablaRush.json' for e in b.log()), 60)
        loads = [e for e in b.log() if e.get('ev') == 'load' and e.get('file') == 'TablaRush.json']
        if not loads[0].get('found'):
            problems.append('after the reload rush\'s table was not found')
        elif b.file('/lumeno/documents/TablaRush.json') != table:
            problems.append('after the reload rush\'s table differs from the one saved')
        else:
            print('  app: rush\'s stars saved, the page reloaded, the stars found')
        b.wait_for('every pack kept for offline play', lambda: b.holds('Module.lumenoOffline.done'), 120)
        kept = b.page.evaluate('[Module.lumenoOffline.kept, Module.lumenoOffline.total]')
        if kept[0] != kept[1]:
            problems.append('only %d of %d packs were kept for offline play' % tuple(kept))
        if not b.page.evaluate('navigator.serviceWorker.controller !== null'):
            problems.append('no service worker serves the page after a visit and a reload')
            return problems
        try:
            errors = b.page.send('Page.getInstallabilityErrors').get('installabilityErrors', [])
            if errors:
                problems.append('not installable: %s' % errors)
            else:
                print('  app: installable (no installability errors)')
        except cdp.CdpError as e:
            print('  app: installability not checked: %s' % e)
        b.stop_server()
        b.open('?seed=1&log')
        b.wait_for('the menu with the server stopped', b.scene_seen('intro'), 60)
        tap_until(b, 'game 1 with the server stopped', 500, 320, b.scene_seen('nivelestren'))
        b.page.pump(2.5)
        b.tap(190, 110)
        b.wait_for('the train\'s first ride with the server stopped', b.scene_seen('circustrain'), 20)
        b.page.pump(2.0)
        b.capture(os.path.join(work, 'offline-ride.png'))
        if any(s == 'failed' for e in b.log() if e.get('ev') == 'gamepack' for s in [e['state']]):
            problems.append('a pack failed to load offline')
        print('  app: with the server stopped the page came up and the train\'s first ride ran')
    finally:
        b.close()
    return problems


def check_measure(args, work):
    """(Only when asked) the web app's targets, cold, three times: the first
    frame after the navigation, the children's pack and the shared pack
    (fetched one after the other from the first frame) after it, and each
    game's pack from the menu's asking to ready."""
    www = os.path.join(args.web, 'www')
    with open(os.path.join(www, 'packs', 'index.json')) as f:
        index = json.load(f)
    print('  start pack: %d bytes' % index['packs']['start']['bytes'])
    wait_js = """(async () => { const p = Module.lumenoPacks, t0 = performance.now(); p.state(%s, true);
        while (p.state(%s, false) === 1) await new Promise((r) => setTimeout(r, 2));
        return [p.state(%s, false), performance.now() - t0]; })()"""
    for run in range(3):
        b = Browser(www, work)
        try:
            b.open('?seed=1&log')
            b.wait_for('the first frame', lambda: b.holds('!!(window.Module && Module.lumenoFirstFrame)'), 60)
            first = b.page.evaluate('Module.lumenoFirstFrame')
            b.wait_for('the menu', b.scene_seen('intro'), 60)
            children, common = b.page.evaluate('(() => { const p = Module.lumenoPacks.timing, t = Module.lumenoFirstFrame; '
                                               'return [p.children.ready - t, p.common.ready - t]; })()')
            times = []
            for gid in index['games']:
                g = json.dumps(gid)
                state, ms = b.page.evaluate(wait_js % (g, g, g))
                times.append('%s %.0f%s' % (gid, ms, '' if state == 0 else ' (failed)'))
            print('  run %d: first frame %.0f ms; after it the children\'s pack in %.0f ms, the shared pack in %.0f ms; '
                  'each game\'s pack ready (ms): %s' % (run + 1, first, children, common, ', '.join(times)))
        finally:
            b.close()
    return []


def check_bench(args, work):
    www = os.path.join(args.web, 'www')
    b = Browser(www, work)
    try:
        b.open('?seed=1&bench&script=bench_tour.txt')
        b.wait_for('the end of the bench tour', lambda: b.holds("!!document.querySelector('.bye')"), 600)
        lines = [l for l in b.page.console_lines() if not l.startswith('{"')]
        print('\n'.join(lines))
    finally:
        b.close()
    return []


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--native', default='build')
    ap.add_argument('--web', default='build-web')
    ap.add_argument('--only', choices=['node', 'page', 'app', 'bench', 'measure'])
    ap.add_argument('--out', help='keep the logs and pictures here')
    args = ap.parse_args()
    args.native = os.path.abspath(args.native)
    args.web = os.path.abspath(args.web)
    work = os.path.abspath(args.out) if args.out else tempfile.mkdtemp(prefix='lumeno-web-')
    os.makedirs(work, exist_ok=True)
    checks = [('node', check_node), ('page', check_page), ('app', check_app)] if not args.only else [
        (args.only, {'node': check_node, 'page': check_page, 'app': check_app, 'bench': check_bench,
                     'measure': check_measure}[args.only])]
    passed = failed = 0
    for name, check in checks:
        print('web check %s:' % name, flush=True)
        t0 = time.monotonic()
        try:
            problems = check(args, work)
        except (Failure, cdp.CdpError) as e:
            problems = [str(e)]
        for p in problems:
            print('  FAILED: ' + p)
        print('  %s (%.0f s)' % ('failed' if problems else 'passed', time.monotonic() - t0), flush=True)
        failed += bool(problems)
        passed += not problems
    if not args.out and not failed:
        shutil.rmtree(work, ignore_errors=True)
    elif failed:
        print('the logs and pictures are in ' + work)
    print('web: %d passed, %d failed' % (passed, failed))
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()
