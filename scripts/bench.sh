#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them all. JOBS sets the number of build jobs
# (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
BUILD=${BUILD_DIR:-build/bench}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DAW_TESTS=OFF -DAW_BENCH=ON >/dev/null
cmake --build "$BUILD" -j"${JOBS:-$(nproc)}"
for b in "$BUILD"/bench_*; do [ -x "$b" ] && "$b" "$@"; done
