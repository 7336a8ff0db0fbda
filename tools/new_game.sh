#!/bin/sh
# Makes a new game from games/_template: its folder, its rules test and its
# line in games/registry.cpp. Usage: tools/new_game.sh <id> [Title]
#   <id>: the folder name, lower-case letters and digits, starting with a letter.
set -e
cd "$(dirname "$0")/.."
id="$1"
title="${2:-$1}"
case "$id" in
  ""|*[!a-z0-9]*|[0-9]*) echo "usage: tools/new_game.sh <id> [Title]  (id: a-z, 0-9, starting with a letter)" >&2; exit 2 ;;
esac
case "$title" in
  *[!A-Za-z0-9\ ]*) echo "new_game: the title takes letters, digits and spaces only" >&2; exit 2 ;;
esac
if [ -e "games/$id" ]; then echo "new_game: games/$id exists" >&2; exit 1; fi
number=$(( $(grep -c '^  X(' games/registry.cpp) + 1 ))

cp -r games/_template "games/$id"
mkdir -p "tests/games/$id"
cp tests/games/starter/*.cpp "tests/games/$id/"
for f in $(find "games/$id" "tests/games/$id" -type f); do
  sed -i -e "s|games/_template/|games/$id/|g" -e "s|starter|$id|g" -e "s|Starter|$title|g" "$f"
done
sed -i -e "s|\"number\": 99|\"number\": $number|" "games/$id/game.json"
# The registry: one line after the last game.
last=$(grep -n '^  X(' games/registry.cpp | tail -1 | cut -d: -f1)
sed -i -e "${last}s|\$| \\\\|" -e "${last}a\\  X($id)" games/registry.cpp
sed -i -e "s|^\(  X([a-z0-9]*)\) *\\\\ \\\\\$|\1 \\\\|" games/registry.cpp
echo "new_game: made games/$id (game $number) and tests/games/$id. Its menu card shows a star until"
echo "          it has an illustration of its own (ART in assets/recipes/shell.py)."
