#!/usr/bin/env bash
# Installs what is missing, builds, lays out ./work and starts the program in it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
work="$(scripts/workdir.sh "${QUORVIA_WORKDIR:-$PWD/work}")"
cd "$work"
exec "$OLDPWD/build/app/quorvia"
