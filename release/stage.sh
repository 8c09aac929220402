# The steps of scripts/release.sh, which sources this from the repository's root ($root)
# with $build_dir set to the host build's absolute path.

# The libraries every Linux desktop has, which a release must not carry: the C library,
# OpenGL (libglvnd's libraries), X11 and the C++ run time.
linux_system_libraries='^(linux-vdso|ld-linux-x86-64|libc|libm|libdl|libpthread|librt|libGL|libGLX|libOpenGL|libGLdispatch|libX[A-Za-z0-9]*|libX11-xcb|libxcb[a-z0-9-]*|libbsd|libmd|libstdc\+\+|libgcc_s)\.so'
# The DLLs every 64-bit Windows has.
windows_system_dlls='^(kernel32|user32|gdi32|winmm|opengl32|glu32|msvcrt|advapi32|shell32|ole32|oleaut32|imm32|version|dxguid|ddraw|dsound|dinput|dinput8|ws2_32|setupapi|ucrtbase|api-ms-win-.*)\.dll$'

release_packages() {
  grep -v '^#' release/packages.txt | tr '\n' ' '
}

# NAME for the archives: the show folder's name with every byte but letters, digits,
# ".", "_" and "-" turned into "-", no leading dot or dash.
safe_name() {
  local name
  name=$(printf '%s' "$1" | LC_ALL=C tr -c 'A-Za-z0-9._-' '-' | sed 's/^[.-]*//')
  echo "${name:-show}"
}

# The nearest folder of a path (itself or one above it) that exists.
existing_ancestor() {
  local path=$1
  while [ ! -e "$path" ] && [ ! -L "$path" ]; do path=$(dirname -- "$path"); done
  echo "$path"
}

# Whether the archives can be written into out, whose nearest existing folder is base:
# base is a folder this user may write into, as a trial folder made there shows. False
# after a line naming the folder.
check_out_folder() {
  local out=$1 base=$2 trial
  if [ ! -d "$base" ]; then
    echo "release: cannot write the archives into $out: $base is not a folder" >&2
    return 1
  fi
  if ! trial=$(mktemp -d -p "$base" .vesk-release-XXXXXX 2>/dev/null); then
    echo "release: cannot write the archives into $out: $base is not writable" >&2
    return 1
  fi
  rmdir -- "$trial"
}

# Removes the folders of out that did not exist when it was base, where they are empty.
remove_made_folders() {
  local path=$1 base=$2
  while [ "$path" != "$base" ] && rmdir -- "$path" 2>/dev/null; do
    path=$(dirname -- "$path")
  done
}

# Removes from out the archives named that are files: a run that makes some of a show's
# archives leaves none of an earlier run beside them, which a party would take for
# this run's. Says which it removed, and which it could not.
remove_earlier_archives() {
  local out=$1 archive removed=()
  shift
  for archive in "$@"; do
    [ -f "$out/$archive" ] || [ -L "$out/$archive" ] || continue
    if rm -f -- "$out/$archive"; then
      removed+=("$archive")
    else
      echo "release: $out/$archive is of an earlier run and could not be removed" >&2
    fi
  done
  [ ${#removed[@]} -eq 0 ] ||
    echo "release: removed ${removed[*]} from $out: they were of an earlier run" >&2
}

# Whether a file the script names can go into a release: relative, inside the show's
# folder, a name Windows can unpack, and UTF-8, which the zip archives say their names
# are.
is_releasable_name() {
  case "/$1/" in
    //* | */../*) return 1 ;;
  esac
  case "$1" in
    *\\* | *:* | *\** | *\?* | *\"* | *\<* | *\>* | *\|*) return 1 ;;
  esac
  iconv -f UTF-8 -t UTF-8 <<<"$1" >/dev/null 2>&1
}

# The files the show names, one a line, each after its kind and a blank ("font
# data/letters.ttf", see vesk-preview --file-kinds), read with the libraries in
# prefix/lib (for an empty prefix, the system's): with the Linux release's, a picture
# only the build machine's SDL_image reads is refused too. False after the diagnostics.
list_show_files() {
  local show=$1 preview=$2 prefix=$3 list line file
  list=$(cd "$show" && SDL_AUDIODRIVER=dummy LD_LIBRARY_PATH="${prefix:+$prefix/lib}" \
    "$preview" --file-kinds) || return 1
  while IFS= read -r line; do
    file=${line#* }
    if ! is_releasable_name "$file"; then
      echo "release: $file: a release holds only files inside the show's folder whose names Windows accepts, in UTF-8" >&2
      return 1
    fi
  done <<<"$list"
  echo "$list"
}

# The names alone of a list_show_files list, and those of its fonts.
file_names() {
  sed 's/^[a-z]* //' "$1"
}

font_names() {
  sed -n 's/^font //p' "$1"
}

# The program build_engine makes for a target.
engine_program() {
  local program=vesk
  [ "$1" = windows-x64 ] && program=vesk.exe
  echo "$build_dir/release/$1/app/$program"
}

# Builds vesk for a target against the libraries in prefix, into engine_program's path.
build_engine() {
  local target=$1 prefix=$2
  local dir="$build_dir/release/$target"
  local kissfft
  kissfft=$(engine_source kissfft) || return 1
  local options=(-DVESK_ENGINE_ONLY=ON -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS=
    -DVESK_KISSFFT_SOURCE="$kissfft")
  if [ "$target" = windows-x64 ]; then
    # No MinGW C++ run time DLLs beside vesk.exe. On Linux the system's libstdc++ serves:
    # a static one brings in code that needs the build machine's glibc 2.36.
    options+=(-DCMAKE_TOOLCHAIN_FILE="$root/release/mingw-w64.cmake" -DVESK_RELEASE_PREFIX="$prefix"
      "-DCMAKE_EXE_LINKER_FLAGS=-static-libgcc -static-libstdc++")
  else
    # vesk finds its libraries in lib/ beside it, wherever the release is unpacked; no
    # path of this machine goes into it.
    options+=(-DCMAKE_SKIP_BUILD_RPATH=OFF -DCMAKE_BUILD_WITH_INSTALL_RPATH=ON
      "-DCMAKE_INSTALL_RPATH=\$ORIGIN/lib" -DCMAKE_INSTALL_RPATH_USE_LINK_PATH=OFF)
  fi
  echo "release: building vesk for $target" >&2
  # CPATH puts the prefix's <SDL/...> headers before the build machine's.
  PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH="" CPATH="$prefix/include" \
    cmake -S "$root" -B "$dir" "${options[@]}" >/dev/null
  CPATH="$prefix/include" cmake --build "$dir" -j "${VESK_RELEASE_JOBS:-2}" --target vesk >/dev/null
}

copy_show_files() {
  local show=$1 files=$2 dir=$3 file
  while IFS= read -r file; do
    mkdir -p "$dir/$(dirname "$file")"
    cp -- "$show/$file" "$dir/$file"
  done <"$files"
}

# README.txt of a release from release/readme-SYSTEM.txt: README FILE NAME SYSTEM.
write_readme() {
  sed "s|@NAME@|$2|" "release/readme-$3.txt" >"$1"
}

# The archives. Zip entries carry their names in UTF-8 with the flag that says so (bsdtar
# sets it when the locale is UTF-8; Info-ZIP's zip never does), so that unzippers do not
# read them as code page 437. FOLDER NAME ARCHIVE: packs FOLDER/NAME.
pack_zip() {
  (cd "$1" && LC_ALL=C.UTF-8 bsdtar --format zip --options zip:compression=deflate \
    -cf "$3" "$2")
}

pack_tar() {
  (cd "$1" && tar --owner=0 --group=0 -czf "$3" "$2")
}

# Names in a release's README.txt the font files among the show's files (fonts, a list
# of font_names): a font carries a licence of its own, which whoever passes the release
# on needs to know of.
note_fonts() {
  local readme=$1 fonts=$2
  [ -s "$fonts" ] || return 0
  {
    echo
    echo "The show's words are drawn with these font files, each under its own licence:"
    sed 's/^/    /' "$fonts"
  } >>"$readme"
}

# Copies the libraries program loads that are not the system's, found with ldd with the
# prefix's libraries first, into lib/ beside it.
bundle_linux_libraries() {
  local program=$1 prefix=$2 lib=$3 name path
  while read -r name path; do
    [[ $name =~ $linux_system_libraries ]] && continue
    if [ -z "$path" ] || [ ! -f "$path" ]; then
      echo "release: vesk needs $name, which cannot be found" >&2
      return 1
    fi
    cp -L -- "$path" "$lib/$name"
    strip --strip-unneeded "$lib/$name"
  done < <(LD_LIBRARY_PATH="$prefix/lib" ldd "$program" |
    awk '$2 == "=>" { print $1, $3 } $2 != "=>" && $1 !~ /^\// { print $1 }')
}

# The newest GLIBC_ symbol version any of the files needs.
newest_glibc() {
  objdump -T "$@" | grep -o 'GLIBC_[0-9.]*' | sort -u -V | tail -n 1
}

stage_linux() {
  local dir=$1 engine=$2 prefix=$3 show=$4 files=$5 fonts=$6 name=$7
  mkdir -p "$dir/lib"
  cp -- "$engine" "$dir/vesk"
  strip "$dir/vesk"
  bundle_linux_libraries "$dir/vesk" "$prefix" "$dir/lib"
  install -m 755 release/start.sh "$dir/start.sh"
  write_readme "$dir/README.txt" "$name" linux
  note_fonts "$dir/README.txt" "$fonts"
  copy_show_files "$show" "$files" "$dir"
  check_glibc "$dir/vesk" "$dir"/lib/*
}

# The Linux release must run on glibc 2.35 (Ubuntu 22.04, Linux Mint 21): says what it
# needs, and refuses more.
check_glibc() {
  local newest
  newest=$(newest_glibc "$@")
  echo "release: the Linux release needs $newest at the newest" >&2
  if [ "$(printf '%s\n' "$newest" GLIBC_2.35 | sort -V | tail -n 1)" != GLIBC_2.35 ]; then
    echo "release: that is newer than GLIBC_2.35; the release would not run on Ubuntu 22.04" >&2
    return 1
  fi
}

# The DLLs a Windows program or DLL imports by name.
imported_dlls() {
  x86_64-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ { print $3 }'
}

# Copies every DLL program loads that Windows does not have, and the DLLs those load,
# from the prefix or the MinGW-w64 run time, beside it.
bundle_windows_dlls() {
  local file=$1 prefix=$2 dir=$3 dll found
  while read -r dll; do
    [[ ${dll,,} =~ $windows_system_dlls ]] && continue
    [ -f "$dir/$dll" ] && continue
    found=$(find "$prefix/bin" /usr/x86_64-w64-mingw32/lib /usr/lib/gcc/x86_64-w64-mingw32 \
      -name "$dll" -print -quit 2>/dev/null)
    if [ -z "$found" ]; then
      echo "release: $(basename "$file") needs $dll, which is neither built here nor part of Windows" >&2
      return 1
    fi
    cp -- "$found" "$dir/$dll"
    x86_64-w64-mingw32-strip --strip-unneeded "$dir/$dll"
    bundle_windows_dlls "$dir/$dll" "$prefix" "$dir"
  done < <(imported_dlls "$file")
}

stage_windows() {
  local dir=$1 engine=$2 prefix=$3 show=$4 files=$5 fonts=$6 name=$7
  mkdir -p "$dir"
  cp -- "$engine" "$dir/vesk.exe"
  x86_64-w64-mingw32-strip "$dir/vesk.exe"
  bundle_windows_dlls "$dir/vesk.exe" "$prefix" "$dir"
  write_readme "$dir/README.txt" "$name" windows
  note_fonts "$dir/README.txt" "$fonts"
  sed -i 's/$/\r/' "$dir/README.txt"
  copy_show_files "$show" "$files" "$dir"
}
