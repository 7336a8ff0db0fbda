#!/usr/bin/python3
"""Fails (exit 1) when an #include runs against the layers:

    engine/  <-  common/  <-  games/<id>/  <-  shell/

- engine/ includes only engine/; SDL and Box2D appear only in engine .cpp files
  (no header, not even the engine's own detail/ headers, which only engine
  .cpp files and other detail/ headers include);
- common/ includes engine/ and common/;
- games/<id>/ includes engine/, common/ and its own folder, never another game;
  its rules files (rules*, round_data*) include only the standard library,
  nlohmann-json, common/rng.h and the game's own rules files;
- games/registry.* includes engine/, common/ and games/registry.*.
Run by the build (target check-layers, part of ALL) and by hand:
    tools/check_layers.py [SOURCE_DIR]
The build also gives each layer an include root of its own (cmake/include_roots.cmake),
so most of these fail the compile as well; `--rules-headers` lists the shared headers
a rules library's root holds.
"""
import os
import re
import sys

# Blanks before the "#" are spaces and tabs only: "\s" would reach back over
# empty lines, and the include would be reported on the first of them.
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)
THIRD_PARTY = re.compile(r"^(SDL|SDL2/|box2d/)")


def layer_of(rel):
    parts = rel.split("/")
    if parts[0] in ("engine", "common", "shell"):
        return parts[0], None
    if parts[0] == "games":
        if len(parts) == 2:
            return "registry", None
        return "game", parts[1]
    return None, None


def is_rules_file(name):
    return re.match(r"^(rules|round_data)", os.path.basename(name)) is not None


def plain_common(root, inc):
    """A common/ header that includes nothing of the engine (the shuffle, rounding)."""
    full = os.path.join(root, inc)
    if not inc.startswith("common/") or not os.path.isfile(full):
        return False
    with open(full, encoding="utf-8") as f:
        return all(q == "<" and not THIRD_PARTY.match(i) or (q == '"' and plain_common(root, i))
                   for q, i in INCLUDE.findall(f.read()))


def problems_of(root, rel, text):
    layer, game = layer_of(rel)
    # A game's own folder, where its generated games/<id>/game_facts.h is found too
    # (the folder is named as the id).
    own_dirs = (f"games/{game}/",) if layer == "game" else ()
    out = []
    for m in INCLUDE.finditer(text):
        quote, inc = m.group(1), m.group(2)
        line = text.count("\n", 0, m.start()) + 1
        where = f"{rel}:{line}: #include {quote}{inc}{'>' if quote == '<' else chr(34)}"
        if THIRD_PARTY.match(inc):
            if not (rel.startswith("engine/") and rel.endswith(".cpp")):
                out.append(f"{where}: SDL and Box2D belong in engine .cpp files only")
            continue
        if quote == "<":
            continue
        top = inc.split("/")[0]
        if layer == "engine" and top != "engine":
            out.append(f"{where}: the engine includes only the engine")
        elif layer == "engine" and "/detail/" in inc and rel.endswith(".h") and "/detail/" not in rel:
            out.append(f"{where}: a public engine header never includes the engine's internals (detail/)")
        elif layer == "common" and top not in ("engine", "common"):
            out.append(f"{where}: common includes only the engine and common")
        elif layer == "registry" and not (top in ("engine", "common") or inc.startswith("games/registry")):
            out.append(f"{where}: the registry names games by their kGame only")
        elif layer == "game":
            if is_rules_file(rel):
                own = inc.startswith(f"games/{game}/") and is_rules_file(inc)
                if not (own or inc == "common/rng.h" or plain_common(root, inc)):
                    out.append(f"{where}: rules files include only the standard library, nlohmann-json, "
                               f"plain common headers (common/rng.h) and the game's own rules")
            elif top == "games" and not inc.startswith(own_dirs):
                out.append(f"{where}: a game never includes another game or the registry")
            elif top not in ("engine", "common", "games"):
                out.append(f"{where}: a game includes only the engine, common and its own folder")
        if "/detail/" in inc and not rel.startswith("engine/"):
            out.append(f"{where}: engine/**/detail/ is the engine's own")
    return out


def shared_rules_headers(root):
    """The headers of common/ and engine/ a rules file may reach: common/rng.h with
    the engine's generator it names, and the plain common headers."""
    out = ["common/rng.h", "engine/core/rng.h"]
    for dirpath, _, files in os.walk(os.path.join(root, "common")):
        for f in sorted(files):
            rel = os.path.relpath(os.path.join(dirpath, f), root).replace(os.sep, "/")
            if f.endswith(".h") and rel not in out and plain_common(root, rel):
                out.append(rel)
    return out


def main(argv):
    if len(argv) > 1 and argv[1] == "--rules-headers":
        # For the build: the include root of the games' rules libraries.
        root = os.path.abspath(argv[2] if len(argv) > 2 else os.path.join(os.path.dirname(__file__), ".."))
        print(";".join(shared_rules_headers(root)))
        return 0
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    problems = []
    for top in ("engine", "common", "games", "shell"):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for f in sorted(files):
                if f.endswith((".h", ".cpp")):
                    full = os.path.join(dirpath, f)
                    rel = os.path.relpath(full, root).replace(os.sep, "/")
                    with open(full, encoding="utf-8") as fh:
                        problems += problems_of(root, rel, fh.read())
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"check-layers: {len(problems)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
