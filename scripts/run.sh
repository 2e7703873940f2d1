#!/usr/bin/env bash
# Sets up, builds and starts the game: a window when a display is there, otherwise the
# headless front end renders a few PNG frames of "select".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
BUILD=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DAW_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target autumnwinter
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$BUILD/autumnwinter" --window "$@"
else
  out=${FRAMES_DIR:-$PWD/build/frames}
  "$BUILD/autumnwinter" --scene select --seconds 2 --frames "$out" --every 30 "$@"
  echo "no display: wrote PNG frames of \"select\" to $out"
fi
