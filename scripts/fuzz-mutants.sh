#!/usr/bin/env bash
# Shows that each fuzz target catches the guard it stands for (MAINTAINING.md, "Running the
# fuzz targets"). Each fuzz/mutants/<target>.patch is a diff that takes that guard out of the
# code. In a scratch copy of this tree as it stands (uncommitted changes included) the target
# is built and run as CI runs it (scripts/fuzz.sh -seed 1, its count from fuzz/runs.txt): as
# it is, it must pass; with the patch applied, it must fail. A mutant that passes survives:
# the target no longer catches its guard within CI's runs, and this script fails.
# It builds the fuzz targets' cores once more in the copy and runs each target twice.
# Usage: scripts/fuzz-mutants.sh [-j JOBS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
if [ "${1:-}" = "-j" ]; then
  jobs="$2"
  shift 2
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for patch in fuzz/mutants/*.patch; do targets+=("$(basename "$patch" .patch)"); done
fi
for target in "${targets[@]}"; do
  [ -f "fuzz/mutants/$target.patch" ] || { echo "mutants: no fuzz/mutants/$target.patch" >&2; exit 2; }
done

scratch=$(mktemp -d)
logs=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The tracked and new files as they are in the working tree; the builds stay behind.
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
  [ -e "$file" ] && printf '%s\0' "$file"
done | tar -c --null -T - | tar -x -C "$scratch"
# What the runs keep of a failure stays in the copy.
mkdir "$scratch/tmp"

# Runs the target in the copy as CI does; its output goes to the log named.
runAsCi() { (cd "$scratch" && TMPDIR="$scratch/tmp" scripts/fuzz.sh -j "$jobs" -seed 1 "$1") >"$2" 2>&1; }

# What stopped a failed run: the broken promise or the fuzzer's own word, and when.
whatFailed() {
  local found when
  found=$(grep -m1 -E '^broken promise:|ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|runtime error:' "$1" |
    sed -E 's/^==[0-9]+== *//; s|^[^ ]*/([a-z_]+/[a-z_0-9]+\.[a-z]+:)|\1|') || true
  when=$(grep -m1 -o -E 'failed (after some [0-9]+ runs|on a seed)' "$1" | sed 's/^failed //') || true
  echo "${found:-no report} (${when:-when unknown})"
}

survived=()
for target in "${targets[@]}"; do
  patch="$PWD/fuzz/mutants/$target.patch"
  if ! runAsCi "$target" "$logs/$target.log"; then
    echo "mutants: $target fails without its mutant; see $logs/$target.log"
    survived+=("$target")
    continue
  fi
  if ! (cd "$scratch" && git apply "$patch"); then
    echo "mutants: $target: its mutant does not apply to this tree"
    survived+=("$target")
    continue
  fi
  if ! (cd "$scratch" && cmake --build build-fuzz -j "$jobs" --target "$target") >"$logs/$target.mutant.log" 2>&1; then
    echo "mutants: $target: its mutant does not build; see $logs/$target.mutant.log"
    survived+=("$target")
  elif runAsCi "$target" "$logs/$target.mutant.log"; then
    echo "mutants: $target: its mutant SURVIVES $(grep -o '[0-9]* runs in [0-9]* s' "$logs/$target.mutant.log")"
    survived+=("$target")
  else
    echo "mutants: $target: its mutant is caught: $(whatFailed "$logs/$target.mutant.log")"
  fi
  (cd "$scratch" && git apply -R "$patch")
done
if [ ${#survived[@]} -gt 0 ]; then
  echo "mutants: ${survived[*]} not shown to catch their guards; logs in $logs"
  exit 1
fi
rm -rf "$logs"
