#!/usr/bin/env bash
# Builds and runs every test twice: a plain build, then one under AddressSanitizer and
# UndefinedBehaviorSanitizer. Tests that render need an X display; without one they
# run under xvfb-run with Mesa's software renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

run_ctest() {
  local dir=$1
  if [ -z "${DISPLAY:-}" ]; then
    # -noreset: Xvfb otherwise resets whenever its last client leaves, and a test that
    # connects during the reset fails with "Couldn't open X11 display".
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  else
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  fi
}

export LIBGL_ALWAYS_SOFTWARE=1
BUILD_DIR=build ./scripts/setup.sh
run_ctest build

BUILD_DIR=build-asan ./scripts/setup.sh -DVESK_SANITIZE=ON -DVESK_BENCH=OFF
# Mesa and SDL keep some allocations for the life of the process; those are not ours.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_ctest build-asan
