#!/bin/sh
# Unpacks the Debian source packages of the libraries the web build compiles
# into DIR (build-web/libs/src): SDL2, Box2D, FreeType and brotli, SDL2_ttf,
# SDL2_image, SDL2_mixer. Adds a deb-src entry for the suites the machine
# already uses when it has none. Idempotent: a package already unpacked (its
# .dsc present) is not fetched again.
set -e
dir=$1
[ -n "$dir" ] || { echo "usage: sources.sh DIR" >&2; exit 2; }
PACKAGES="libsdl2 box2d freetype brotli libsdl2-ttf libsdl2-image libsdl2-mixer"

mkdir -p "$dir"
cd "$dir"
need=""
for p in $PACKAGES; do
  ls "$p"_*.dsc >/dev/null 2>&1 || need="$need $p"
done
[ -z "$need" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
list=/etc/apt/sources.list.d/lumeno-deb-src.sources
if ! apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then
  # The same archives and suites as the binary entries (deb822 or one-line).
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$list" ] || continue
    awk '
      function flush() { if (deb && uris != "" && suites != "") {
          print "Types: deb-src"; print "URIs: " uris; print "Suites: " suites;
          print "Components: " comps; if (key != "") print "Signed-By: " key; print "" }
        deb = 0; uris = suites = comps = key = "" }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { deb = ($0 ~ /[ \t]deb([ \t]|$)/) }
      /^URIs:/ { uris = $2 } /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
      /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
      /^Signed-By:/ { key = $2 }
      END { flush() }' "$f" | grep -v 'URIs: .*\(nodesource\|google\)' >>"$tmp" || true
  done
  # One-line entries: the same lines as deb-src.
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb[[:space:]]' /etc/apt/sources.list | sed -E 's/^deb([[:space:]])/deb-src\1/' >"$tmp.list" || true
  fi
  if [ -s "$tmp" ]; then
    echo "web: adding $list"
    $SUDO cp "$tmp" "$list"
  elif [ -s "$tmp.list" ]; then
    echo "web: adding ${list%.sources}.list"
    $SUDO cp "$tmp.list" "${list%.sources}.list"
  else
    echo "web: no Debian archive found in the apt sources to add deb-src for" >&2
    rm -f "$tmp" "$tmp.list"; exit 1
  fi
  rm -f "$tmp" "$tmp.list"
  $SUDO apt-get update -qq
fi
echo "web: fetching the sources of$need"
# (As root, apt would warn that its own user cannot write here.)
apt-get source -qq -o APT::Sandbox::User=root $need >/dev/null
