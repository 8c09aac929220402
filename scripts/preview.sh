#!/usr/bin/env bash
# Previews a show while it is being written: installs what is missing and builds the
# preview (through scripts/setup.sh), then runs vesk-preview in the show's folder (the
# repository root, whose data/ holds the bundled show, when none is given). Arguments
# after the folder go to vesk-preview, e.g. --at '#8.0' or --check.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
folder="${1:-$root}"
[ $# -gt 0 ] && shift
folder="$(cd "$folder" && pwd)"

build_dir=${BUILD_DIR:-build}
(cd "$root" && BUILD_DIR=$build_dir BUILD_TARGETS=vesk-preview ./scripts/setup.sh)
preview="$root/$build_dir/tools/vesk-preview/vesk-preview"

cd "$folder"
if [ -n "${DISPLAY:-}" ] || [ "${1:-}" = "--check" ]; then
  exec "$preview" "$@"
fi
echo "No display: the preview runs under Xvfb, where nobody sees it; try --check."
exec xvfb-run -a -s "-screen 0 1024x768x24" "$preview" "$@"
