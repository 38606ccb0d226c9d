#!/usr/bin/env bash
# Installs what is missing, builds, lays out the program folder and starts Brevora.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
prog=build/program
mkdir -p "$prog/Uninstall"
cp build/src/brevora "$prog/brevora"
[ -f "$prog/connection.ini" ] || printf '[Connection]\nDataFile=Uninstall/Uninstall.sqlite\nWorkgroupFile=MySystem.mdw\nDatabasePassword=\n' > "$prog/connection.ini"
[ -f "$prog/Uninstall/Uninstall.sqlite" ] || build/tools/brevora-newdb "$prog/Uninstall/Uninstall.sqlite"
exec "$prog/brevora"
