#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev zlib1g-dev libfontconfig-dev libx11-dev libcurl4-openssl-dev
  fonts-dejavu-core fonts-noto-core fonts-wqy-microhei fonts-comfortaa fonts-manrope fonts-quicksand
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 xvfb xdotool
  dpkg-dev desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
