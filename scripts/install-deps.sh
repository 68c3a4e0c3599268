#!/usr/bin/env bash
# Installs the Debian packages one of the two commands needs, only those
# missing: `install-deps.sh demo` for the demo (build the modules and
# morvane-render, render, picture the editor), `install-deps.sh test` for
# every test suite (adds GoogleTest, Google Benchmark, clang, Ardour and gdb
# for the stacks of a host that crashes, Wine and mingw-w64, and the
# code-signing tool of the Windows build).
set -euo pipefail
demo=(
  build-essential cmake pkg-config
  libstb-dev fonts-roboto-unhinted
  libsndfile1-dev libx11-dev libxcursor-dev xvfb xauth
)
test=(
  "${demo[@]}" git python3
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  ardour gdb
  mingw-w64 g++-mingw-w64-x86-64-posix wine64 osslsigncode openssl
)
case "${1:-}" in
  demo) packages=("${demo[@]}") ;;
  test) packages=("${test[@]}") ;;
  *) echo "usage: $0 demo|test" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
