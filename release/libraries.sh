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
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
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
flock 9
if [ -f "$prefix/.built/$image_recipe" ]; then
  echo "$prefix"
  exit 0
fi

# shellcheck source=release/sources.sh
source "$here/sources.sh"
if ! fetch_sources "$cache/src" "$here/sources.txt"; then
  # Said in a form the release tests recognise: a machine whose archive does not serve the
  # pinned sources cannot make releases, which is no fault of the engine's.
  echo "release: Debian's source packages could not be fetched" >&2
  exit 3
fi

work="$cache/work/$target"
logs="$cache/logs"
mkdir -p "$prefix/include" "$prefix/lib" "$prefix/bin" "$prefix/.built" "$work" "$logs"

# Runs the rest of the line in a fresh copy of a package's source tree (an empty folder
# for the empty name: SDL_image is built from release/sdl-image); the output goes to a
# log, whose end is shown when the step fails.
build_in() {
  local package=$1 log="$logs/$target-${1:-sdl-image}.log" stamp=${1:-$image_recipe}
  shift
  # A build that stopped half-way goes on after the packages it finished.
  [ -f "$prefix/.built/$stamp" ] && return 0
  say "building ${package:-SDL_image} for $target"
  local dir="$work/${package:-sdl-image}"
  rm -rf "$dir"
  if [ -n "$package" ]; then
    cp -a "$(source_dir "$cache/src" "$here/sources.txt" "$package")" "$dir"
  else
    mkdir -p "$dir"
  fi
  if ! (cd "$dir" && "$@") >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    say "building $package for $target failed; the whole log is $log"
    exit 1
  fi
  rm -rf "$dir" "$prefix"/lib/*.la
  touch "$prefix/.built/$stamp"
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

build_static() {
  ./configure --prefix="$prefix" --disable-shared --enable-static --with-pic "${host[@]}" "$@" &&
    make -j"$jobs" install
}

build_zlib() {
  local chost=
  [ "$target" = windows-x64 ] && chost=$triple
  CHOST=$chost ./configure --static --prefix="$prefix" && make -j"$jobs" libz.a && make install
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
  local options=(--prefix="$prefix" --enable-shared --disable-static --disable-rpath "${host[@]}")
  if [ "$target" = windows-x64 ]; then
    # stdout and stderr stay the process's own: no stdout.txt and stderr.txt.
    options+=(--disable-stdio-redirect)
  else
    # ALSA and PulseAudio are opened at run time from the system when it has them; X11
    # is linked as Debian links it (SDL's loader of X11 does not build with today's
    # Xlib). The rarer back ends are left out so that nothing else is needed.
    options+=(--disable-x11-shared --enable-alsa-shared --enable-pulseaudio-shared
      --disable-video-aalib --disable-video-caca --disable-video-directfb
      --disable-video-svga --disable-video-ggi --disable-esd --disable-arts --disable-nas)
  fi
  PKG_CONFIG_LIBDIR= ./configure "${options[@]}" && make -j"$jobs" && make install
}

build_mixer() {
  LIBS="-lvorbis -logg -lm" ./configure --prefix="$prefix" --enable-shared --disable-static \
    "${host[@]}" --with-sdl-prefix="$prefix" --disable-sdltest \
    --enable-music-ogg --disable-music-ogg-shared --disable-music-mod --disable-music-midi \
    --disable-music-mp3 --disable-music-mp3-mad-gpl --disable-music-flac --disable-music-cmd \
    --disable-smpegtest &&
    make -j"$jobs" install-hdrs install-lib
}

build_image() {
  cmake -S "$here/sdl-image" -B out -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" "${cmake_target[@]}" &&
    cmake --build out -j "$jobs" && cmake --install out
}

build_in zlib build_zlib
build_in libpng1.6 build_static --disable-tests
build_in libjpeg-turbo build_jpeg
build_in libogg build_static
build_in libvorbis build_static --disable-docs --disable-examples --disable-oggtest
build_in libsdl1.2 build_sdl
build_in sdl-mixer1.2 build_mixer
build_in "" build_image
say "libraries for $target are in $prefix"
echo "$prefix"
