#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ source or header differs from what
# clang-format makes of it with .clang-format; scripts/format.sh formats them.
set -euo pipefail
cd "$(dirname "$0")/.."
# clang-format --dry-run names each line it would change as "<file>:<line>:<column>: error: ...";
# each batch reports its files at once so that parallel batches do not mix their lines.
unformatted=$(git ls-files -z '*.cpp' '*.h' | xargs -0 -r -n 40 -P "$(nproc)" sh -c \
  'clang-format --dry-run -Werror "$@" 2>&1 | sed -n "s/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p" | sort -u' sh \
  | sort -u)
if [ -n "$unformatted" ]; then
  echo "check-format: these files differ from clang-format's layout (run scripts/format.sh):"
  printf '  %s\n' $unformatted
  exit 1
fi
echo "check-format: every C++ file is formatted"
