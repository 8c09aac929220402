# Debian source packages for the release libraries; sourced by release/libraries.sh.

# The pinned "package=version" lines of a sources file.
pinned_sources() {
  grep -v '^[[:space:]]*\(#\|$\)' "$1"
}

# Where dpkg-source unpacks a package: NAME-UPSTREAM, the version without its epoch and
# Debian revision.
source_dir() {
  local src=$1 pins=$2 package=$3 pin version
  pin=$(pinned_sources "$pins" | grep "^$package=")
  version=${pin#*=}
  version=${version#*:}
  echo "$src/$package-${version%-*}"
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# apt-get source needs deb-src entries. They are made from the machine's own deb entries
# for Debian's archive, so the sources come from the archive its packages come from.
ensure_deb_src() {
  local probe=$1 list=/etc/apt/sources.list.d/vesk-release-src.sources
  local known
  # Captured whole: grep -q would stop reading at the first match, and apt-cache, writing
  # on, would die of SIGPIPE and fail the pipeline.
  known=$(apt-cache showsrc "${probe%%=*}" 2>/dev/null || true)
  if [ "$(grep -c -x "Version: ${probe#*=}" <<<"$known")" -gt 0 ]; then
    return 0
  fi
  if [ ! -f "$list" ]; then
    echo "release: adding deb-src entries beside the deb ones ($list)" >&2
    local entries
    entries=$(deb_src_entries)
    if [ -z "$entries" ]; then
      echo "release: this machine has no deb entry for Debian's archive to take deb-src from" >&2
      return 1
    fi
    echo "$entries" | as_root tee "$list" >/dev/null
  fi
  as_root apt-get update -qq
}

# deb822 stanzas of Debian's archive (debian.sources) with their type set to deb-src;
# one-line "deb" entries of sources.list become deb-src stanzas too.
deb_src_entries() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && [ "$file" != /etc/apt/sources.list.d/vesk-release-src.sources ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb/ && /(^|\n)URIs:[^\n]*debian/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file"
  done
  [ -f /etc/apt/sources.list ] || return 0
  awk '$1 == "deb" && $2 ~ /debian/ {
         uri = $2; suite = $3; comps = ""
         for (i = 4; i <= NF; ++i) comps = comps (comps == "" ? "" : " ") $i
         printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n\n", uri, suite, comps
       }' /etc/apt/sources.list
}

# Downloads and unpacks every pinned package (Debian's patches applied) into src, once;
# run with errexit in force, by one process at a time.
fetch_sources() {
  local src=$1 pins=$2 pin
  mkdir -p "$src"
  local missing=()
  while read -r pin; do
    [ -d "$(source_dir "$src" "$pins" "${pin%%=*}")" ] || missing+=("$pin")
  done < <(pinned_sources "$pins")
  [ ${#missing[@]} -eq 0 ] && return 0
  ensure_deb_src "${missing[0]}" || return 1
  echo "release: fetching Debian sources: ${missing[*]}" >&2
  # Unpacked into src.part and moved in whole: a fetch that stops half-way leaves no
  # source tree that a later run would take for a complete one. src.part is the caller's
  # to remove then (the fetch runs in the background, see release/steps.sh).
  local part=$src.part
  rm -rf "$part"
  mkdir -p "$part"
  (cd "$part" && apt-get source -qq "${missing[@]}" >/dev/null)
  for pin in "${missing[@]}"; do
    mv "$(source_dir "$part" "$pins" "${pin%%=*}")" "$src/"
  done
  rm -rf "$part"
}
