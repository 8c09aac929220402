#!/bin/sh
# A stand-in for ssh that GNU parallel (--ssh) reaches render nodes through: the node
# is a folder of its own under $VESK_NODES, and the command runs there on this machine,
# with no X server, as on a render node of a farm. rsync comes this way too.
set -eu
while [ $# -gt 0 ]; do
  case $1 in
    -l | -p | -o) shift 2 ;;
    -*) shift ;;
    *) break ;;
  esac
done
node=${1:?the node to run on}
shift
[ "${1:-}" = "--" ] && shift
mkdir -p "$VESK_NODES/$node"
cd "$VESK_NODES/$node"
unset DISPLAY SDL_VIDEODRIVER
# An ssh login sets the user's shell; parallel's worker on the node runs the job with
# $SHELL, and without it the job does nothing and still ends with status 0.
export SHELL=/bin/sh
exec sh -c "$*"
