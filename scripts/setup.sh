#!/usr/bin/env bash
# Installs what the build and the tests need (Debian packages, only the missing ones),
# then configures and builds into build/ (or $BUILD_DIR). $BUILD_TARGETS, when set,
# names the targets to build instead of everything; $EXTRA_PACKAGES adds packages to
# install (scripts/release.sh and the release tests need more). Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ make pkg-config
  libgtest-dev libbenchmark-dev
  libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev
  libsdl1.2-compat
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libpng-dev libvorbis-dev libdeflate-dev
  libegl-dev libegl-mesa0 libstb-dev libkissfft-dev fonts-dejavu-core
  xvfb xauth x11-utils
  ffmpeg
  parallel rsync
  libstb-dev libjpeg-dev xdotool xclip
)
read -r -a extra <<<"${EXTRA_PACKAGES:-}"
packages+=("${extra[@]}")
missing=()
for p in "${packages[@]}"; do
  # Captured, not piped into grep -q: under pipefail a reader that stops early fails the
  # pipeline whenever the writer is not done yet.
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  # Another installer running (a developer's, unattended upgrades) is waited for, not
  # taken for a failure.
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install \
    -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

build_dir=${BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build_dir" -j "$jobs" "${targets[@]}"
