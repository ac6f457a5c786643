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

# -O1 and line tables only: a file compiles in some 40 % less time than with -O2 -g, and the
# reports still name the file and line of every frame.
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
start=$SECONDS
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVIA_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
targets=()
for t in "${tests[@]}"; do targets+=(--target "$t"); done
cmake --build build-asan -j "$jobs" "${targets[@]}"
built=$SECONDS

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export ASAN_OPTIONS="detect_leaks=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Each executable runs whole, in its own folder as under ctest: one process per test would
# spend most of the time starting the sanitizers' runtime and Qt, some 0.4 s each.
logs=build-asan/sanitize-logs
rm -rf "$logs"
mkdir -p "$logs"
executables=()
for t in "${tests[@]}"; do
  e=$(find build-asan/tests -type f -name "$t")
  [ -n "$e" ] || { echo "sanitize: $t was not built" >&2; exit 2; }
  executables+=("$e")
done
# A hung test ends after 15 minutes and fails.
failed=$(printf '%s\n' "${executables[@]}" | xargs -r -P "$jobs" -I{} sh -c \
  'cd "$(dirname "$1")" && timeout 900 "./$(basename "$1")" >"$2/$(basename "$1").log" 2>&1 || basename "$1"' \
  sh {} "$PWD/$logs")
for t in $failed; do
  echo "===== $t"
  cat "$logs/$t.log"
done
echo "sanitize: build $((built - start)) s, tests $((SECONDS - built)) s"
if [ -n "$failed" ]; then
  echo "sanitize: these tests failed under the sanitizers (logs in $logs):" $failed
  exit 1
fi
echo "sanitize: ${#tests[@]} test executables pass under AddressSanitizer and UndefinedBehaviorSanitizer"
