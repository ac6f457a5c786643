#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the sources of the core libraries, in parallel, and
# fails on any warning. Reads the compile commands of the build it is given (the test build in
# .ci/run), configuring one only when it has none.
# With --since COMMIT it reads only the core sources whose compilation read a file that differs
# between COMMIT and the working tree (the build's own record of what each object read), or
# all of them when a file that changes how every source is read or checked differs (a CMake
# file, .clang-tidy, this script): scripts/check-merge.sh checks its commits one after the
# other so, each against the one before, in the same build folder.
# Usage: scripts/tidy.sh [-j JOBS] [--since COMMIT] [BUILD_DIR]   (JOBS defaults to the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
if [ "${1:-}" = "-j" ]; then jobs="$2"; shift 2; fi
since=
if [ "${1:-}" = "--since" ]; then since="$2"; shift 2; fi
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
if [ -n "$since" ]; then
  changed=$(git diff --name-only "$since" --)
  if printf '%s\n' $changed | grep -qE '(^|/)CMakeLists\.txt$|\.cmake$|^\.clang-tidy$|^scripts/tidy\.sh$'; then
    echo "tidy: a file that changes how every source is read differs from $since; reading all"
  else
    # ninja's record lists, under each object, the source and every header it read, named
    # from the build folder; the changed files are named from the tree's root.
    root="$PWD"
    files=$(cd "$build" && ninja -t deps | python3 -c '
import os, sys
changed = {os.path.realpath(os.path.join(sys.argv[1], f)) for f in sys.argv[3].split()}
wanted = {os.path.realpath(f) for f in sys.argv[2].split()}
read, hit = [], set()
for line in sys.stdin:
    if not line.startswith(" "):
        if read and changed.intersection(read):
            hit.update(wanted.intersection(read))
        read = []
    elif line.strip():
        read.append(os.path.realpath(line.strip()))
if read and changed.intersection(read):
    hit.update(wanted.intersection(read))
print("\n".join(sorted(hit)))' "$root" "$files" "$changed")
    if [ -z "$files" ]; then
      echo "tidy: no core source read a file that differs from $since"
      exit 0
    fi
  fi
fi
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
