#!/usr/bin/env bash
# Run before a merge lands on main: checks that every commit subject since BASE is under 60
# characters, then builds what CI builds and a merge can break unseen (every target of
# ./build and, with clang, the fuzz targets into ./build-fuzz, as scripts/fuzz.sh builds them,
# without running them) and runs every test (./test.sh). JOBS limits the build's and the
# tests' jobs (all cores by default).
# Usage: scripts/check-merge.sh [-j JOBS] BASE
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
if [ "${1:-}" = -j ]; then
  jobs="$2"
  shift 2
fi
base="${1:?usage: scripts/check-merge.sh [-j JOBS] BASE}"

subjects="$(git log --format=%s "$base..HEAD")"
long=0
while IFS= read -r subject; do
  if [ "${#subject}" -ge 60 ]; then
    echo "check-merge: a subject of ${#subject} characters: $subject"
    long=1
  fi
done <<<"$subjects"
[ "$long" -eq 0 ] || exit 1

export CMAKE_BUILD_PARALLEL_LEVEL="$jobs" CTEST_PARALLEL_LEVEL="$jobs"
scripts/deps.sh # clang for the fuzz targets
scripts/fuzz.sh --build-only -j "$jobs"
./test.sh
echo "check-merge: every commit since $base has a short subject; everything builds and every test passes"
