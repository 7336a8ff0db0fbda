#!/bin/sh
# Installs the app into a scratch root, the way a user gets it, and checks
# what a desktop needs: the stripped binary, the asset tree it finds by
# itself, the launcher entry, the icons, the AppStream metadata (both
# validated), the licences; then starts the installed binary headless.
#   package_test.sh install BUILD_DIR   cmake --install with DESTDIR
#   package_test.sh deb BUILD_DIR       cpack's .deb, unpacked with dpkg -x
set -eu
mode=$1
build=$2
id=org.example.lumeno
tmp=$(mktemp -d "${TMPDIR:-/tmp}/lumeno-package-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

case $mode in
  install)
    DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr > "$tmp/install.txt"
    ;;
  deb)
    cpack -G DEB -B "$tmp/pkg" --config "$build/CPackConfig.cmake" > "$tmp/cpack.txt" || {
      cat "$tmp/cpack.txt" >&2
      fail "cpack failed"
    }
    deb=$(ls "$tmp"/pkg/lumeno_*.deb)
    [ "$(dpkg-deb -f "$deb" Package)" = lumeno ] || fail "package name"
    depends=$(dpkg-deb -f "$deb" Depends)
    # What the binary links, as dpkg-shlibdeps found it.
    for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libbox2d2 libstdc++6 libc6; do
      echo "$depends" | tr ',' '\n' | grep -q "^ *$lib " || fail "Depends lacks $lib: $depends"
    done
    dpkg -x "$deb" "$tmp/root"
    ;;
  *) fail "unknown mode $mode" ;;
esac

usr=$tmp/root/usr
[ -x "$usr/bin/lumeno" ] || fail "no $usr/bin/lumeno"
file -b "$usr/bin/lumeno" | grep -q ', stripped' || fail "the binary is not stripped: $(file -b "$usr/bin/lumeno")"
[ -f "$usr/share/lumeno/fonts/fonts.json" ] || fail "no asset tree in share/lumeno"

desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop" > "$tmp/dfv.txt" || {
  cat "$tmp/dfv.txt" >&2
  fail "desktop-file-validate"
}
# Hints (two main categories, on purpose) are fine; warnings and errors not.
if grep -E ': (error|warning):' "$tmp/dfv.txt" >&2; then fail "desktop-file-validate complains"; fi
appstreamcli validate --no-net "$metainfo" > "$tmp/asv.txt" 2>&1 || {
  cat "$tmp/asv.txt" >&2
  fail "appstreamcli validate"
}
grep -qx "Exec=lumeno" "$desktop" || fail "Exec is not the installed binary's name"
grep -qx "Icon=$id" "$desktop" || fail "Icon is not $id"
grep -qx "Categories=Education;Game;KidsGame;" "$desktop" || fail "Categories"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo launchable"
grep -q '<content_rating type="oars-1.1"/>' "$metainfo" || fail "metainfo content rating"

for size in 48 64 128 256 512; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no icon $icon"
  file -b "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon: $(file -b "$icon")"
done

doc=$usr/share/doc/lumeno
[ -f "$doc/CREDITS.md" ] || fail "no CREDITS.md"
fonts=$(ls "$usr/share/lumeno/fonts" | grep -c '^LICENSE-')
[ "$fonts" -gt 0 ] || fail "no font licences in the tree"
[ "$(ls "$doc/licenses" | grep -c '^LICENSE-')" = "$fonts" ] || fail "font licences missing from $doc/licenses"

# The installed binary, headless, with nothing to point it at its tree.
printf 'wait 4500\nscreenshot %s\nquit\n' "$tmp/shot.png" > "$tmp/script.txt"
env -u LUMENO_ASSETS "$usr/bin/lumeno" --headless --screen 800x600 --seed 1 --documents "$tmp/docs" \
  --script "$tmp/script.txt" --log "$tmp/log.jsonl" 2> "$tmp/stderr.txt" || {
  cat "$tmp/stderr.txt" >&2
  fail "the installed binary failed"
}
[ ! -s "$tmp/stderr.txt" ] || {
  cat "$tmp/stderr.txt" >&2
  fail "the installed binary wrote to standard error"
}
/usr/bin/python3 - "$tmp/log.jsonl" "$usr/share/lumeno" <<'PY' || fail "the installed run"
import json, os, sys
events = [json.loads(line) for line in open(sys.argv[1]) if line.strip()]
start = [e for e in events if e["ev"] == "start"]
assert start and os.path.realpath(start[0]["assets"]) == os.path.realpath(sys.argv[2]), start
scenes = [e["name"] for e in events if e["ev"] == "scene"]
assert scenes == ["lumeno", "intro"], scenes
# (A fresh documents folder has no progress tables yet.)
missing = [e["file"] for e in events if e["ev"] == "load" and not e["found"] and not e["file"].startswith("Tabla")]
assert not missing, missing
PY
file -b "$tmp/shot.png" | grep -q "PNG image data, 800 x 600," || fail "no screenshot from the installed run"
echo "ok: $mode"
