#!/bin/sh
# What the waiting screens cost in a real window: plays the idle tour
# (tools/idle_tour.txt: the bench tour with every scene left waiting 12 s)
# under Xvfb with the software renderer and with OpenGL (Mesa's llvmpipe),
# and prints `lumeno --usage`'s table per setup: per scene at rest, CPU of the
# process per second of wall time, frames run and presented per second, and
# the part of the screen that changed per presented frame. Real time: about
# 6 minutes a run. See docs/performance.md.
#   scripts/idle.sh [BUILD_DIR]      RUNS=3 for several runs, SIZES="1136x640 1920x1080"
set -eu
BUILD=${1:-build}
RUNS=${RUNS:-1}
SIZES=${SIZES:-1136x640}
RENDERERS=${RENDERERS:-software opengl}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
TOUR="$ROOT/tools/idle_tour.txt"
DOCS=$(mktemp -d)
DISPLAY_NO=${IDLE_DISPLAY:-58}
Xvfb ":$DISPLAY_NO" -screen 0 2000x1200x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
trap 'kill "$XPID"; rm -rf "$DOCS"' EXIT
sleep 1
for r in $RENDERERS; do
  for size in $SIZES; do
    i=1
    while [ "$i" -le "$RUNS" ]; do
      rm -rf "${DOCS:?}"/*
      echo "## window $r $size (run $i)"
      DISPLAY=":$DISPLAY_NO" SDL_AUDIODRIVER=dummy "$BUILD/lumeno" --usage --seed 1 --documents "$DOCS" \
        --settings "$DOCS/settings.json" --script "$TOUR" --assets "$BUILD/data" --renderer "$r" --screen "$size"
      i=$((i + 1))
    done
  done
done
