#!/usr/bin/env bash
# Builds and runs every test twice: a plain build, then one under AddressSanitizer and
# UndefinedBehaviorSanitizer (all but the release and web tests, which make and run the
# releases of scripts/release.sh). The tests that start the programs (CTest label "programs")
# run once more in the plain build on the other SDL 1.2 users have: sdl12-compat, SDL
# 1.2's interface over SDL2, which Debian installs into a library folder of its own.
# Tests that render need an X display; without one they run under xvfb-run with Mesa's
# software renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

run_ctest() {
  local dir=$1
  shift
  if [ -z "${DISPLAY:-}" ]; then
    # -noreset: Xvfb otherwise resets whenever its last client leaves, and a test that
    # connects during the reset fails with "Couldn't open X11 display".
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
      ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@"
  else
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@"
  fi
}

# The folder that holds sdl12-compat's libSDL-1.2.so.0, empty when it is not installed.
compat_sdl_dir() {
  local listed library
  listed=$(dpkg -L libsdl1.2-compat 2>/dev/null || true)
  library=$(grep -m 1 '/libSDL-1\.2\.so\.0$' <<<"$listed" || true)
  [ -n "$library" ] && dirname "$library"
  return 0
}

export LIBGL_ALWAYS_SOFTWARE=1
# The release tests (label "release") make releases and run them, the Windows one under
# Wine; a quick run leaves them out with: ctest --test-dir build -LE release
# shellcheck source=release/stage.sh
source release/stage.sh
# The web tests (label "web") play web releases in headless Chromium; without their
# tools they skip. The build looks for the tools when it is configured, so they are
# installed first: on a fresh machine they would otherwise be missing from the build
# and every web test would skip.
./release/web-tools.sh
EXTRA_PACKAGES="$(release_packages) wine64 unzip python3" BUILD_DIR=build ./scripts/setup.sh
run_ctest build

compat_dir=$(compat_sdl_dir)
if [ -n "$compat_dir" ]; then
  echo "Programs again on SDL 1.2 over SDL2 ($compat_dir)"
  compat_path="$compat_dir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
  # ldd's lines captured whole: "| grep -q" would fail now and then under pipefail, ldd
  # dying of SIGPIPE when grep has stopped reading.
  loaded=$(LD_LIBRARY_PATH="$compat_path" ldd build/app/vesk || true)
  if [ "$(grep -c -F "$compat_dir/libSDL-1.2" <<<"$loaded")" -eq 0 ]; then
    echo "vesk does not load SDL from $compat_dir" >&2
    exit 1
  fi
  # A window of SDL 1.2 over SDL2 draws into a framebuffer object with another depth
  # buffer, so its frames are not byte for byte those of the offscreen context, which
  # this one test compares with the window's.
  LD_LIBRARY_PATH="$compat_path" run_ctest build -L programs \
    -E 'WithoutADisplayShadersGiveTheWindowsLinesAndPixels'
else
  echo "libsdl1.2-compat is not installed: the programs ran on one SDL 1.2 only"
fi

BUILD_DIR=build-asan ./scripts/setup.sh -DVESK_SANITIZE=ON -DVESK_BENCH=OFF
# Mesa and SDL keep some allocations for the life of the process; those are not ours.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The releases are built without the sanitizers; the plain run has tested them.
run_ctest build-asan -LE 'release|web'
