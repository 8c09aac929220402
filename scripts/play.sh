#!/usr/bin/env bash
# Plays the bundled show, data/script.txt: installs what is missing and builds (through
# scripts/setup.sh), then runs vesk from the repository root in a window until the show
# ends (or Escape). Without a display it plays under Xvfb, invisibly, to the end. Every
# program the README tells users to run is built too: whoever plays a show is about to
# write one (vesk-preview), render it (vesk-render) or look into its models (model-info).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
# The programs alone: playing needs neither the tests nor the benchmarks.
BUILD_DIR=$build_dir BUILD_TARGETS="vesk vesk-preview vesk-render model-info" ./scripts/setup.sh
engine="$PWD/$build_dir/app/vesk"

if [ -n "${DISPLAY:-}" ]; then
  exec "$engine"
fi
echo "No display: playing the show under Xvfb until it ends."
# -noreset: SDL looks at the display once before it opens it; Xvfb would otherwise reset
# when that first look leaves, and the real connection could meet the reset.
exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$engine"
