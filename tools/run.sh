#!/bin/sh
# Builds what the editor needs (the editor, its pictures and the demo game
# tool, no tests or benchmarks), makes the demo game folder and starts the
# editor on it. Set-up and configure run only while build/ has no build yet;
# later starts rebuild what changed (Ninja configures again by itself when a
# CMakeLists.txt changed).
set -e
cd "$(dirname "$0")/.."
root="$(pwd)"
if [ ! -f build/build.ninja ]; then
  tools/setup.sh editor
  cmake -S . -B build -G Ninja
fi
cmake --build build --target trvedit makedemo designpictures
[ -e build/demo/trv.exe ] || build/bin/makedemo build/demo
[ -e build/bin/trvedit.cfg ] || printf '%s\r\n' "$root/build/demo" > build/bin/trvedit.cfg
exec build/bin/trvedit
