#!/usr/bin/env bash
# Makes the releases of a show:
#   ./scripts/release.sh [--web] SHOW_FOLDER [OUT_FOLDER]
# writes NAME-windows-x64.zip, NAME-linux-x86_64.tar.gz and NAME-web.zip into OUT_FOLDER
# (default: the current folder), NAME being the show folder's name made safe for a file
# name; with --web, only NAME-web.zip. Each holds the folder NAME/ with vesk built for
# that system (for the web: vesk.js and vesk.wasm with index.html, the page that plays
# them), the libraries it loads beyond the system's, a readme, and the files the show's
# script names, in the layout vesk reads.
# The show is read first as vesk would read it, before any library or engine of a
# release is built, and again with the Linux release's libraries once they are: a show
# vesk would refuse, or one with a picture, model, font or soundtrack that cannot be read
# (in the web page too), is refused with vesk's own lines on stderr and nothing is
# written.
# All or nothing: a step that fails, or SIGINT, SIGTERM or SIGHUP, ends the run with its
# line on stderr (status 1, or 130, 143, 129 for the signals) and no archive, and the
# archives are written only once all of them are made, by this run's builds.
# Installs what is missing (see release/packages.txt and release/web.sh); the libraries
# are built once from Debian's source packages into $VESK_RELEASE_CACHE (default
# ~/.cache/vesk-release). Where those sources cannot be fetched, the web release is
# still written, the show's Windows and Linux archives of an earlier run are removed from
# OUT_FOLDER, and the command ends with status 3 after saying so.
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
# shellcheck source=release/steps.sh
source release/steps.sh
# shellcheck source=release/sources.sh
source release/sources.sh
# shellcheck source=release/engine-sources.sh
source release/engine-sources.sh
# shellcheck source=release/stage.sh
source release/stage.sh
# shellcheck source=release/web.sh
source release/web.sh

# Found before any build: the out folder is made only once the archives are.
out_base=$(existing_ancestor "$out")
check_out_folder "$out" "$out_base" || exit 1
name=$(safe_name "$(basename "$show")")
build_dir=$(realpath -m -- "${BUILD_DIR:-build}")
web_build_dir=$(realpath -m -- "${WEB_BUILD_DIR:-build-web}")
export VESK_RELEASE_CACHE=${VESK_RELEASE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vesk-release}

work=$(mktemp -d)
parts=()
placed=()
written=false
trap 'finish $?' EXIT
# What this run began writing goes unless it wrote every archive: its temporary folder
# always; the archives' part files, the archives already in place and the folders it
# made for them.
finish() {
  rm -rf "$work"
  ! $written || return 0
  local file
  # A folder of a part file's name is no part file of this run's.
  for file in "${parts[@]}" "${placed[@]}"; do
    [ -d "$file" ] || rm -f -- "$file" || true
  done
  remove_made_folders "$out" "$out_base"
  [ "$1" -eq 0 ] || echo "release: nothing was written" >&2
}

# One release at a time per build folder: the builds, the show's reading and the
# release tools all use them.
mkdir -p "$build_dir" "$web_build_dir"
exec 8>"$build_dir/.lock-release" 7>"$web_build_dir/.lock-release"
run_step "waiting for the release being made in $build_dir" flock 8
run_step "waiting for the release being made in $web_build_dir" flock 7

# The host's tools (vesk-preview reads the show, web-picture-check its pictures) and the
# release tool chains.
packages="$(web_packages)"
$web_only || packages="$(release_packages) $packages"
host_tools() {
  BUILD_DIR=$build_dir BUILD_TARGETS="vesk-preview web-picture-check" EXTRA_PACKAGES="$packages" \
    ./scripts/setup.sh >/dev/null
}
run_step "building the host's vesk-preview and web-picture-check" host_tools

# The show is read before any library or engine of a release is built, with the host's
# libraries, and what the web page cannot read is refused with it; once the Linux
# release's libraries are built it is read again with them, so that a file only the host's
# libraries read is refused too. kinds holds the files with what the show reads them as
# (see list_show_files), files their names, fonts the fonts' names.
preview=$build_dir/tools/vesk-preview/vesk-preview
kinds="$work/kinds"
files="$work/files"
fonts="$work/fonts"
refuse_show() {
  echo "release: vesk would not play the show in $show as it is" >&2
  exit 1
}
step_name="reading the show"
if ! list_show_files "$show" "$preview" "" >"$kinds" ||
  ! check_web_files "$kinds" "$show" "$build_dir/tools/web-picture-check/web-picture-check"; then
  refuse_show
fi
file_names "$kinds" >"$files"
font_names "$kinds" >"$fonts"

# The libraries of both systems, built side by side; none when their sources cannot be
# fetched (libraries.sh ends with status 3), and then only the web release is made.
libraries() {
  local status=0
  release/libraries.sh "$1" >"$work/$1.prefix" || status=$?
  if [ "$status" -eq 3 ]; then
    : >"$work/no-libraries"
    status=0
  fi
  return "$status"
}
native=false
if ! $web_only; then
  step_name="building the libraries"
  start_step libraries linux-x86_64
  start_step libraries windows-x64
  wait_step
  if [ ! -f "$work/no-libraries" ]; then
    native=true
    linux_prefix=$(cat "$work/linux-x86_64.prefix")
    windows_prefix=$(cat "$work/windows-x64.prefix")
    # Its lines were said by the first reading; they are said again only for a refusal.
    step_name="reading the show"
    if ! list_show_files "$show" "$preview" "$linux_prefix" >/dev/null 2>"$work/reading"; then
      cat "$work/reading" >&2
      refuse_show
    fi
  fi
fi

stage="$work/stage"
run_step "building vesk for the web" build_web_engine "$web_build_dir"
run_step "staging the web release" \
  stage_web "$stage/web/$name" "$web_build_dir/web" "$show" "$files" "$fonts" "$name"
if $native; then
  run_step "building vesk for windows-x64" build_engine windows-x64 "$windows_prefix"
  run_step "building vesk for linux-x86_64" build_engine linux-x86_64 "$linux_prefix"
  run_step "staging the Windows release" stage_windows "$stage/windows/$name" \
    "$(engine_program windows-x64)" "$windows_prefix" "$show" "$files" "$fonts" "$name"
  run_step "staging the Linux release" stage_linux "$stage/linux/$name" \
    "$(engine_program linux-x86_64)" "$linux_prefix" "$show" "$files" "$fonts" "$name"
fi

say_packing() {
  echo "release: packing the archives" >&2
  pack_zip "$stage/web" "$name" "$stage/$name-web.zip"
  if $native; then
    pack_zip "$stage/windows" "$name" "$stage/$name-windows-x64.zip"
    pack_tar "$stage/linux" "$name" "$stage/$name-linux-x86_64.tar.gz"
  fi
}
run_step "packing the archives" say_packing

# Each archive is copied beside its place as a part file and then renamed, so that none
# is ever seen half-written; all are removed again if one cannot be placed. A folder of
# an archive's name is a failure, not a place to put it into.
archives=("$name-web.zip")
$native && archives=("$name-windows-x64.zip" "$name-linux-x86_64.tar.gz" "${archives[@]}")
for archive in "${archives[@]}"; do parts+=("$out/$archive.part"); done
copy_archives() {
  local archive
  echo "release: writing the archives into $out" >&2
  mkdir -p -- "$out"
  for archive in "${archives[@]}"; do
    cp -T -- "$stage/$archive" "$out/$archive.part"
  done
}
run_step "writing the archives into $out" copy_archives
for archive in "${archives[@]}"; do
  mv -fT -- "$out/$archive.part" "$out/$archive" || fail_step
  placed+=("$out/$archive")
done
written=true
for archive in "${placed[@]}"; do
  echo "$archive ($(du -k "$archive" | cut -f1) KiB)"
done
if ! $native && ! $web_only; then
  echo "release: only the web release was written: the Windows and Linux libraries cannot be built here" >&2
  remove_earlier_archives "$out" "$name-windows-x64.zip" "$name-linux-x86_64.tar.gz"
  exit 3
fi
