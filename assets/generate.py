#!/usr/bin/python3
"""Lumeno asset generator: makes the asset tree from the recipes in assets/recipes/.

    generate.py build --out DIR [--work DIR] [--jobs N] [--only PATTERNS] [--force]
    generate.py list [--only PATTERNS]
    generate.py check-determinism --only PATTERNS [--against TREE] [--jobs N]
    generate.py contact --tree DIR --out DIR

PATTERNS is a comma-separated list of shell patterns over tree paths ("logo/*,mp3/boton1.mp3").
Runs with Debian's /usr/bin/python3 (python3-cairo, python3-gi, numpy, PIL).
"""
import argparse
import fnmatch
import importlib
import json
import multiprocessing
import os
import sys
import tempfile
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# The games' recipes import as games.<id>.art.<name> from the source tree's root.
sys.path.insert(1, os.path.dirname(HERE))

from tool import env, fonts  # noqa: E402


def _prepare(work, speech_dir=None):
    env.WORK_DIR = os.path.abspath(work)
    os.makedirs(env.WORK_DIR, exist_ok=True)
    if speech_dir:
        env.SPEECH_DIR = os.path.abspath(speech_dir)
    problems = []
    if not os.path.isdir(os.path.join(env.NODE_MODULES, "@twemoji", "svg")):
        problems.append("npm packages missing: run `sh scripts/install-deps.sh` (npm install in assets/)")
    for p in fonts.missing():
        problems.append(f"missing font or licence file {p}: run `sh scripts/install-deps.sh`")
    if problems:
        for p in problems:
            print("assets: " + p, file=sys.stderr)
        sys.exit(2)
    fonts.setup_fontconfig(env.WORK_DIR)


def _copy_data(digest, source):
    """A game's data file as the game ships it (the digest keys the copy)."""
    with open(os.path.join(os.path.dirname(HERE), source), "rb") as f:
        return f.read()


def _load_recipes():
    from tool import games, recipe
    recipe.clear()
    rdir = os.path.join(HERE, "recipes")
    for name in sorted(os.listdir(rdir)):
        if name.endswith(".py") and not name.startswith("_"):
            importlib.import_module("recipes." + name[:-3])
    for name in games.art_modules():
        importlib.import_module(name)
    import hashlib
    for path, source in games.data_files():
        with open(source, "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        recipe.register(path, _copy_data, digest=digest, source=os.path.relpath(source, os.path.dirname(HERE)))
    recipe.compute_keys()
    return recipe.REGISTRY


def _select(registry, only):
    if not only:
        return sorted(registry)
    pats = [p.strip() for p in only.split(",") if p.strip()]
    return sorted(p for p in registry if any(fnmatch.fnmatchcase(p, pat) for pat in pats))


# --- making one output (runs in the worker processes) ---------------------------------

def write_result(result, full):
    from tool import audio, images
    ext = os.path.splitext(full)[1].lower()
    tmp = full + ".part"
    os.makedirs(os.path.dirname(full), exist_ok=True)
    if ext == ".mp3":
        if not isinstance(result, audio.Sound):
            raise TypeError(f"a .mp3 recipe must return a Sound, not {type(result).__name__}")
        audio.encode_mp3(result, tmp)
    else:
        if ext == ".png":
            data = images.encode_png(result)
        elif ext in (".jpg", ".jpeg"):
            data = images.encode_jpeg(result)
        elif isinstance(result, str):
            data = result.encode("utf-8")
        elif isinstance(result, (bytes, bytearray)):
            data = bytes(result)
        else:
            raise TypeError(f"cannot write {type(result).__name__} as {ext}")
        with open(tmp, "wb") as f:
            f.write(data)
    os.replace(tmp, full)
    return os.path.getsize(full)


def _make(job):
    path, tree = job
    from tool import recipe
    out = recipe.REGISTRY[path]
    t0 = time.monotonic()
    try:
        size = write_result(out.func(**out.params), os.path.join(tree, path))
        return path, time.monotonic() - t0, size, None
    except Exception:  # reported by the parent, which carries on with the rest
        return path, time.monotonic() - t0, 0, traceback.format_exc()


def _jobs(n):
    return n or len(os.sched_getaffinity(0))


def run(paths, tree, jobs, registry, progress=True, on_done=None):
    """Makes the given outputs in a process pool; returns the list of failures."""
    order = sorted(paths, key=lambda p: (-registry[p].cost, p))
    failures = []
    total = len(order)
    if total == 0:
        return failures
    t0 = time.monotonic()
    ctx = multiprocessing.get_context("fork")
    width = len(str(total))
    with ctx.Pool(min(jobs, total)) as pool:
        for i, (path, secs, size, err) in enumerate(pool.imap_unordered(_make, [(p, tree) for p in order]), 1):
            if err:
                failures.append((path, err))
                print(f"assets: FAILED {path}\n{err}", file=sys.stderr, flush=True)
            elif on_done:
                on_done(path, size)
            if progress:
                el = time.monotonic() - t0
                print(f"[{i:{width}}/{total}] {el:6.1f}s  {path} ({secs:.1f}s)", flush=True)
    return failures


# --- commands --------------------------------------------------------------------------

def cmd_build(a):
    tree = os.path.abspath(a.out)
    work = os.path.abspath(a.work or tree + ".work")
    _prepare(work, a.speech_dir)
    registry = _load_recipes()
    selected = _select(registry, a.only)
    stamp_file = os.path.join(work, "stamps.json")
    try:
        with open(stamp_file) as f:
            stamps = json.load(f)
    except (OSError, ValueError):
        stamps = {}

    def fresh(p):
        s = stamps.get(p)
        full = os.path.join(tree, p)
        if a.force or not s or s.get("key") != registry[p].key or not os.path.isfile(full):
            return False
        st = os.stat(full)
        return st.st_size == s.get("size") and st.st_mtime_ns == s.get("mtime_ns")

    # Files we made earlier that no recipe makes any more leave the tree.
    if not a.only:
        for p in sorted(set(stamps) - set(registry)):
            full = os.path.join(tree, p)
            if os.path.isfile(full):
                os.remove(full)
                print(f"assets: removed {p} (no recipe makes it now)")
            stamps.pop(p)
            d = os.path.dirname(full)
            while d.startswith(tree + os.sep) and os.path.isdir(d) and not os.listdir(d):
                os.rmdir(d)
                d = os.path.dirname(d)

    todo = [p for p in selected if not fresh(p)]
    t0 = time.monotonic()
    jobs = _jobs(a.jobs)
    if todo:
        print(f"assets: making {len(todo)} of {len(selected)} files with {jobs} processes into {tree}", flush=True)

    def done(path, size):
        st = os.stat(os.path.join(tree, path))
        stamps[path] = {"key": registry[path].key, "size": st.st_size, "mtime_ns": st.st_mtime_ns}
        with open(stamp_file + ".part", "w") as f:
            json.dump(stamps, f, indent=0, sort_keys=True)
        os.replace(stamp_file + ".part", stamp_file)

    failures = run(todo, tree, jobs, registry, progress=not a.quiet, on_done=done)
    with open(stamp_file + ".part", "w") as f:
        json.dump(stamps, f, indent=0, sort_keys=True)
    os.replace(stamp_file + ".part", stamp_file)
    if failures:
        print(f"assets: {len(failures)} file(s) failed: " + ", ".join(p for p, _ in failures), file=sys.stderr)
        return 1
    if todo:
        print(f"assets: made {len(todo)} files in {time.monotonic() - t0:.1f}s; "
              f"{len(selected) - len(todo)} were up to date")
    else:
        print(f"assets: all {len(selected)} files up to date")
    return 0


def cmd_list(a):
    with tempfile.TemporaryDirectory(prefix="lumeno-assets-") as tmp:
        _prepare(a.work or tmp, a.speech_dir)
        registry = _load_recipes()
        for p in _select(registry, a.only):
            o = registry[p]
            print(f"{p}\t{o.module}.{o.func.__name__}\t{o.key[:12]}")
    return 0


def cmd_check(a):
    """Makes the selected outputs twice from scratch and compares every byte."""
    with tempfile.TemporaryDirectory(prefix="lumeno-det-") as tmp:
        _prepare(os.path.join(tmp, "work"), a.speech_dir)
        registry = _load_recipes()
        selected = _select(registry, a.only)
        if not selected:
            print("assets: nothing matches " + repr(a.only), file=sys.stderr)
            return 2
        trees = [os.path.join(tmp, "a"), os.path.join(tmp, "b")]
        jobs = _jobs(a.jobs)
        for i, t in enumerate(trees):
            # The second pass runs the jobs in the reverse order, so hidden shared state shows.
            order = selected if i == 0 else list(reversed(selected))
            fails = run(order, t, jobs, registry, progress=False)
            if fails:
                return 1
        bad = []
        refs = [trees[1]] + ([os.path.abspath(a.against)] if a.against else [])
        for p in selected:
            with open(os.path.join(trees[0], p), "rb") as f:
                first = f.read()
            for ref in refs:
                try:
                    with open(os.path.join(ref, p), "rb") as f:
                        other = f.read()
                except OSError:
                    other = None
                if other != first:
                    bad.append(f"{p} differs ({'second run' if ref == trees[1] else ref})")
        for b in bad:
            print("assets: " + b)
        print(f"assets: {len(selected) - len(set(b.split()[0] for b in bad))} of {len(selected)} files "
              f"identical across runs")
        return 1 if bad else 0


def cmd_contact(a):
    from tool import contact
    _prepare(a.work or os.path.abspath(a.out) + ".work")
    pages = contact.make_sheets(os.path.abspath(a.tree), os.path.abspath(a.out))
    for p in pages:
        print(p)
    return 0


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="cmd", required=True)
    b = sub.add_parser("build", help="make the tree (only what changed)")
    b.add_argument("--out", required=True)
    b.add_argument("--work")
    b.add_argument("--jobs", type=int, default=0)
    b.add_argument("--only")
    b.add_argument("--force", action="store_true")
    b.add_argument("--quiet", action="store_true")
    b.add_argument("--speech-dir", help="folder of <lang>.tsv word tables (default assets/speech)")
    l_ = sub.add_parser("list", help="list outputs with their recipes")
    l_.add_argument("--only")
    l_.add_argument("--work")
    l_.add_argument("--speech-dir")
    c = sub.add_parser("check-determinism", help="make outputs twice and compare bytes")
    c.add_argument("--only", required=True)
    c.add_argument("--against", help="also compare with this tree")
    c.add_argument("--jobs", type=int, default=0)
    c.add_argument("--speech-dir")
    s = sub.add_parser("contact", help="contact sheets of the tree's pictures")
    s.add_argument("--tree", required=True)
    s.add_argument("--out", required=True)
    s.add_argument("--work")
    a = ap.parse_args(argv)
    return {"build": cmd_build, "list": cmd_list, "check-determinism": cmd_check,
            "contact": cmd_contact}[a.cmd](a)


if __name__ == "__main__":
    sys.exit(main())
