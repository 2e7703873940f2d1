#!/usr/bin/env bash
# Plays an activity's road headless (the road its playthrough test uses) at one or more window
# shapes and writes a PNG at the end of each stage and every EVERY seconds (default 2), named
# by simulated time and stage ("0012.50_sweep.png", "0016.02_sweep_end.png"), into
# FRAMES_DIR/ACTIVITY/SHAPE (default build/frames). Window pixels no picture covers show
# magenta. Prints the folders and what the drawn-frame checks found.
#   scripts/frames.sh snowman                 # 1024x768, 1366x768 and 2436x1125
#   scripts/frames.sh therma 1024x768 800x600
# Activities: snowman, warmsoup, pumpkin, leaf, rice, therma. Builds the test program
# (BUILD_DIR, default build/asan, as scripts/test.sh; JOBS build jobs, default all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
  sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
activity=$1
shift
case $activity in
  snowman | warmsoup | pumpkin | leaf | rice | therma) ;;
  *) echo "frames.sh: unknown activity \"$activity\" (snowman, warmsoup, pumpkin, leaf, rice, therma)" >&2; exit 2 ;;
esac
shapes=("$@")
[ ${#shapes[@]} -gt 0 ] || shapes=(1024x768 1366x768 2436x1125)
for s in "${shapes[@]}"; do
  [[ $s =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "frames.sh: a shape is WIDTHxHEIGHT, not \"$s\"" >&2; exit 2; }
done
scripts/deps.sh
BUILD=${BUILD_DIR:-build/asan}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DAW_SANITIZE=ON -DAW_TESTS=ON >/dev/null
cmake --build "$BUILD" -j"${JOBS:-$(nproc)}" --target awtests
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
root=${FRAMES_DIR:-build/frames}
status=0
for s in "${shapes[@]}"; do
  dir=$(realpath -m "$root/$activity/$s")
  rm -rf "$dir"
  mkdir -p "$dir"
  echo "== $activity at $s"
  AW_FRAMES_ACTIVITY=$activity AW_FRAMES_SHAPE=$s AW_FRAMES_DIR=$dir AW_FRAMES_EVERY=${EVERY:-2} \
    "$BUILD/awtests" --gtest_also_run_disabled_tests --gtest_filter='FrameTool.DISABLED_WritesFrames' --gtest_brief=1 \
    | grep -E '^(finding|road|[0-9]+ findings)' || status=1
  echo "frames: $(ls "$dir" | wc -l) PNG files in $dir"
done
exit $status
