#!/usr/bin/env bash
# Makes the releases of a show:
#   ./scripts/release.sh SHOW_FOLDER [OUT_FOLDER]
# writes NAME-windows-x64.zip and NAME-linux-x86_64.tar.gz into OUT_FOLDER (default: the
# current folder), NAME being the show folder's name made safe for a file name. Each holds
# the folder NAME/ with vesk built for that system, the libraries it loads beyond the
# system's, a readme, and the files the show's script names, in the layout vesk reads.
# The show is read first as vesk would read it, with the libraries the releases carry: a
# show vesk would refuse, or one with a picture, model or soundtrack that cannot be read,
# is refused with vesk's own lines on stderr and nothing is written.
# Installs what is missing (see release/packages.txt); the libraries are built once from
# Debian's source packages into $VESK_RELEASE_CACHE (default ~/.cache/vesk-release).
set -euo pipefail

usage() {
  echo "usage: scripts/release.sh SHOW_FOLDER [OUT_FOLDER]" >&2
  exit 2
}
[ $# -ge 1 ] && [ $# -le 2 ] || usage
[ -f "$1/data/script.txt" ] || {
  echo "release: $1 is not a show folder: it has no data/script.txt" >&2
  exit 1
}
show=$(cd "$1" && pwd)
out=$(realpath -m -- "${2:-.}")
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# shellcheck source=release/stage.sh
source release/stage.sh

name=$(safe_name "$(basename "$show")")
build_dir=$(realpath -m -- "${BUILD_DIR:-build}")
export VESK_RELEASE_CACHE=${VESK_RELEASE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vesk-release}
# One release at a time: they share the build folders and the cache.
mkdir -p "$VESK_RELEASE_CACHE"
exec 8>"$VESK_RELEASE_CACHE/.lock-release"
flock 8

# The host's tools (vesk-preview reads the show) and the release tool chains.
BUILD_DIR=$build_dir BUILD_TARGETS=vesk-preview EXTRA_PACKAGES="$(release_packages)" \
  ./scripts/setup.sh >/dev/null
linux_prefix=$(release/libraries.sh linux-x86_64)
windows_prefix=$(release/libraries.sh windows-x64)

files=$(mktemp)
stage=$(mktemp -d)
trap 'rm -rf "$files" "$stage"' EXIT
if ! list_show_files "$show" "$build_dir/tools/vesk-preview/vesk-preview" \
  "$linux_prefix" >"$files"; then
  echo "release: vesk would not play the show in $show as it is; nothing was written" >&2
  exit 1
fi

linux_engine=$(build_engine linux-x86_64 "$linux_prefix")
windows_engine=$(build_engine windows-x64 "$windows_prefix")
stage_linux "$stage/linux/$name" "$linux_engine" "$linux_prefix" "$show" "$files" "$name"
stage_windows "$stage/windows/$name" "$windows_engine" "$windows_prefix" "$show" "$files" "$name"
(cd "$stage/linux" && tar --owner=0 --group=0 -czf ../linux.tar.gz "$name")
(cd "$stage/windows" && zip -q -r -X ../windows.zip "$name")

mkdir -p "$out"
mv "$stage/windows.zip" "$out/$name-windows-x64.zip"
mv "$stage/linux.tar.gz" "$out/$name-linux-x86_64.tar.gz"
for archive in "$out/$name-windows-x64.zip" "$out/$name-linux-x86_64.tar.gz"; do
  echo "$archive ($(du -k "$archive" | cut -f1) KiB)"
done
