#!/usr/bin/env bash
# Fails when the build used a Debian package that scripts/deps.sh installs neither directly
# nor through a dependency: such a build passes here and breaks on a fresh machine.
# Reads what the build really used: the CMake package configurations it found, the system
# headers the compiler read (ninja's dependency log) and the system libraries it linked.
# Usage: scripts/check-deps.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
[ -f "$build/CMakeCache.txt" ] || { echo "check-deps: no $build/CMakeCache.txt; build first" >&2; exit 2; }

listed=$(sed -n '/^packages=(/,/^)/p' scripts/deps.sh | sed 's/#.*//; s/packages=(//; s/)//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
[ -n "$listed" ] || { echo "check-deps: scripts/deps.sh has no packages=( ... ) list" >&2; exit 2; }
installed=$( { printf '%s\n' $listed
               apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
                 --no-replaces --no-enhances $listed 2>/dev/null | grep -v '^ ' | sed 's/:.*//'; } | sort -u)

configs=$(grep -E '_DIR:PATH=/' "$build/CMakeCache.txt" | sed 's/.*=//' | while read -r d; do
            ls "$d"/*[Cc]onfig.cmake "$d"/*-config.cmake 2>/dev/null || true; done)
headers=$(cd "$build" && ninja -t deps 2>/dev/null | sed -n 's/^ *\(\/usr\/[^ ]*\)$/\1/p' | sort -u)
libraries=$(grep -ohE '/usr/lib/[^ ;"$]+\.(so|a)(\.[0-9.]+)?' "$build/build.ninja" 2>/dev/null | sort -u)
files=$(printf '%s\n' $configs $headers $libraries | sed '/^$/d' | xargs -r readlink -f | sort -u)

# dpkg -S answers "pkg1, pkg2: /path" (or "pkg:arch: /path"); diversions are skipped.
used=$(printf '%s\n' $files | xargs -r dpkg -S 2>/dev/null | grep -v '^diversion' | sed 's/: \/.*//' \
         | tr ',' '\n' | sed 's/^ *//; s/:.*//' | sort -u)
missing=$(comm -23 <(printf '%s\n' $used) <(printf '%s\n' $installed))
if [ -n "$missing" ]; then
  echo "check-deps: the build used packages that scripts/deps.sh does not install:"
  printf '  %s\n' $missing
  exit 1
fi
echo "check-deps: every package the build used ($(printf '%s\n' $used | wc -l)) is installed by scripts/deps.sh"
