#!/usr/bin/env bash
# Formats every tracked C++ source and header in place with .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 -r -n 40 -P "$(nproc)" clang-format -i
