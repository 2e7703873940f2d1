#!/usr/bin/env bash
# Sets up, builds and starts the game: a window when a display is there, otherwise the
# headless front end renders a few PNG frames (of "select" unless --scene says otherwise).
# Arguments go to the program and replace the defaults of the same options:
#   scripts/run.sh --scene snowman --seconds 5
# JOBS sets the number of build jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
BUILD=${BUILD_DIR:-build/release}
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DAW_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target autumnwinter

# Whether the user gave the option $1 (as "--opt value" or "--opt=value"); its value in $value.
value=""
given() {
  local want=$1 next=0 a
  for a in "${ARGS[@]}"; do
    if [ "$next" = 1 ]; then value=$a; return 0; fi
    if [ "$a" = "$want" ]; then next=1; elif [ "${a#"$want"=}" != "$a" ]; then value=${a#"$want"=}; return 0; fi
  done
  [ "$next" = 1 ]
}
ARGS=("$@")

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  defaults=()
  given --window || given --fullscreen || defaults+=(--window)
  exec "$BUILD/autumnwinter" "${defaults[@]}" "$@"
else
  defaults=()
  scene=select
  if given --scene; then scene=$value; else defaults+=(--scene select); fi
  given --seconds || defaults+=(--seconds 2)
  out=${FRAMES_DIR:-$PWD/build/frames}
  if given --frames; then out=$value; else defaults+=(--frames "$out"); fi
  given --every || defaults+=(--every 30)
  "$BUILD/autumnwinter" "${defaults[@]}" "$@"
  echo "no display: wrote PNG frames of \"$scene\" to $out"
fi
