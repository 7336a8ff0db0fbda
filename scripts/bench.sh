#!/bin/sh
# Plays the bench tour (tools/bench_tour.txt) through every scene and prints,
# per scene, update and draw times per frame, the longest frame of a scene's
# start and memory; see docs/performance.md.
#   scripts/bench.sh [BUILD_DIR]      RUNS=3 for several runs of each setup
# Setups: headless (SDL's software renderer into a surface) at 1136x640 and
# 1920x1080; then, when Xvfb is installed, a window with the software renderer
# and with OpenGL (Mesa's llvmpipe without a GPU) at both sizes, each after
# an empty window with that renderer (the yardstick for start-up time; make
# it with `cmake --build build --target benchmarks`).
set -eu
BUILD=${1:-build}
RUNS=${RUNS:-1}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
TOUR="$ROOT/tools/bench_tour.txt"
DOCS=$(mktemp -d)
trap 'rm -rf "$DOCS"' EXIT
run() {  # run LABEL OPTIONS...
  label=$1
  shift
  i=1
  while [ "$i" -le "$RUNS" ]; do
    rm -rf "${DOCS:?}"/*
    echo "## $label (run $i)"
    "$BUILD/lumeno" --bench --seed 1 --documents "$DOCS" --script "$TOUR" --assets "$BUILD/data" "$@"
    i=$((i + 1))
  done
}
for size in 1136x640 1920x1080; do
  run "headless $size" --headless --screen "$size"
done
if command -v Xvfb >/dev/null 2>&1; then
  Xvfb :57 -screen 0 2000x1200x24 -nolisten tcp >/dev/null 2>&1 &
  XPID=$!
  sleep 1
  for r in software opengl; do
    # The start-up yardstick: an empty window with this renderer.
    if [ -x "$BUILD/startup_empty_window" ]; then
      i=1
      while [ "$i" -le "$RUNS" ]; do
        DISPLAY=:57 "$BUILD/startup_empty_window" "$r" 1136x640
        i=$((i + 1))
      done
    fi
    for size in 1136x640 1920x1080; do
      DISPLAY=:57 SDL_AUDIODRIVER=dummy run "window $r $size" --renderer "$r" --screen "$size"
    done
  done
  kill "$XPID"
fi
