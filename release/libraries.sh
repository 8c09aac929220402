#!/usr/bin/env bash
# Builds the libraries a release of vesk carries, for one target, into the release cache
# and prints the prefix that holds them:
#   release/libraries.sh windows-x64     SDL.dll, SDL_mixer.dll, SDL_image.dll (MinGW-w64)
#   release/libraries.sh linux-x86_64    libSDL-1.2.so.0, libSDL_mixer-1.2.so.0, ...
# Every source comes from Debian's source packages pinned in release/sources.txt. The
# codecs (zlib, libpng, libjpeg, libogg, libvorbis) are linked into the SDL_image and
# SDL_mixer libraries rather than shipped beside them. A prefix is built once and reused
# until sources.txt or the recipes change. The cache is $VESK_RELEASE_CACHE, else
# ~/.cache/vesk-release; progress goes to stderr, build logs into the cache's logs/.
# Only what vesk uses is built (no tools, tests, encoders, joystick or CD-ROM), and the
# packages that need none of the others' are built side by side; a failed build or a
# signal ends it, as scripts/release.sh ends, leaving no half-built package behind.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=release/steps.sh
source "$here/steps.sh"
target=${1:?usage: release/libraries.sh windows-x64|linux-x86_64}
cache=${VESK_RELEASE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vesk-release}
jobs=${VESK_RELEASE_JOBS:-2}
triple=x86_64-w64-mingw32

case "$target" in
  windows-x64 | linux-x86_64) ;;
  *) echo "release/libraries.sh: unknown target '$target'" >&2; exit 1 ;;
esac

say() { echo "release: $*" >&2; }

# The recipe's fingerprint, comments left out: a prefix built by other pins or other
# recipes is not reused; SDL_image, built last, is built again whenever its own sources
# change.
recipe=$(cat "$here/sources.txt" "$here/sources.sh" "$here/libraries.sh" \
  "$here/mingw-w64.cmake" | grep -v '^[[:space:]]*#' | sha256sum | cut -c1-12)
image_recipe=sdl-image-$(cat "$here"/sdl-image/* | sha256sum | cut -c1-12)
prefix="$cache/$target-$recipe"
# One build of a target at a time; a second caller waits and then finds it done.
mkdir -p "$cache"
exec 9>"$cache/.lock-$target"
run_step "waiting for the libraries for $target being built" flock 9
if [ -f "$prefix/.built/$image_recipe" ]; then
  echo "$prefix"
  exit 0
fi

# shellcheck source=release/sources.sh
source "$here/sources.sh"
# Both targets' builds may start at once; the sources are fetched by one.
exec 6>"$cache/.lock-sources"
run_step "waiting for Debian's sources being fetched" flock 6
fetching=true
trap '! $fetching || rm -rf "$cache/src.part"' EXIT
status=0
step_name="fetching Debian's sources"
start_step fetch_sources "$cache/src" "$here/sources.txt"
wait_step_status || status=$?
fetching=false
flock -u 6
if [ "$status" -ne 0 ]; then
  # Said in a form the release tests recognise: a machine whose archive does not serve the
  # pinned sources cannot make releases, which is no fault of the engine's.
  echo "release: Debian's source packages could not be fetched" >&2
  exit 3
fi

work="$cache/work/$target"
logs="$cache/logs"
# The source trees of the packages being built go whether their builds end well or not.
trap 'rm -rf "$work"' EXIT
mkdir -p "$prefix/include" "$prefix/lib" "$prefix/bin" "$prefix/.built" "$work" "$logs"

# Runs the rest of the line in a fresh copy of a package's source tree (an empty folder
# for the empty name: SDL_image is built from release/sdl-image) with errexit in force,
# in the background beside the other packages of its round (see build_round); the
# output goes to a log, whose end is shown when the build fails.
build_in() {
  local package=$1 stamp=${1:-$image_recipe}
  # A build that stopped half-way goes on after the packages it finished.
  [ -f "$prefix/.built/$stamp" ] && return 0
  say "building ${package:-SDL_image} for $target"
  start_step build_package "$@"
}

build_package() {
  local package=$1 log="$logs/$target-${1:-sdl-image}.log" stamp=${1:-$image_recipe} status=0
  shift
  local dir="$work/${package:-sdl-image}"
  rm -rf "$dir"
  if [ -n "$package" ]; then
    cp -a "$(source_dir "$cache/src" "$here/sources.txt" "$package")" "$dir"
  else
    # The prefix holds one SDL_image: the stamps of the ones it replaces go with them, or
    # going back to their sources would find a stamp and ship this build.
    rm -f "$prefix"/.built/sdl-image-*
    mkdir -p "$dir"
  fi
  (
    cd "$dir"
    "$@"
  ) >"$log" 2>&1 &
  wait $! || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 30 "$log" >&2
    say "building ${package:-SDL_image} for $target failed; the whole log is $log"
    return 1
  fi
  rm -rf "$dir"
  touch "$prefix/.built/$stamp"
}

# Waits for the packages build_in started. libtool's .la files, which would name this
# machine's prefix to whatever links against them, go once none is being built.
build_round() {
  step_name="building the libraries for $target"
  wait_step
  rm -f "$prefix"/lib/*.la
}

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export CPPFLAGS="-I$prefix/include"
export LDFLAGS="-L$prefix/lib"
export CFLAGS="-O2"
if [ "$target" = windows-x64 ]; then
  host=(--host="$triple")
  # The codecs go into DLLs; with libgcc linked in, no MinGW DLL is needed beside them.
  export LDFLAGS="$LDFLAGS -static-libgcc"
  cmake_target=(-DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" -DVESK_RELEASE_PREFIX="$prefix")
else
  host=()
  export CFLAGS="$CFLAGS -fPIC"
  cmake_target=(-DCMAKE_POSITION_INDEPENDENT_CODE=ON -DVESK_RELEASE_PREFIX="$prefix")
fi

# Configure and make install of an autotools package; make's own variables may follow
# "--" (libpng's tools stay unbuilt with bin_PROGRAMS=).
build_static() {
  local options=() variables=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    options+=("$1")
    shift
  done
  [ $# -eq 0 ] || variables=("${@:2}")
  ./configure --prefix="$prefix" --disable-shared --enable-static --with-pic \
    --disable-dependency-tracking "${host[@]}" "${options[@]}"
  make -j"$jobs" install "${variables[@]}"
}

build_zlib() {
  local chost=
  [ "$target" = windows-x64 ] && chost=$triple
  CHOST=$chost ./configure --static --prefix="$prefix"
  make -j"$jobs" libz.a
  make install
}

build_jpeg() {
  cmake -S . -B out -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF "${cmake_target[@]}"
  cmake --build out --target jpeg-static -j "$jobs"
  cp jpeglib.h jerror.h jmorecfg.h out/jconfig.h "$prefix/include/"
  cp out/libjpeg.a "$prefix/lib/"
}

build_sdl() {
  # vesk starts SDL's timer, audio and video only.
  local options=(--prefix="$prefix" --enable-shared --disable-static --disable-rpath "${host[@]}"
    --disable-joystick --disable-cdrom)
  if [ "$target" = windows-x64 ]; then
    # stdout and stderr stay the process's own: no stdout.txt and stderr.txt.
    options+=(--disable-stdio-redirect)
  else
    # ALSA and PulseAudio are opened at run time from the system when it has them; X11
    # is linked as Debian links it (SDL's loader of X11 does not build with today's
    # Xlib). The rarer back ends (and OSS, which ALSA and PulseAudio stand in for) are
    # left out so that nothing else is needed or built; disk and dummy audio stay.
    options+=(--disable-x11-shared --enable-alsa-shared --enable-pulseaudio-shared
      --disable-video-aalib --disable-video-caca --disable-video-directfb
      --disable-video-svga --disable-video-ggi --disable-esd --disable-arts --disable-nas
      --disable-oss --disable-video-fbcon --disable-dga --disable-video-dga
      --disable-video-x11-dgamouse --disable-video-x11-xv --disable-video-ps2gs
      --disable-video-ps3 --disable-video-wscons --disable-video-vgl --disable-input-tslib
      --disable-pth)
  fi
  PKG_CONFIG_LIBDIR= ./configure "${options[@]}"
  make -j"$jobs"
  make install
}

build_mixer() {
  LIBS="-lvorbis -logg -lm" ./configure --prefix="$prefix" --enable-shared --disable-static \
    "${host[@]}" --with-sdl-prefix="$prefix" --disable-sdltest \
    --enable-music-ogg --disable-music-ogg-shared --disable-music-mod --disable-music-midi \
    --disable-music-mp3 --disable-music-mp3-mad-gpl --disable-music-flac --disable-music-cmd \
    --disable-smpegtest
  make -j"$jobs" install-hdrs install-lib
}

build_image() {
  cmake -S "$here/sdl-image" -B out -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" "${cmake_target[@]}"
  cmake --build out -j "$jobs"
  cmake --install out
}

# Three rounds, each package after those it links against; SDL, the longest, beside the
# codecs that need zlib or libogg. Of libvorbis, SDL_mixer needs the decoder alone: the
# encoder, whose tables are most of its compiling, stays out.
build_in zlib build_zlib
build_in libjpeg-turbo build_jpeg
build_in libogg build_static
build_round
build_in libsdl1.2 build_sdl
build_in libpng1.6 build_static -- bin_PROGRAMS=
build_in libvorbis build_static --disable-docs --disable-examples --disable-oggtest \
  -- 'lib_LTLIBRARIES=libvorbis.la libvorbisfile.la'
build_round
build_in sdl-mixer1.2 build_mixer
build_in "" build_image
build_round
say "libraries for $target are in $prefix"
echo "$prefix"
