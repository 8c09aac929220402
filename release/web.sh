# The web release's steps, sourced by scripts/release.sh (and the web tests' maker) from
# the repository's root ($root).

# Debian packages the web release needs: Emscripten with its own SDL and GL emulation,
# node (Emscripten's compiler runs on it) and stb_image, the page's picture decoder.
web_packages() {
  echo emscripten nodejs libarchive-tools libstb-dev
}

# Builds vesk.js and vesk.wasm with Emscripten into $1/web (default build-web/web).
# Debian's Emscripten carries SDL and GL; kissfft, which the music's analysis needs,
# comes from Debian's source package (release/engine-sources.txt), fetched once.
build_web_engine() {
  local dir=${1:-$root/build-web} kissfft
  # Debian's Emscripten finds Debian's acorn (a node module) only through NODE_PATH.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  if ! kissfft=$(engine_source kissfft); then
    echo "release: kissfft's sources cannot be fetched; vesk for the web needs them" >&2
    return 1
  fi
  echo "release: building vesk for the web" >&2
  emcmake cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release \
    -DVESK_KISSFFT_SOURCE="$kissfft" >/dev/null
  cmake --build "$dir" -j "${VESK_RELEASE_JOBS:-2}" --target vesk-web >/dev/null
}

# Whether every file the show ($2) names (the list $1 of list_show_files) is one a
# browser build reads: pictures as PNG, JPEG or BMP that the page's stb_image decodes (the
# checker $3, web-picture-check, is built with it), the soundtrack as Ogg Vorbis or WAV
# (the browser's own decoders); models, shaders, fonts and the script the engine reads
# itself. A shader is known by its name. False after a line naming the first that is not,
# or every picture the page cannot read.
check_web_files() {
  local kinds=$1 show=$2 checker=$3 line file pictures=()
  while IFS= read -r line; do
    file=${line#* }
    case "${line%% *}:${file,,}" in
      picture:*.png | picture:*.jpg | picture:*.jpeg | picture:*.bmp) pictures+=("$file") ;;
      music:*.ogg | music:*.wav | model:*.3ds | script:* | font:*) ;;
      shader:*.frag | shader:*.glsl | shader:*.fs | shader:*.fsh) ;;
      *)
        echo "release: $file: a web release reads pictures as PNG, JPEG or BMP and the soundtrack as Ogg Vorbis or WAV (shaders: .frag, .glsl, .fs or .fsh files)" >&2
        return 1
        ;;
    esac
  done <"$kinds"
  [ ${#pictures[@]} -eq 0 ] || (cd "$show" && "$checker" "${pictures[@]}")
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
  local dir=$1 engine=$2 show=$3 files=$4 fonts=$5 name=$6
  mkdir -p "$dir"
  cp -- "$engine/vesk.js" "$engine/vesk.wasm" "$dir/"
  write_web_page "$dir/index.html" "$name" "$files"
  write_readme "$dir/README.txt" "$name" web
  note_fonts "$dir/README.txt" "$fonts"
  copy_show_files "$show" "$files" "$dir"
}
