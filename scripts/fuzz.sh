#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-fuzz (only the cores they link), and runs each for
# a few seconds from its seeds in fuzz/corpus/<target>/. A crash, a broken promise, a leak or
# an input that runs longer than the time allowed fails the step; the input that did it is
# kept in the run's folder (printed) to be run again: build-fuzz/fuzz/<target> <file>.
# What the runs find on the way is kept in that folder too, not in the seeds.
# With -seed N every machine tries the same inputs in the same order (a faster one more of
# them), so that CI's verdict is the code's and not the draw's; without it each run draws anew.
# With --build-only it stops once they are built (scripts/check-merge.sh).
# Usage: scripts/fuzz.sh [--build-only] [-j JOBS] [-seed N] [SECONDS_EACH]
set -euo pipefail
cd "$(dirname "$0")/.."
buildOnly=false
if [ "${1:-}" = --build-only ]; then
  buildOnly=true
  shift
fi
jobs="$(nproc)"
seed=0
while [ $# -gt 1 ]; do
  case "$1" in
  -j) jobs="$2" ;;
  -seed) seed="$2" ;;
  *) break ;;
  esac
  shift 2
done
seconds="${1:-10}"

targets=(fuzz_day_file fuzz_listings fuzz_number_text fuzz_date_text fuzz_number_entry fuzz_label_places
  fuzz_mark_layout fuzz_axis_fit)

source scripts/sanitizer-env.sh
start=$SECONDS
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVIA_TESTS=OFF -DQUORVIA_BENCH=OFF -DQUORVIA_FUZZ=ON "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCMAKE_CXX_FLAGS="$sanitizerFlags -fsanitize=fuzzer-no-link" -DCMAKE_EXE_LINKER_FLAGS="$sanitizerFlags" >/dev/null
cmake --build build-fuzz -j "$jobs" --target quorvia_fuzz_targets
if $buildOnly; then exit 0; fi
built=$SECONDS

runs=$(mktemp -d)
failed=()
for target in "${targets[@]}"; do
  mkdir -p "$runs/$target"
  # New inputs go to the run's own folder; the seeds are only read.
  if build-fuzz/fuzz/"$target" -max_total_time="$seconds" -seed="$seed" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$runs/$target/" "$runs/$target" "fuzz/corpus/$target" >"$runs/$target.log" 2>&1; then
    echo "fuzz: $target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$runs/$target.log" | grep -o '[0-9]*$') runs, nothing found"
  else
    failed+=("$target")
    tail -n 40 "$runs/$target.log"
    echo "fuzz: $target failed; its input and log are in $runs"
  fi
done
echo "fuzz: build $((built - start)) s, runs $((SECONDS - built)) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${failed[*]} failed"
  exit 1
fi
rm -rf "$runs"
