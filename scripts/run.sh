#!/usr/bin/env bash
# Installs what is missing, builds the program and its tools (not the tests), lays out the program
# folder and starts Brevora. The program folder is $BREVORA_HOME, or $HOME/Brevora when that is not
# set: outside build/, so a clean build never touches the books.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target brevora brevora-newdb brevora-backup

prog="${BREVORA_HOME:-$HOME/Brevora}"
mkdir -p "$prog"
# Earlier versions kept the program folder in build/program: its books move out once, and
# nothing already in the program folder is replaced.
if [ ! -f "$prog/connection.ini" ] && [ -f build/program/connection.ini ]; then
  cp -an build/program/. "$prog/"
  echo "Copied the books and settings in build/program to $prog"
fi
install -m 755 build/src/brevora "$prog/brevora"
install -m 755 build/tools/brevora-backup "$prog/Back-Up Utility.exe"

default_data=Uninstall/Uninstall.sqlite
[ -f "$prog/connection.ini" ] ||
  printf '[Connection]\nDataFile=%s\nWorkgroupFile=MySystem.mdw\nDatabasePassword=\n' "$default_data" \
    > "$prog/connection.ini"
# A new data file only where the settings name the usual one and none is there; the tool never
# replaces a file. A data file named elsewhere, or a book on a server, is the installation's own
# business.
if grep -qx "DataFile=$default_data" "$prog/connection.ini" && ! grep -q '^Host=.' "$prog/connection.ini" &&
  [ ! -e "$prog/$default_data" ]; then
  build/tools/brevora-newdb "$prog/$default_data"
fi
exec "$prog/brevora"
