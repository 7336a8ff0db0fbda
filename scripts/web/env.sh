# Sourced by the web scripts: Debian's emscripten, whichever node is first on
# the PATH (Debian's emcc finds its JavaScript modules through NODE_PATH).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if ! command -v emcc >/dev/null 2>&1; then
  echo "web: emcc not found (scripts/install-web-deps.sh installs Debian's emscripten)" >&2
  exit 1
fi
