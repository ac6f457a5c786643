#!/usr/bin/env bash
# Configures and builds into ./build: the targets named (e.g. quorvia), or everything
# (program, tests and benchmarks) when none is named. The compile commands it exports are
# what scripts/tidy.sh reads. CMAKE_BUILD_PARALLEL_LEVEL sets the jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
