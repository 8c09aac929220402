#!/usr/bin/env bash
# Makes the releases of a show:
#   ./scripts/release.sh [--web] SHOW_FOLDER [OUT_FOLDER]
# writes NAME-windows-x64.zip, NAME-linux-x86_64.tar.gz and NAME-web.zip into OUT_FOLDER
# (default: the current folder), NAME being the show folder's name made safe for a file
# name; with --web, only NAME-web.zip. Each holds the folder NAME/ with vesk built for
# that system (for the web: vesk.js and vesk.wasm with index.html, the page that plays
# them), the libraries it loads beyond the system's, a readme, and the files the show's
# script names, in the layout vesk reads.
# The show is read first as vesk would read it, with the libraries the releases carry: a
# show vesk would refuse, or one with a picture, model or soundtrack that cannot be read,
# is refused with vesk's own lines on stderr and nothing is written.
# Installs what is missing (see release/packages.txt and release/web.sh); the libraries
# are built once from Debian's source packages into $VESK_RELEASE_CACHE (default
# ~/.cache/vesk-release). Where those sources cannot be fetched, the web release is
# still written, and the command ends with status 3 after saying so.
set -euo pipefail

usage() {
  echo "usage: scripts/release.sh [--web] SHOW_FOLDER [OUT_FOLDER]" >&2
  exit 2
}
web_only=false
if [ "${1:-}" = --web ]; then
  web_only=true
  shift
fi
[ $# -ge 1 ] && [ $# -le 2 ] || usage
[ -f "$1/data/script.txt" ] || {
  echo "release: $1 is not a show folder: it has no data/script.txt" >&2
  exit 1
}
show=$(cd "$1" && pwd)
out=$(realpath -m -- "${2:-.}")
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# shellcheck source=release/sources.sh
source release/sources.sh
# shellcheck source=release/engine-sources.sh
source release/engine-sources.sh
# shellcheck source=release/stage.sh
source release/stage.sh
# shellcheck source=release/web.sh
source release/web.sh

name=$(safe_name "$(basename "$show")")
build_dir=$(realpath -m -- "${BUILD_DIR:-build}")
web_build_dir=$(realpath -m -- "${WEB_BUILD_DIR:-build-web}")
export VESK_RELEASE_CACHE=${VESK_RELEASE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vesk-release}
# One release at a time: they share the build folders and the cache.
mkdir -p "$VESK_RELEASE_CACHE"
exec 8>"$VESK_RELEASE_CACHE/.lock-release"
flock 8

# The host's tools (vesk-preview reads the show) and the release tool chains.
packages="$(web_packages)"
$web_only || packages="$(release_packages) $packages"
BUILD_DIR=$build_dir BUILD_TARGETS="vesk-preview web-picture-check" EXTRA_PACKAGES="$packages" \
  ./scripts/setup.sh >/dev/null
# The show is read with the Linux release's libraries when there are any, else with the
# system's.
native=true
linux_prefix=""
if ! $web_only; then
  status=0
  linux_prefix=$(release/libraries.sh linux-x86_64) || status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 3 ] || exit "$status"
  if [ "$status" -eq 3 ]; then
    native=false
    linux_prefix=""
  else
    windows_prefix=$(release/libraries.sh windows-x64)
  fi
fi
$web_only && native=false

files=$(mktemp)
stage=$(mktemp -d)
trap 'rm -rf "$files" "$stage"' EXIT
if ! list_show_files "$show" "$build_dir/tools/vesk-preview/vesk-preview" \
  "$linux_prefix" >"$files" ||
  ! check_web_files "$files" "$show" "$build_dir/tools/web-picture-check/web-picture-check"; then
  echo "release: vesk would not play the show in $show as it is; nothing was written" >&2
  exit 1
fi

archives=()
web_engine=$(build_web_engine "$web_build_dir")
stage_web "$stage/web/$name" "$web_engine" "$show" "$files" "$name"
(cd "$stage/web" && zip -q -r -X ../web.zip "$name")
if $native; then
  linux_engine=$(build_engine linux-x86_64 "$linux_prefix")
  windows_engine=$(build_engine windows-x64 "$windows_prefix")
  stage_linux "$stage/linux/$name" "$linux_engine" "$linux_prefix" "$show" "$files" "$name"
  stage_windows "$stage/windows/$name" "$windows_engine" "$windows_prefix" "$show" "$files" "$name"
  (cd "$stage/linux" && tar --owner=0 --group=0 -czf ../linux.tar.gz "$name")
  (cd "$stage/windows" && zip -q -r -X ../windows.zip "$name")
fi

mkdir -p "$out"
if $native; then
  mv "$stage/windows.zip" "$out/$name-windows-x64.zip"
  mv "$stage/linux.tar.gz" "$out/$name-linux-x86_64.tar.gz"
  archives+=("$out/$name-windows-x64.zip" "$out/$name-linux-x86_64.tar.gz")
fi
mv "$stage/web.zip" "$out/$name-web.zip"
archives+=("$out/$name-web.zip")
for archive in "${archives[@]}"; do
  echo "$archive ($(du -k "$archive" | cut -f1) KiB)"
done
if ! $native && ! $web_only; then
  echo "release: only the web release was written: the Windows and Linux libraries cannot be built here" >&2
  exit 3
fi
