#!/bin/sh
# make web: the libraries (scripts/web/libs.sh, reused while unchanged), the
# browser's and node's app (CMake with emscripten in WEB/cmake), and the
# served folder WEB/www: the page, lumeno.js and lumeno.wasm, and the asset
# tree of the native build (NATIVE/data) with its list of files.
#   build.sh WEB NATIVE
set -e
top=$(cd "$(dirname "$0")/../.." && pwd)
web=${1:-build-web}
native=${2:-build}
mkdir -p "$web"
web=$(cd "$web" && pwd)
native=$(cd "$native" && pwd)
jobs=${JOBS:-$(nproc)}
. "$top/scripts/web/env.sh"

JOBS=$jobs sh "$top/scripts/web/libs.sh" "$web/libs"

# -O2 as the native build, with WebAssembly's vector instructions (every browser
# of the last years has them); the asset tree is the native build's.
emcmake cmake -S "$top" -B "$web/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE='-O2 -msimd128 -DNDEBUG' -DCMAKE_C_FLAGS_RELEASE='-O2 -msimd128 -DNDEBUG' \
  -DLUMENO_WEB_PREFIX="$web/libs/prefix" -DLUMENO_ASSET_DIR="$native/data" \
  -DLUMENO_WEB_SITE="$web/www" >"$web/cmake.log" 2>&1 || { cat "$web/cmake.log"; exit 1; }
cmake --build "$web/cmake" -j "$jobs"

# The asset tree beside the page, linked where it can be (same file system).
if [ ! -f "$web/www/data/files.txt" ] || [ -n "$(find "$native/data" -newer "$web/www/data/files.txt" -print -quit)" ]; then
  echo "web: asset tree -> $web/www/data"
  rm -rf "$web/www/data"
  cp -al "$native/data" "$web/www/data" 2>/dev/null || cp -a "$native/data" "$web/www/data"
  (cd "$web/www/data" && find . -type f ! -name files.txt | sed 's|^\./||' | LC_ALL=C sort >files.txt)
fi
cp "$top/tools/bench_tour.txt" "$web/www/bench_tour.txt"
wasm=$(stat -c %s "$web/www/lumeno.wasm")
gz=$(gzip -9 -c "$web/www/lumeno.wasm" | wc -c)
echo "web: $web/www ready (lumeno.wasm $wasm bytes, $gz gzipped)"
