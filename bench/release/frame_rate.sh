#!/usr/bin/env bash
# Frame rate of the bundled show's two releases on this machine: the Linux vesk through
# its start.sh, and vesk.exe under Wine, both drawing through the system's Mesa, whose
# hidden heads-up display writes the frames of every second into a file
# (GALLIUM_HUD_DUMP_DIR). Prints the median of those counts for each over the first
# SECONDS (default 30) of the show, leaving out the first three while the show starts.
# A figure, not a test: nothing is asserted.
#   bench/release/frame_rate.sh [SECONDS]      (under xvfb-run when there is no display)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=release/stage.sh
(cd "$root" && source release/stage.sh && safe_name "$(basename "$root")") >"$work/name"
name=$(cat "$work/name")
"$root/scripts/release.sh" "$root" "$work" >/dev/null
mkdir "$work/linux" "$work/windows"
tar -xzf "$work/$name-linux-x86_64.tar.gz" -C "$work/linux"
unzip -q "$work/$name-windows-x64.zip" -d "$work/windows"

median_fps() {
  tail -n +4 "$1/fps" | sort -n |
    awk '{ v[NR] = $1 } END { print (NR ? v[int((NR + 1) / 2)] : "none") }'
}

# Runs the rest of the line in a release's folder for SECONDS; prints the median.
frame_rate() {
  local folder=$1 dump
  shift
  dump=$(mktemp -d -p "$work")
  (cd "$folder" && GALLIUM_HUD=fps GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=1 \
    GALLIUM_HUD_DUMP_DIR="$dump" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=sound.raw \
    timeout "$seconds" "$@" >/dev/null 2>&1 || true)
  median_fps "$dump"
}

export LIBGL_ALWAYS_SOFTWARE=1 WINEPREFIX="$work/wine" WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml="
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
echo "Linux vesk:          $(frame_rate "$work/linux/$name" ./start.sh) frames/s"
echo "vesk.exe under Wine: $(frame_rate "$work/windows/$name" /usr/lib/wine/wine64 vesk.exe) frames/s"
