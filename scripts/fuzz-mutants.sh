#!/usr/bin/env bash
# Shows that each fuzz target catches the guards it stands for (MAINTAINING.md, "Running the
# fuzz targets"). Each mutant is a diff that takes one guard out of the code: a target's
# fuzz/mutants/<target>.patch and any fuzz/mutants/<target>@<break>.patch (the target is the
# name before '@'). In a scratch copy of this tree as it stands (uncommitted changes included)
# each target named is built and run as CI runs it (scripts/fuzz.sh -seed 1, its count from
# fuzz/runs.txt): as it is, it must pass; then with each of its mutants applied in turn, it
# must fail. A mutant that passes survives: the target no longer catches its guard within
# CI's runs, and this script fails.
# It builds the fuzz targets' cores once more in the copy and runs each target once, and once
# more for each of its mutants.
# Usage: scripts/fuzz-mutants.sh [-j JOBS] [TARGET | TARGET@BREAK ...]
#   TARGET runs all of the target's mutants, TARGET@BREAK that one alone; none named, all.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
if [ "${1:-}" = "-j" ]; then
  jobs="$2"
  shift 2
fi
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for patch in fuzz/mutants/*.patch; do names+=("$(basename "$patch" .patch)"); done
fi
# The mutants named, each once, and their targets in the order first named.
declare -A chosen=()
mutants=()
targets=()
add() {
  [ -n "${chosen[$1]:-}" ] && return
  chosen[$1]=1
  mutants+=("$1")
  [[ " ${targets[*]} " == *" ${1%%@*} "* ]] || targets+=("${1%%@*}")
}
for name in "${names[@]}"; do
  if [[ "$name" == *@* ]]; then
    [ -f "fuzz/mutants/$name.patch" ] || { echo "mutants: no fuzz/mutants/$name.patch" >&2; exit 2; }
    add "$name"
  else
    found=false
    for patch in "fuzz/mutants/$name.patch" "fuzz/mutants/$name@"*.patch; do
      [ -f "$patch" ] || continue
      add "$(basename "$patch" .patch)"
      found=true
    done
    $found || { echo "mutants: no mutant of $name in fuzz/mutants" >&2; exit 2; }
  fi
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
  if ! runAsCi "$target" "$logs/$target.log"; then
    echo "mutants: $target fails without a mutant; see $logs/$target.log"
    for mutant in "${mutants[@]}"; do [ "${mutant%%@*}" = "$target" ] && survived+=("$mutant"); done
    continue
  fi
  for mutant in "${mutants[@]}"; do
    [ "${mutant%%@*}" = "$target" ] || continue
    patch="$PWD/fuzz/mutants/$mutant.patch"
    if ! (cd "$scratch" && git apply "$patch"); then
      echo "mutants: $mutant does not apply to this tree"
      survived+=("$mutant")
      continue
    fi
    if ! (cd "$scratch" && cmake --build build-fuzz -j "$jobs" --target "$target") >"$logs/$mutant.log" 2>&1; then
      echo "mutants: $mutant does not build; see $logs/$mutant.log"
      survived+=("$mutant")
    elif runAsCi "$target" "$logs/$mutant.log"; then
      echo "mutants: $mutant SURVIVES $(grep -o '[0-9]* runs in [0-9]* s' "$logs/$mutant.log")"
      survived+=("$mutant")
    else
      echo "mutants: $mutant is caught: $(whatFailed "$logs/$mutant.log")"
    fi
    (cd "$scratch" && git apply -R "$patch")
  done
done
if [ ${#survived[@]} -gt 0 ]; then
  echo "mutants: ${survived[*]} not shown to catch their guards; logs in $logs"
  exit 1
fi
rm -rf "$logs"
