#!/bin/sh
# Installs the app into a scratch root, the way a user gets it, and checks
# what a desktop and the distribution need: the stripped binary in games/, the
# asset tree it finds by itself with its fonts linked to Debian's, the manual
# page (the --help text), the copyright file and the changelog, the launcher
# entry, the icons, the AppStream metadata; the distribution's own checkers
# (desktop-file-validate, appstreamcli --pedantic, and lintian on the .deb)
# must have nothing to say. Then starts the installed binary headless and
# takes it into two games that draw text with the linked fonts.
#   package_test.sh install BUILD_DIR   cmake --install with DESTDIR
#   package_test.sh deb BUILD_DIR       cpack's .deb, unpacked with dpkg -x
set -eu
mode=$1
build=$2
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
id=org.example.lumeno
version=$(sed -n 's/^project(lumeno VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
tmp=$(mktemp -d "${TMPDIR:-/tmp}/lumeno-package-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# Runs a checker; anything it prints (hints included) is a complaint.
quiet_checker() {
  name=$1
  shift
  "$@" > "$tmp/checker.txt" 2>&1 || {
    cat "$tmp/checker.txt" >&2
    fail "$name failed"
  }
  if [ -s "$tmp/checker.txt" ]; then
    cat "$tmp/checker.txt" >&2
    fail "$name complains"
  fi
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
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version), not $version"
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section $(dpkg-deb -f "$deb" Section), not games"
    depends=$(dpkg-deb -f "$deb" Depends)
    # What the binary links, as dpkg-shlibdeps found it, and the fonts the tree links to.
    for dep in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libbox2d2 libstdc++6 libc6 \
               fonts-cabinsketch fonts-cherrybomb fonts-dseg fonts-sil-andika; do
      echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qxF "$dep" || fail "Depends lacks $dep: $depends"
    done
    if command -v lintian >/dev/null 2>&1; then
      # Errors and warnings fail; the package's overrides (if any) stand.
      lintian --fail-on error,warning --no-tag-display-limit "$deb" > "$tmp/lintian.txt" 2> "$tmp/lintian-err.txt" || {
        cat "$tmp/lintian.txt" "$tmp/lintian-err.txt" >&2
        fail "lintian"
      }
      if grep -E '^[EW]: ' "$tmp/lintian.txt" >&2; then fail "lintian complains"; fi
    else
      echo "note: lintian is not installed (scripts/install-deps.sh installs it): not run"
    fi
    dpkg -x "$deb" "$tmp/root"
    ;;
  *) fail "unknown mode $mode" ;;
esac

usr=$tmp/root/usr
app=$usr/games/lumeno
[ -x "$app" ] || fail "no $app"
[ ! -e "$usr/bin" ] || fail "$usr/bin exists: $(ls "$usr/bin")"
file -b "$app" | grep -q ', stripped' || fail "the binary is not stripped: $(file -b "$app")"
[ -f "$usr/share/lumeno/fonts/fonts.json" ] || fail "no asset tree in share/lumeno"

# Fonts: each one of the build's tree is installed either as the same file or
# as a relative link to a file of the system's that is the same; none is a
# copy of one in /usr/share/fonts (Debian's font packages have those).
links=0
for built in "$build"/data/fonts/*; do
  name=$(basename "$built")
  case $name in LICENSE-*|*.json) continue ;; esac
  installed=$usr/share/lumeno/fonts/$name
  if [ -L "$installed" ]; then
    target=$(readlink "$installed")
    case $target in /*) fail "$name links to $target: not a relative link" ;; esac
    # Where the link points once the package is installed.
    system=$(cd "$usr/share/lumeno/fonts" && realpath -m "$target" | sed "s|^$tmp/root||")
    case $system in /usr/share/fonts/*) ;; *) fail "$name links outside /usr/share/fonts: $system" ;; esac
    cmp -s "$built" "$system" || fail "$name links to $system, which is not the font the build used"
    links=$((links + 1))
  else
    [ -f "$installed" ] || fail "font $name not installed"
    cmp -s "$built" "$installed" || fail "font $name differs from the build's"
    if find /usr/share/fonts -type f -size "$(stat -c %s "$installed")c" -exec cmp -s "$installed" {} \; -print | grep -q .; then
      fail "font $name is a copy of one in /usr/share/fonts: link to it"
    fi
  fi
done
[ "$links" -gt 0 ] || fail "no font links to the system's fonts"

# The manual page: lumeno(6), compressed, rendered without a warning, naming
# every option of --help.
page=$usr/share/man/man6/lumeno.6.gz
[ -f "$page" ] || fail "no manual page $page"
gzip -t "$page" || fail "$page is not gzip"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" > "$tmp/man.txt" 2> "$tmp/man-err.txt" || {
  cat "$tmp/man-err.txt" >&2
  fail "man cannot render $page"
}
if [ -s "$tmp/man-err.txt" ]; then
  cat "$tmp/man-err.txt" >&2
  fail "man warns about $page"
fi
grep -q '^NAME' "$tmp/man.txt" && grep -q '^OPTIONS' "$tmp/man.txt" || fail "the manual page lacks NAME or OPTIONS"
"$app" --help | sed -n 's/^  \(-[^ ,]*\).*/\1/p' > "$tmp/options.txt"
[ -s "$tmp/options.txt" ] || fail "--help names no option"
while read -r opt; do
  grep -Eq "^ {7}$opt([ ,]|\$)" "$tmp/man.txt" || fail "the manual page lacks $opt"
done < "$tmp/options.txt"

doc=$usr/share/doc/lumeno
[ -f "$doc/CREDITS.md" ] || fail "no CREDITS.md"
head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "$doc/copyright is not in the machine-readable format"
for licence in CC-BY-4.0 OFL-1.1; do
  grep -qx "License: $licence" "$doc/copyright" || fail "the copyright file lacks $licence"
done
zcat "$doc/changelog.gz" | head -1 | grep -q "^lumeno ($version) " || fail "the changelog's newest entry is not $version"
fonts=$(ls "$usr/share/lumeno/fonts" | grep -c '^LICENSE-')
[ "$fonts" -gt 0 ] || fail "no font licences in the tree"
[ "$(ls "$doc/licenses" | grep -c '^LICENSE-')" = "$fonts" ] || fail "font licences missing from $doc/licenses"

desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml
quiet_checker desktop-file-validate desktop-file-validate "$desktop"
appstreamcli validate --pedantic --no-net "$metainfo" > "$tmp/asv.txt" 2>&1 || {
  cat "$tmp/asv.txt" >&2
  fail "appstreamcli validate"
}
# Success is one line; each issue (pedantic ones too) is a line of its own.
if grep -Eq '^[EWIP]: ' "$tmp/asv.txt"; then
  cat "$tmp/asv.txt" >&2
  fail "appstreamcli validate --pedantic complains"
fi
grep -qx "Exec=lumeno" "$desktop" || fail "Exec is not the installed binary's name"
grep -qx "Icon=$id" "$desktop" || fail "Icon is not $id"
grep -qx "Categories=Game;KidsGame;" "$desktop" || fail "Categories"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo launchable"
grep -q '<content_rating type="oars-1.1"/>' "$metainfo" || fail "metainfo content rating"
grep -q "<release version=\"$version\" date=\"[0-9-]*\">" "$metainfo" || fail "metainfo has no release $version"
if grep -q 'example\.org/screenshots' "$metainfo"; then fail "metainfo names placeholder screenshots"; fi

for size in 48 64 128 256 512; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no icon $icon"
  file -b "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon: $(file -b "$icon")"
done

# In the scratch root the font links point into $tmp/root/usr/share/fonts:
# put the system's fonts there, as the font packages would.
for link in "$usr"/share/lumeno/fonts/*; do
  [ -L "$link" ] || continue
  target=$(cd "$usr/share/lumeno/fonts" && realpath -m "$(readlink "$link")")
  mkdir -p "$(dirname "$target")"
  ln -s "$(echo "$target" | sed "s|^$tmp/root||")" "$target"
done

# The installed binary, headless, with nothing to point it at its tree: the
# screenshot script goes to the memory levels and 2048 (text in Cherry Bomb
# and Andika); a font it cannot open is reported on standard error.
mkdir "$tmp/shots"
(cd "$tmp/shots" && env -u LUMENO_ASSETS "$app" --headless --screen 800x600 --seed 1 --documents "$tmp/docs" \
  --script "$source_dir/packaging/screenshots.txt" --log "$tmp/log.jsonl") 2> "$tmp/stderr.txt" || {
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
assert scenes[:2] == ["lumeno", "intro"] and "nivelesmem" in scenes and "2048" in scenes, scenes
# (A fresh documents folder has no progress tables yet.)
missing = [e["file"] for e in events if e["ev"] == "load" and not e["found"] and not e["file"].startswith("Tabla")]
assert not missing, missing
PY
for shot in menu memory 2048; do
  file -b "$tmp/shots/$shot.png" | grep -q "PNG image data, 800 x 600," || fail "no screenshot $shot.png from the installed run"
done
echo "ok: $mode"
