#!/usr/bin/python3
"""Turns the output of scripts/idle.sh (`lumeno --usage` tables) into the
Markdown tables of docs/performance.md: per setup, one row per scene with the
median over runs of CPU per second of wall time (% of a core), frames run and
presented per second, and the part of the screen changed per presented frame.

    RUNS=3 sh scripts/idle.sh build > idle.txt; scripts/usage-table.py idle.txt
"""
import statistics
import sys


def parse(paths):
    """{setup: {scene: [(cpu, frames, shown, changed, wall), ...]}}"""
    out, setup = {}, None
    for path in paths:
        for line in open(path):
            f = line.split()
            if line.startswith("## "):
                setup = line[3:].split(" (run")[0].strip()
                out.setdefault(setup, {})
            elif setup and len(f) == 6 and f[0] != "scene" and not line.startswith("#"):
                try:
                    wall, cpu, frames, shown, changed = map(float, f[1:])
                except ValueError:
                    continue
                out[setup].setdefault(f[0], []).append((cpu, frames, shown, changed, wall))
    return out


def main(paths):
    for setup, scenes in parse(paths).items():
        print(f"\n#### {setup}\n")
        print("| scene | CPU, % of a core | frames run / s | frames shown / s | screen changed per frame shown | s at rest (runs) |")
        print("|---|---:|---:|---:|---:|---:|")
        for scene, rows in scenes.items():
            m = lambda k: statistics.median(r[k] for r in rows)
            print(f"| {scene} | {m(0):.1f} | {m(1):.0f} | {m(2):.1f} | {m(3):.0f}% | {sum(r[4] for r in rows):.0f} ({len(rows)}) |")


if __name__ == "__main__":
    main(sys.argv[1:])
