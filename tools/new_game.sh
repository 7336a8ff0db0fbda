#!/bin/sh
# Makes a new game from the template games/starter: its folder, with the next
# menu number, and its rules test. The build finds the game by its folder.
# Usage: tools/new_game.sh <id> [Title]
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
if [ -e "tests/games/$id" ]; then echo "new_game: tests/games/$id exists" >&2; exit 1; fi
# The menu's games, as the build and the asset tool find them.
games=$(/usr/bin/python3 assets/tool/games.py --cmake)
number=$(( $(echo "$games" | tr ';' '\n' | grep -c .) + 1 ))

mkdir -p "games/$id" "tests/games/$id"
cp -r games/starter/. "games/$id/"
cp tests/games/starter/*.cpp "tests/games/$id/"
# The template is not in the menu; the copy is, with the next number.
sed -i -e '/"menu": false,/d' -e "s|\"number\": 99|\"number\": $number|" "games/$id/game.json"
for f in $(find "games/$id" "tests/games/$id" -type f); do
  sed -i -e "s|starter|$id|g" -e "s|Starter|$title|g" "$f"
done
echo "new_game: made games/$id (game $number) and tests/games/$id. Its menu card shows a star until"
echo "          it has an illustration of its own (games/$id/art/card.py)."
