#!/usr/bin/env bash
# Installs what the web tests need beyond the build: Emscripten and Chromium from
# Debian's archive (with node and npm where the machine has none), and puppeteer-core,
# which drives Chromium, from the npm registry into $VESK_WEB_TOOLS (default
# ~/.cache/vesk-web; no browser is downloaded: the tests use Debian's). Whatever cannot
# be installed is named on stderr, and the script still ends with status 0: the web tests
# then skip, saying what is missing.
set -uo pipefail
tools=${VESK_WEB_TOOLS:-${XDG_CACHE_HOME:-$HOME/.cache}/vesk-web}
puppeteer_version=22.15.0

say() { echo "web tools: $*" >&2; }

apt_install() {
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq &&
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 \
      install -y -qq --no-install-recommends "$@" >/dev/null
}

missing=()
command -v emcc >/dev/null || missing+=(emscripten)
command -v chromium >/dev/null || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
# A node from elsewhere (NodeSource's) brings its own npm, which Debian's would conflict with.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_install "${missing[@]}" || say "could not install ${missing[*]}"
fi

if [ ! -f "$tools/node_modules/puppeteer-core/package.json" ] ||
  [ "$(grep -c -F "\"version\": \"$puppeteer_version\"" \
    "$tools/node_modules/puppeteer-core/package.json")" -eq 0 ]; then
  mkdir -p "$tools"
  [ -f "$tools/package.json" ] || echo '{"name": "vesk-web-tools", "private": true}' >"$tools/package.json"
  if ! (cd "$tools" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent \
    "puppeteer-core@$puppeteer_version" >/dev/null); then
    say "could not install puppeteer-core into $tools"
  fi
fi
exit 0
