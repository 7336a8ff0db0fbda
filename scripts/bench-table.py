#!/usr/bin/python3
"""Turns the output of scripts/bench.sh into the Markdown tables of
docs/performance.md: per setup, one row per scene with the median over runs
of draw p50, draw p99 and the longest start frame (milliseconds), and the
peak memory of the run.

    sh scripts/bench.sh build > bench.txt; scripts/bench-table.py bench.txt
    scripts/bench-table.py before.txt after.txt   # before -> after per cell
"""
import statistics
import sys


def parse(path):
    """{setup: {"scenes": {scene: [(p50, p99, start), ...]}, "peak": [MiB...]}}"""
    out, setup = {}, None
    for line in open(path):
        f = line.split()
        if line.startswith("## "):
            setup = line[3:].split(" (run")[0].strip()
            out.setdefault(setup, {"scenes": {}, "peak": []})
        elif setup and line.startswith("peak memory"):
            out[setup]["peak"].append(float(f[2]))
        elif setup and len(f) == 9 and f[1].isdigit():
            out[setup]["scenes"].setdefault(f[0], []).append((float(f[5]), float(f[6]), float(f[7])))
    return out


def med(rows, k):
    return statistics.median(r[k] for r in rows)


def main(paths):
    runs = [parse(p) for p in paths]
    for setup in runs[-1]:
        print(f"\n#### {setup}\n")
        print("| scene | draw p50 | draw p99 | start max |")
        print("|---|---:|---:|---:|")
        for scene in runs[-1][setup]["scenes"]:
            cells = []
            for k in range(3):
                vals = [f"{med(r[setup]['scenes'][scene], k):.1f}" for r in runs
                        if setup in r and scene in r[setup]["scenes"]]
                cells.append(" → ".join(vals))
            print(f"| {scene} | " + " | ".join(cells) + " |")
        peaks = [f"{statistics.median(r[setup]['peak']):.0f}" for r in runs if setup in r and r[setup]["peak"]]
        print(f"| **peak memory, MiB** | | | {' → '.join(peaks)} |")


if __name__ == "__main__":
    main(sys.argv[1:])
