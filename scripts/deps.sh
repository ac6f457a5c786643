#!/usr/bin/env bash
# Installs the Debian packages that the build, the program and the tests use.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config lld
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6printsupport6 qt6-translations-l10n
  libsqlite3-dev sqlite3 libcurl4-openssl-dev libjpeg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-arphic-uming fonts-arphic-ukai
  python3 python3-pyftpdlib poppler-utils xvfb xauth
  clang-format clang-tidy clang-14 libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
