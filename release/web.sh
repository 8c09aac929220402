# The web release's steps, sourced by scripts/release.sh (and the web tests' maker) from
# the repository's root ($root).

# Debian packages the web release needs: Emscripten with its own SDL, GL emulation and
# stb_image, and node (Emscripten's compiler runs on it).
web_packages() {
  echo emscripten nodejs libarchive-tools
}

# Builds vesk.js and vesk.wasm with Emscripten into $1/web (default build-web/web).
# Needs no network: Debian's Emscripten carries its libraries.
build_web_engine() {
  local dir=${1:-$root/build-web}
  # Debian's Emscripten finds Debian's acorn (a node module) only through NODE_PATH.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  echo "release: building vesk for the web" >&2
  # A configuration stopped half-way has a cache but no Makefile.
  if [ ! -f "$dir/CMakeCache.txt" ] || [ ! -f "$dir/Makefile" ]; then
    emcmake cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$dir" -j "${VESK_RELEASE_JOBS:-2}" --target vesk-web >/dev/null
}

# Whether every file the show names is one a browser build reads: pictures as PNG, JPEG
# or BMP (stb_image), the soundtrack as Ogg Vorbis or WAV (the browser's own decoders).
# False after a line naming the first that is not.
check_web_files() {
  local files=$1 file
  while IFS= read -r file; do
    case "${file,,}" in
      *.png | *.jpg | *.jpeg | *.bmp | *.ogg | *.wav | *.3ds | */script.txt) ;;
      *)
        echo "release: $file: a web release reads pictures as PNG, JPEG or BMP and the soundtrack as Ogg Vorbis or WAV" >&2
        return 1
        ;;
    esac
  done <"$files"
}

# The page: web/page/index.html with the show's name as its first title (the engine
# puts the show's own in its place) and the list of files the page gives the engine.
write_web_page() {
  local page=$1 name=$2 files=$3 list="" file
  while IFS= read -r file; do
    # is_releasable_name has refused quotes, backslashes and angle brackets.
    list+="${list:+, }\"$file\""
  done <"$files"
  # "&" would stand for the matched text in sed's replacement.
  list=${list//&/\\&}
  sed -e "s|@TITLE@|$name|g" -e "s|/\*@FILES@\*/\[\]|[$list]|" web/page/index.html >"$page"
}

stage_web() {
  local dir=$1 engine=$2 show=$3 files=$4 name=$5
  mkdir -p "$dir"
  cp -- "$engine/vesk.js" "$engine/vesk.wasm" "$dir/"
  write_web_page "$dir/index.html" "$name" "$files"
  write_readme "$dir/README.txt" "$name" web
  copy_show_files "$show" "$files" "$dir"
}
