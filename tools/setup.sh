#!/bin/sh
# Installs the packages the build, the tests and the editor need, when missing.
set -e
packages="cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev fonts-dejavu-core xvfb"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
