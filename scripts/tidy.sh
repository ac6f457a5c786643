#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the sources of the core libraries, in parallel, and
# fails on any warning. Reads the compile commands of the build it is given (the test build in
# .ci/run), configuring one only when it has none.
# Usage: scripts/tidy.sh [-j JOBS] [BUILD_DIR]   (JOBS defaults to the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
if [ "${1:-}" = "-j" ]; then jobs="$2"; shift 2; fi
build="${1:-build}"
[ -f "$build/compile_commands.json" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# The cores' generated sources (moc) must exist before clang-tidy reads what includes them.
cores=$(sed -n 's/^ *quorvia_core_library(\([a-z_]*\)[ )].*/\1/p' */CMakeLists.txt | sort -u)
autogen=()
for c in $cores; do autogen+=(--target "${c}_autogen"); done
cmake --build "$build" "${autogen[@]}" >/dev/null 2>&1 || true
# A core's sources: the files its objects are compiled from.
pattern="CMakeFiles/($(echo $cores | tr ' ' '|'))\\.dir/"
files=$(python3 - "$build/compile_commands.json" "$pattern" <<'PY'
import json, re, sys
entries = json.load(open(sys.argv[1]))
core = re.compile(sys.argv[2])
for e in entries:
    if core.search(e.get("output") or e["command"]) and "_autogen/" not in e["file"]:
        print(e["file"])
PY
)
[ -n "$files" ] || { echo "tidy: no core sources in $build/compile_commands.json" >&2; exit 2; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Each file's findings come out at once, so that parallel runs do not mix their lines.
status=0
printf '%s\n' $files | xargs -r -P "$jobs" -I{} sh -c \
  'out=$(clang-tidy --quiet -p "$1" "$2" 2>/dev/null) || { printf "%s\n" "$out"; exit 1; }' sh "$build" {} \
  >"$log" || status=1
if [ "$status" -ne 0 ]; then
  cat "$log"
  echo "tidy: clang-tidy found the faults above in the core libraries"
  exit 1
fi
echo "tidy: $(printf '%s\n' $files | wc -l) core sources, no warnings"
