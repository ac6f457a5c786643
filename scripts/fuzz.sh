#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-fuzz (only the cores they link), and runs each from
# its seeds in fuzz/corpus/<target>/, JOBS targets at a time: each tries the number of inputs
# fuzz/runs.txt gives it, or, with -time, as many as it can in SECONDS each. A crash, a broken
# promise, a leak, running out of memory or an input that runs longer than ten seconds fails
# the step; the log shows the input that did it in base64 with the command that runs it again.
# What the runs find on the way stays in a temporary folder, not in the seeds.
# With -seed N and a fixed count every machine tries the same inputs in the same order, so
# that a pass or a failure belongs to the code; without -seed each run draws anew.
# With --build-only it stops once they are built (scripts/check-merge.sh).
# Usage: scripts/fuzz.sh [--build-only] [-j JOBS] [-seed N] [-time SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
buildOnly=false
if [ "${1:-}" = --build-only ]; then
  buildOnly=true
  shift
fi
jobs="$(nproc)"
seed=0
seconds=
while [ $# -gt 1 ]; do
  case "$1" in
  -j) jobs="$2" ;;
  -seed) seed="$2" ;;
  -time) seconds="$2" ;;
  *) break ;;
  esac
  shift 2
done

# The table of runs, checked against the targets the build makes.
declare -A count=()
order=()
while read -r target n _; do
  case "$target" in '' | '#'*) continue ;; esac
  count[$target]=$n
  order+=("$target")
done <fuzz/runs.txt
for target in $(sed -n 's/^quorvia_fuzz_target(\([a-z_0-9]*\).*/\1/p' fuzz/CMakeLists.txt); do
  [ -n "${count[$target]:-}" ] || { echo "fuzz: $target has no line in fuzz/runs.txt" >&2; exit 2; }
done
targets=("${order[@]}")
if [ $# -gt 0 ]; then
  targets=("$@")
  for target in "${targets[@]}"; do
    [ -n "${count[$target]:-}" ] || { echo "fuzz: no target $target in fuzz/runs.txt (a time is -time SECONDS)" >&2; exit 2; }
  done
fi

source scripts/sanitizer-env.sh
start=$SECONDS
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths relative to the tree, so that a copy of it (scripts/fuzz-mutants.sh) finds the
  # objects this tree compiled.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVIA_TESTS=OFF -DQUORVIA_BENCH=OFF -DQUORVIA_FUZZ=ON "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCMAKE_CXX_FLAGS="$sanitizerFlags -fsanitize=fuzzer-no-link" -DCMAKE_EXE_LINKER_FLAGS="$sanitizerFlags" >/dev/null
buildTargets=()
for target in "${targets[@]}"; do buildTargets+=(--target "$target"); done
cmake --build build-fuzz -j "$jobs" "${buildTargets[@]}"
if $buildOnly; then exit 0; fi
built=$SECONDS

# An input fails that runs longer than ten seconds or takes more than 2 GB.
limits=(-timeout=10 -rss_limit_mb=2048)

# Runs one target into $runs/<target>/ (new inputs, and the input that failed) and
# $runs/<target>.log; $runs/<target>.took holds its seconds.
runOne() {
  local target="$1" began=$SECONDS bound=(-runs="${count[$1]}") status=0
  [ -n "$seconds" ] && bound=(-max_total_time="$seconds")
  mkdir -p "$runs/$target"
  # New inputs go to the run's own folder; the seeds are only read.
  build-fuzz/fuzz/"$target" "${bound[@]}" -seed="$seed" "${limits[@]}" -print_final_stats=1 \
    -artifact_prefix="$runs/$target/" "$runs/$target" "fuzz/corpus/$target" >"$runs/$target.log" 2>&1 || status=$?
  echo $((SECONDS - began)) >"$runs/$target.took"
  return $status
}

# Prints a failed target's log and the input that failed it, to be run again anywhere.
showFailure() {
  local target="$1" input tried when
  tail -n 40 "$runs/$target.log"
  input=$(find "$runs/$target" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' \
    -o -name 'leak-*' \) | head -n 1)
  if [ -z "$input" ]; then
    echo "fuzz: $target failed before it kept an input; its log is in $runs"
    return
  fi
  # The fuzzer counts its inputs as it goes; a failure before the first count is on a seed.
  tried=$(grep -o '^#[0-9]*' "$runs/$target.log" | tail -n 1 | tr -d '#') || true
  when="on a seed"
  [ -n "$tried" ] && when="after some $tried runs"
  echo "fuzz: $target failed $when, on $(basename "$input"); to run it again, after scripts/fuzz.sh has built it:"
  echo "echo '$(base64 -w 0 "$input")' | base64 -d >$target.input && build-fuzz/fuzz/$target ${limits[*]} $target.input"
}

runs=$(mktemp -d)
pids=()
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  runOne "$target" &
  pids+=($!)
done
failed=()
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then
    tried=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$runs/$target.log" | grep -o '[0-9]*$')
    echo "fuzz: $target: $tried runs in $(cat "$runs/$target.took") s, nothing found"
  else
    failed+=("$target")
    showFailure "$target"
  fi
done
echo "fuzz: build $((built - start)) s, runs $((SECONDS - built)) s ($jobs at a time)"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${failed[*]} failed; their logs and inputs are in $runs"
  exit 1
fi
rm -rf "$runs"
