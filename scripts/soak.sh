#!/usr/bin/env bash
# Long runs of the bundled show (data/), for leaks and memory growth; not part of the
# tests, since each takes minutes.
#   1. Renders the whole show at 30 fps with vesk-render built under AddressSanitizer and
#      UndefinedBehaviorSanitizer, leak checking on (third-party leaks are suppressed by
#      scripts/lsan.supp, only where no engine frame is on the stack).
#   2. Plays the show live with the plain vesk and compares its resident memory (VmRSS)
#      at the end with the value after the first 5 seconds, on Mesa's llvmpipe and on
#      softpipe (see compare_rss).
# Without a display both run under xvfb-run with Mesa's software renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
export LIBGL_ALWAYS_SOFTWARE=1

in_display() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$@"
  else
    "$@"
  fi
}

frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT

echo "== Rendering the whole show at 30 fps under ASan+UBSan with leak checking"
BUILD_DIR=build-asan BUILD_TARGETS=vesk-render ./scripts/setup.sh -DVESK_SANITIZE=ON -DVESK_BENCH=OFF
start=$(date +%s)
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=1" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  in_display "$root/build-asan/tools/vesk-render/vesk-render" --out "$frames" --fps 30
echo "Rendered $(find "$frames" -name 'frame-*.png' | wc -l) frames in $(($(date +%s) - start)) s with no sanitizer report"
rm -rf "$frames"/*

echo "== Resident memory of a live run"
BUILD_DIR=build BUILD_TARGETS=vesk ./scripts/setup.sh
# Prints the sampled VmRSS (kB) of the process every half second until it ends.
sample_rss() {
  local pid=$1 began=$SECONDS
  while kill -0 "$pid" 2>/dev/null; do
    local rss
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && echo "$((SECONDS - began)) $rss"
    sleep 0.5
  done
}
live_run() {
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$root/build/app/vesk" >/dev/null 2>&1 &
  local pid=$!
  sample_rss "$pid" >"$frames/rss"
  wait "$pid"
}
# Mesa's llvmpipe compiles and keeps a shader variant the first time the show draws a
# new combination of GL state (the models, which appear after 5 s, and the captures),
# so under it the process grows with the show's variety, inside the driver. softpipe
# interprets its shaders and keeps no such cache: its run shows the engine's own memory,
# and only that one is held to 5%.
compare_rss() {
  local driver=$1 limit=$2
  GALLIUM_DRIVER=$driver in_display bash -c \
    "$(declare -f sample_rss live_run); root='$root' frames='$frames' live_run"
  awk -v driver="$driver" -v limit="$limit" '$1 <= 5 {early = $2} {last = $2; end = $1}
       END {
         change = (last - early) * 100.0 / early
         printf "%s: VmRSS after 5 s %d kB, at the end (%d s) %d kB: %+.2f%%\n",
                driver, early, end, last, change
         exit (limit != "" && (change > limit || change < -limit))
       }' "$frames/rss"
}
compare_rss llvmpipe ""
compare_rss softpipe 5
