#!/bin/sh
# Installs the Debian and npm packages the build needs. Idempotent: quiet and
# quick when everything is already present. `install-deps.sh fuzz` adds what
# only `make fuzz` needs, `install-deps.sh web` what only the web build needs.
set -e
cd "$(dirname "$0")/.."

# desktop-file-utils, appstream, lintian and man-db: the package test's checkers.
DEBS="cmake make g++ pkg-config ninja-build
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
libcairo2-dev librsvg2-dev python3 python3-cairo python3-gi python3-gi-cairo gir1.2-rsvg-2.0
python3-numpy python3-pil
lame sox libsox-fmt-mp3 espeak-ng flite
fonts-cherrybomb fonts-dseg fonts-cabinsketch fonts-sil-andika
xvfb xauth imagemagick
desktop-file-utils appstream dpkg-dev file lintian man-db"
# `install-deps.sh fuzz` (make fuzz): clang and its runtimes for libFuzzer.
if [ "$1" = fuzz ]; then
  DEBS="$DEBS clang libclang-rt-dev"
fi
# `install-deps.sh web` (make web, make test-web): emscripten, the source
# packages' unpacker, and the browser the page is tested in.
if [ "$1" = web ]; then
  DEBS="$DEBS emscripten dpkg-dev chromium python3-fonttools"
fi

missing=""
for p in $DEBS; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
# Node.js and npm fetch the art and font packages; a machine may already have
# its own Node.js (with npm inside), which Debian's npm package conflicts with.
if ! command -v npm >/dev/null 2>&1; then
  missing="$missing nodejs npm"
fi
if [ -n "$missing" ]; then
  echo "install-deps: installing$missing"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi

# npm packages (art and fonts), pinned in assets/package.json.
if [ -f assets/package.json ]; then
  if [ ! -d assets/node_modules ] || [ assets/package.json -nt assets/node_modules/.installed ]; then
    echo "install-deps: npm packages"
    (cd assets && npm install --no-audit --no-fund --loglevel=error >/dev/null && touch node_modules/.installed)
  fi
fi
