#!/usr/bin/env bash
# Run before a merge lands on main, on the branch as it would land (HEAD), BASE being main.
# Checks that every commit since BASE has a subject under 60 characters and a body that says
# why; then, in a scratch worktree of its own (the working tree and its builds are left alone),
# checks each commit the merge brings onto main's first-parent line (git rev-list
# --first-parent BASE..HEAD), oldest first, as .ci/run checks it, with that commit's own scripts:
#   format        scripts/check-format.sh
#   build         every target of ./build (scripts/build.sh), which must print no warning
#   tests         every CTest test (./test.sh)
#   dependencies  scripts/check-deps.sh build
#   clang-tidy    scripts/tidy.sh build; after the first commit with --since the commit before,
#                 so that it reads only the core sources that read a file which changed
#   fuzz build    the fuzz targets with clang (scripts/fuzz.sh --build-only), which must print
#                 no warning, and scripts/check-deps.sh build-fuzz
# and on HEAD alone, the merge's result, the long runs: scripts/sanitize.sh and the fuzz
# targets' runs (scripts/fuzz.sh -seed 1).
# The commits a merge brings from its branch are not built: bisect with
# git bisect start --first-parent to meet only commits that passed.
# CI's warning options (QUORVIA_WARNING_OPTIONS) fail only a switch that leaves out a value
# and a dropped result the user is owed; here any "warning:" in a build's output fails the
# commit. The commits share one build
# folder of each kind, so each after the first builds what it changed; a compiler cache
# (ccache, when installed) serves what another tree compiled. Stops at the first commit that
# fails, naming it and the check, and keeps that check's log.
# JOBS limits the builds', clang-tidy's and the tests' jobs (all cores by default).
# Usage: scripts/check-merge.sh [-j JOBS] BASE
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
if [ "${1:-}" = -j ]; then
  jobs="$2"
  shift 2
fi
base="${1:?usage: scripts/check-merge.sh [-j JOBS] BASE}"

mapfile -t commits < <(git rev-list --first-parent --reverse "$base..HEAD")
if [ ${#commits[@]} -eq 0 ]; then
  echo "check-merge: HEAD brings no commit onto $base"
  exit 0
fi
head=$(git rev-parse HEAD)

messagesFail=0
for commit in $(git rev-list "$base..HEAD"); do
  subject="$(git log -1 --format=%s "$commit")"
  if [ "${#subject}" -ge 60 ]; then
    echo "check-merge: $(git rev-parse --short "$commit") has a subject of ${#subject} characters: $subject"
    messagesFail=1
  fi
  if [ -z "$(git log -1 --format=%b "$commit" | tr -d '[:space:]')" ]; then
    echo "check-merge: $(git rev-parse --short "$commit") \"$subject\" has no body that says why"
    messagesFail=1
  fi
done
[ "$messagesFail" -eq 0 ] || exit 1

scratch=$(mktemp -d)
logs=$(mktemp -d)
cleanUp() {
  git worktree remove --force "$scratch/tree" >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanUp EXIT
git worktree add --detach -q "$scratch/tree" "${commits[0]}"

export CMAKE_BUILD_PARALLEL_LEVEL="$jobs" CTEST_PARALLEL_LEVEL="$jobs"
if command -v ccache >/dev/null; then
  # Paths relative to the scratch tree, so that it finds what another tree compiled.
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="$scratch/tree" CCACHE_NOHASHDIR=true
fi

# Fails when the log of a build holds a warning, printing the warnings.
noWarnings() {
  if grep -q 'warning:' "$1"; then
    grep 'warning:' "$1" | head -n 20
    return 1
  fi
}

# Runs one check of the commit in the scratch tree into its log; on a failure prints the end
# of the log and stops, keeping the logs.
check() {
  local name="$1" log="$logs/$2.log" start=$SECONDS
  shift 2
  if ! (cd "$scratch/tree" && "$@") >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "check-merge: $commitName fails $name after $((SECONDS - start)) s; its log is $log"
    trap - EXIT
    cleanUp
    exit 1
  fi
  echo "check-merge:   $name $((SECONDS - start)) s"
}
build() { scripts/build.sh 2>&1 | tee "$logs/build.out" && noWarnings "$logs/build.out"; }
fuzzBuild() { scripts/fuzz.sh --build-only -j "$jobs" 2>&1 | tee "$logs/fuzz-build.out" && noWarnings "$logs/fuzz-build.out"; }

scripts/deps.sh # clang for the fuzz targets, clang-tidy, clang-format
begun=$SECONDS
since=()
for commit in "${commits[@]}"; do
  commitName="$(git log -1 --format='%h "%s"' "$commit")"
  echo "check-merge: $commitName"
  started=$SECONDS
  git -C "$scratch/tree" checkout --detach -q "$commit"
  check format format scripts/check-format.sh
  check build build build
  check tests tests ./test.sh
  check dependencies deps scripts/check-deps.sh build
  # A commit whose tidy.sh reads every source knows no --since.
  grep -q -- '--since' "$scratch/tree/scripts/tidy.sh" || since=()
  check clang-tidy tidy scripts/tidy.sh -j "$jobs" "${since[@]}" build
  since=(--since "$commit")
  check "fuzz build" fuzz-build fuzzBuild
  check "fuzz build's dependencies" fuzz-deps scripts/check-deps.sh build-fuzz
  if [ "$commit" = "$head" ]; then
    check sanitizers sanitizers scripts/sanitize.sh -j "$jobs"
    check "fuzz runs" fuzz scripts/fuzz.sh -j "$jobs" -seed 1
  fi
  echo "check-merge: $commitName passes, $((SECONDS - started)) s"
done
rm -rf "$logs"
echo "check-merge: every commit since $base has a short subject and a body; the ${#commits[@]}" \
  "first-parent commits each pass the format, build, warnings, tests, dependencies, clang-tidy" \
  "and fuzz build checks, and HEAD the sanitizers and the fuzz runs: $((SECONDS - begun)) s"
