#!/usr/bin/env bash
# Installs the Debian packages Brevora needs to build and run (with --tests: and test), when any is
# missing.
set -euo pipefail
PKGS=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libpq-dev libsqlite3-dev
      libgl-dev libxlsxwriter-dev libzint-dev libssl-dev googletest libgtest-dev
      fonts-liberation fonts-dejavu-core fonts-texgyre poppler-utils unzip)
# The tests also run the data layer against a throw-away PostgreSQL cluster of their own.
if [ "${1:-}" = --tests ]; then PKGS+=(postgresql); fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
