#!/usr/bin/env bash
# Installs the Debian packages the game, its data tools and its tests need.
set -euo pipefail
PACKAGES=(cmake g++ make pkg-config git libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libmpg123-dev
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri libjpeg62-turbo-dev libcurl4-openssl-dev libfreetype-dev
  fonts-dejavu-core fonts-liberation libx11-dev xvfb xauth xdotool x11-utils x11-xkb-utils imagemagick python3
  espeak-ng lame)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
