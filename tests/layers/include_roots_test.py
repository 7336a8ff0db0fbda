#!/usr/bin/python3
"""Each layer's include root shows that layer and the ones below it only: an
include that points up, or into another game, or from a rules file into the
engine, does not compile. Compiles one-line probes with the build's own
commands (compile_commands.json) for a real source of each layer.

    include_roots_test.py SOURCE_DIR BUILD_DIR
"""
import json
import os
import shlex
import subprocess
import sys
import tempfile

# (a source of the layer, an include, whether it may compile)
CASES = [
    ("engine/display/node.cpp", "engine/core/log.h", True),
    ("engine/display/node.cpp", "common/bursts.h", False),
    ("common/bursts.cpp", "engine/fx/particles.h", True),
    ("common/bursts.cpp", "games/rush/rules.h", False),
    ("games/rush/board_scene.cpp", "common/bursts.h", True),
    ("games/rush/board_scene.cpp", "games/rush/decor.h", True),
    ("games/rush/board_scene.cpp", "games/memory/rules.h", False),
    ("games/rush/board_scene.cpp", "shell/menu_scene.h", False),
    ("games/rush/rules.cpp", "games/rush/rules_solver.h", True),
    ("games/rush/rules.cpp", "common/rng.h", True),
    ("games/rush/rules.cpp", "games/rush/board_scene.h", False),
    ("games/rush/rules.cpp", "engine/display/node.h", False),
    ("games/rush/rules.cpp", "common/bursts.h", False),
    ("games/registry.cpp", "games/rush/game.h", False),
    ("shell/menu_scene.cpp", "games/registry.h", True),
    ("shell/menu_scene.cpp", "games/rush/game.h", False),
]


def probe_command(entry, source, probe):
    args = shlex.split(entry["command"])
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT"):
            skip = True
            continue
        if a in ("-c", "-MD") or os.path.abspath(os.path.join(entry["directory"], a)) == source:
            continue
        out.append(a)
    return out + ["-fsyntax-only", probe]


def main(src, build):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        commands = {os.path.abspath(e["file"]): e for e in json.load(f)}
    failures = 0
    scratch = tempfile.mkdtemp(prefix="include-roots-", dir=build)
    for rel, inc, may in CASES:
        source = os.path.abspath(os.path.join(src, rel))
        entry = commands.get(source)
        if entry is None:
            print(f"{rel}: not in compile_commands.json")
            failures += 1
            continue
        # The probe is compiled with the source's command, in the build tree (its
        # includes name whole layer paths, which nothing beside a source matches).
        fd, probe = tempfile.mkstemp(suffix=".cpp", prefix="probe_", dir=scratch)
        with os.fdopen(fd, "w") as f:
            f.write(f'#include "{inc}"\n')
        try:
            r = subprocess.run(probe_command(entry, source, probe), cwd=entry["directory"], capture_output=True,
                               text=True)
        finally:
            os.remove(probe)
        compiled = r.returncode == 0
        if compiled != may:
            failures += 1
            why = "" if compiled else ": " + (r.stderr.strip().splitlines() or [""])[0]
            print(f"{rel} including {inc}: {'compiles' if compiled else 'does not compile'}, "
                  f"expected it {'to' if may else 'not to'}{why}")
    os.rmdir(scratch)
    print(f"{len(CASES) - failures} of {len(CASES)} probes as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])))
