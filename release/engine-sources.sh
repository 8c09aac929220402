# The sources that the release builds compile into vesk itself (release/engine-sources.txt);
# sourced by scripts/release.sh after release/sources.sh, whose fetching it uses. Apart
# from sources.sh, which the library cache's recipe covers, so the libraries are not
# built again for it.

# The unpacked sources of a package of release/engine-sources.txt, fetched once into the
# release cache's src/; prints the folder. False after apt's lines when they cannot be
# fetched.
engine_source() {
  local package=$1 pins=$root/release/engine-sources.txt
  local src=${VESK_RELEASE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vesk-release}/src
  fetch_sources "$src" "$pins" >&2 || return 1
  source_dir "$src" "$pins" "$package"
}
