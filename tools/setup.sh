#!/bin/sh
# Installs the Debian packages the editor needs, when missing:
#   tools/setup.sh          what the build, the tests and the benchmarks need
#   tools/setup.sh editor   only what building and running the editor needs
# Run it as root, or as a user who may use sudo.
set -e
editor="cmake ninja-build g++ qt6-base-dev libgl-dev fonts-dejavu-core fonts-dejavu-extra fonts-liberation"
case "${1:-all}" in
editor) packages="$editor" ;;
all) packages="$editor libbenchmark-dev" ;;
*)
  echo "usage: tools/setup.sh [editor]" >&2
  exit 2
  ;;
esac
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -n "$missing" ] || exit 0
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO=sudo
else
  echo "tools/setup.sh: missing packages:$missing; as root run: apt-get update && apt-get install -y --no-install-recommends$missing" >&2
  exit 1
fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
