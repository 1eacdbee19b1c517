#!/bin/sh
# Installs what is missing, builds the editor, makes the demo game folder
# and starts the editor on it.
set -e
cd "$(dirname "$0")/.."
root="$(pwd)"
tools/setup.sh
cmake -S . -B build -G Ninja
cmake --build build
[ -e build/demo/trv.exe ] || build/bin/makedemo build/demo
[ -e build/bin/trvedit.cfg ] || printf '%s\r\n' "$root/build/demo" > build/bin/trvedit.cfg
exec build/bin/trvedit
