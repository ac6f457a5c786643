#!/usr/bin/env bash
# Installs what is missing, builds the program, lays out ./work and starts the program
# in it, passing its arguments to the program. The program needs a graphical display.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh quorvia
work="$(scripts/workdir.sh "${QUORVIA_WORKDIR:-$PWD/work}")"
program="$PWD/build/app/quorvia"
cd "$work"
# Qt wants a private runtime folder; a desktop session provides one, a bare X server does not.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
"$program" "$@"
