#!/usr/bin/env bash
# Installs the Debian packages the build needs that are not installed yet.
# Sourced by scripts/play and scripts/test.
set -euo pipefail

ORVANTA_PACKAGES=(
  cmake ninja-build g++ pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcli11-dev
  libbox2d-dev librecast-dev
)
# The desktop client: the window, the interface library, PNG screenshots, the font.
ORVANTA_CLIENT_PACKAGES=(libsdl2-dev libimgui-dev libstb-dev fonts-dejavu-core)
# CI only: the Debian package's dependencies found from the programs' libraries
# (dpkg-shlibdeps), the desktop entry's check, and the file type tool the package step runs
# (a minimal Debian has none).
ORVANTA_CI_PACKAGES=(dpkg-dev desktop-file-utils file)

orvanta_install_deps() {
  local missing=()
  for p in "${ORVANTA_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
