#!/usr/bin/env bash
# Builds the test executables labelled "core" (those whose libraries are free of widgets; see
# quorvia_test in tests/CMakeLists.txt) with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer into ./build-asan, and runs every one of them: a stray read, a use
# after free, a leak, a signed overflow or a bad shift fails the test executable that reaches it.
# Only what those executables link is built. Every leak counts, one made in a slot or a timer
# included; scripts/lsan-suppressions.txt may name single Qt or fontconfig functions whose
# allocations are kept for the whole run, never a whole library.
# Usage: scripts/sanitize.sh [-j JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
[ "${1:-}" = "-j" ] && jobs="$2"

source scripts/sanitizer-env.sh
# -O1 and line tables only: a file compiles in some 40 % less time than with -O2 -g, and the
# reports still name the file and line of every frame.
start=$SECONDS
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVIA_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="$sanitizerFlags" -DCMAKE_EXE_LINKER_FLAGS="$sanitizerFlags" >/dev/null
cmake --build build-asan -j "$jobs" --target quorvia_core_tests
built=$SECONDS

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export ASAN_OPTIONS="$ASAN_OPTIONS:detect_stack_use_after_return=1"
# One CTest test per executable: its cases run in one process, so the sanitizers' runtime and
# Qt start once per executable; a failure prints the executable's whole output.
status=0
ctest --test-dir build-asan -L '^core$' -j "$jobs" --output-on-failure --no-tests=error || status=$?
echo "sanitize: build $((built - start)) s, tests $((SECONDS - built)) s"
if [ "$status" -ne 0 ]; then
  echo "sanitize: the test executables above failed under the sanitizers"
  exit 1
fi
echo "sanitize: every core test executable passes under AddressSanitizer, LeakSanitizer and" \
  "UndefinedBehaviorSanitizer"
