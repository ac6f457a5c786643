#!/usr/bin/env bash
# Builds the core libraries and their tests with AddressSanitizer and UndefinedBehaviorSanitizer
# into ./build-asan and runs those tests: a stray read, a use after free, a signed overflow or a
# bad shift fails the test that reaches it. Windows stay out: their tests run in ./build.
# Usage: scripts/sanitize.sh [-j JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
[ "${1:-}" = "-j" ] && jobs="$2"

# The test executables that link only core libraries.
tests=(test_store test_indicators_core test_chart_core test_chart_panes test_patterns_core test_signals
       test_waves_core test_calculators_core test_update_import)

flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVIA_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
targets=()
for t in "${tests[@]}"; do targets+=(--target "$t"); done
cmake --build build-asan -j "$jobs" "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export ASAN_OPTIONS="detect_leaks=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Each test carries its executable's name as a label.
labels="^($(IFS='|'; echo "${tests[*]}"))\$"
ctest --test-dir build-asan -L "$labels" --output-on-failure -j "$jobs"
