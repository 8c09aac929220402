#!/bin/sh
# Plays the show of this folder. vesk reads data/script.txt of the folder it is started
# in, and loads SDL, SDL_image and SDL_mixer from lib/ here rather than from the system.
here=$(dirname "$(readlink -f "$0")")
cd "$here" || exit 1
LD_LIBRARY_PATH="$here/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" exec ./vesk "$@"
