# The web release's steps, sourced by scripts/release.sh (and the web tests' maker) from
# the repository's root ($root).

# Debian packages the web release needs: Emscripten with its own SDL, GL emulation and
# stb_image, and node (Emscripten's compiler runs on it).
web_packages() {
  echo emscripten nodejs zip
}

# Builds vesk.js and vesk.wasm with Emscripten into $1 (default build-web); prints the
# folder that holds them. Needs no network: Debian's Emscripten carries its libraries.
build_web_engine() {
  local dir=${1:-$root/build-web}
  # Debian's Emscripten finds Debian's acorn (a node module) only through NODE_PATH.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  echo "release: building vesk for the web" >&2
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    emcmake cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$dir" -j "${VESK_RELEASE_JOBS:-2}" --target vesk-web >/dev/null
  echo "$dir/web"
}
