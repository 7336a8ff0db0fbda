#!/bin/sh
# make web: the libraries (scripts/web/libs.sh, reused while unchanged), the
# browser's and node's app (CMake with emscripten in WEB/cmake), and the
# served folder WEB/www: the page, lumeno.js and lumeno.wasm, the asset tree
# of the native build (NATIVE/data) in packs (WWW/packs), the icons, the web
# app manifest and the service worker. WWW is all a static host needs.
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

# The asset tree in packs (assets/tool/packs.py), the launcher's icons, and
# the service worker with the list of the page's files and the build's version.
rm -rf "$web/www/data"
/usr/bin/python3 "$top/assets/tool/packs.py" "$native/data" "$web/www/packs"
mkdir -p "$web/www/icons"
cp "$native"/data/icons/*.png "$web/www/icons/"
(
  cd "$web/www"
  start=$(/usr/bin/python3 -c 'import json; print(json.load(open("packs/index.json"))["packs"]["start"]["file"])')
  files="index.html page.js lumeno.js lumeno.wasm manifest.webmanifest packs/index.json packs/$start $(ls icons/*.png | tr '\n' ' ')"
  version=$(cat $files | md5sum | cut -c1-12)
  list=$(printf '%s\n' $files | /usr/bin/python3 -c 'import json, sys; print(json.dumps(sys.stdin.read().split()))')
  sed -e "s|@VERSION@|$version|" -e "s|/\*PAGE\*/\[\]|$list|" "$top/web/sw.js" >sw.js.tmp
  mv sw.js.tmp sw.js
)
cp "$top/tools/bench_tour.txt" "$web/www/bench_tour.txt"
wasm=$(stat -c %s "$web/www/lumeno.wasm")
gz=$(gzip -9 -c "$web/www/lumeno.wasm" | wc -c)
start=$(stat -c %s "$web"/www/packs/start.*.pack)
echo "web: $web/www ready (lumeno.wasm $wasm bytes, $gz gzipped; start pack $start bytes)"
