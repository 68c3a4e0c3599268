#!/usr/bin/env bash
# The 64-bit Windows build: cross-compiles both modules and every test with
# mingw-w64 into build/windows (the AAX module code-signed with osslsigncode),
# runs CTest there under Wine (private prefix in the build folder,
# WINEDEBUG=-all), then checks the module files with the MinGW tools. Exits
# non-zero with one "windows: FAILED ..." line on failure.
#
# Environment: JOBS (parallel jobs, default: number of CPUs, at most 8),
# MORVANE_WINDOWS_LAYERS (the layers to build, as MORVANE_LAYERS; empty: all),
# and the code-signing settings of cmake/MorvaneWindows.cmake (MORVANE_SIGN_CERT,
# MORVANE_SIGN_KEY, MORVANE_SIGN_KEY_PASSWORD_FILE or MORVANE_SIGN_KEY_PASSWORD,
# MORVANE_SIGN_VERIFY_CA); without them the build signs with a test certificate.
# The default leaves out host/ (morvane-render), whose audio files go through
# libsndfile and whose loader uses dlopen: neither exists for Windows here.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
dir="build/windows"
jobs="${JOBS:-$(nproc)}"
[ "$jobs" -gt 8 ] && jobs=8

fail() {
  echo "windows: FAILED: $*" >&2
  exit 1
}
step() { echo "== windows: $* =="; }

for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres x86_64-w64-mingw32-objdump; do
  command -v "$tool" >/dev/null || fail "$tool not found (apt-get install mingw-w64 g++-mingw-w64-x86-64-posix)"
done
# The AAX module is code-signed as part of the build.
for tool in osslsigncode openssl; do
  command -v "$tool" >/dev/null || fail "$tool not found (apt-get install osslsigncode openssl)"
done
[ -x /usr/lib/wine/wine64 ] || fail "/usr/lib/wine/wine64 not found (apt-get install wine64)"
[ -f /usr/src/googletest/googletest/src/gtest-all.cc ] || fail "GoogleTest sources missing (apt-get install googletest)"
command -v Xvfb >/dev/null || fail "Xvfb not found (apt-get install xvfb)"

layers="${MORVANE_WINDOWS_LAYERS-engine;resources;sdk/vst3;sdk/aax;framework;plugin;vst3;aax}"

has_layer() {  # name: whether the build includes that layer
  [ -z "$layers" ] || grep -q "\(^\|;\)$1\(\$\|;\)" <<<"$layers"
}

mkdir -p "$(dirname "$dir")"
step "configure ($dir)"
cmake -S . -B "$dir" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_WERROR=ON \
  -DMORVANE_LAYERS="$layers" >"$dir.configure.log" 2>&1 ||
  { tail -n 30 "$dir.configure.log" >&2; fail "configure (log: $dir.configure.log)"; }

step "build"
cmake --build "$dir" -j "$jobs" || fail "cross build"

xvfb_pid=""
cleanup() {
  WINEPREFIX="$root/$dir/wineprefix" /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  return 0
}
trap cleanup EXIT

# The editor test opens real windows, which Wine draws on an X display: a
# private Xvfb (it picks a free display number itself).
display_file="$dir/xvfb.display"
: >"$display_file"
Xvfb -displayfd 9 -screen 0 1600x1200x24 -nolisten tcp 9>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
[ -s "$display_file" ] || fail "Xvfb did not start"
export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"

# The wrapper creates the prefix once and keeps one Wine server alive between
# test programs; it is stopped at the end (only this prefix's server).
wine_wrapper="$dir/morvane-wine.sh"
[ -x "$wine_wrapper" ] || fail "Wine wrapper $wine_wrapper missing (tests disabled?)"
# A server left from the build (which creates the prefix) has no display:
# stop it, so that the one the tests use starts with DISPLAY set.
WINEPREFIX="$root/$dir/wineprefix" /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
"$wine_wrapper" --init || fail "Wine prefix"

step "tests under Wine"
# Tests that drive a Linux host program (label "ardour") have no meaning here.
# A test that fails is run once more before the run counts as failed: a Wine
# process now and then fails to start under a loaded machine (no output, exit
# within milliseconds). The same tests run without retries in the three Linux
# builds, so a test that is really flaky is still caught there.
(cd "$dir" && bash "$root/scripts/ctest-strict.sh" -j "$jobs" --timeout 300 -LE ardour --repeat until-pass:2) ||
  fail "CTest under Wine"

step "module files"
check_module() {  # path, expected exports...
  local path="$1"; shift
  [ -f "$path" ] || fail "module $path was not built"
  local dump
  dump="$(x86_64-w64-mingw32-objdump -p "$path")" || fail "objdump cannot read $path"
  local imports exports
  imports="$(sed -n 's/^\s*DLL Name: //p' <<<"$dump" | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')"
  exports="$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | sed -n 's/^\s*\[ *[0-9]*\] //p' | sort | tr '\n' ' ')"
  local want
  want="$(printf '%s\n' "$@" | sort | tr '\n' ' ')"
  [ "$exports" = "$want" ] || fail "$path exports '$exports', expected '$want'"
  for dll in $imports; do
    case "$dll" in
      kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll | advapi32.dll | version.dll) ;;
      *) fail "$path imports $dll (only system DLLs are allowed; the C++ run-time must be static)" ;;
    esac
  done
  echo "$path: exports $exports; imports $imports"
}
if has_layer vst3; then
  check_module "$dir/Morvane.vst3/Contents/x86_64-win/Morvane.vst3" GetPluginFactory InitDll ExitDll
fi
if has_layer aax; then
  check_module "$dir/Morvane.aaxplugin/Contents/x64/Morvane.aaxplugin" ACFStartup ACFShutdown \
    ACFRegisterPlugin ACFRegisterComponent ACFGetClassFactory ACFCanUnloadNow ACFGetSDKVersion
fi

# The demo rendered at 64-bit precision through the Linux Morvane.vst3 (by
# morvane-render) and through the Windows one (by morvane-windows-render under
# Wine, the same instance driver and renderer). The Windows C run-time's exp,
# log, log10, log1p and pow round a few arguments differently from glibc's, so
# the two are compared within 1e-12 (240 dB below full scale), once with the
# demo generated on each platform and once with the Linux demo as the Windows
# input (then only the plug-in's own arithmetic differs).
render="$dir/tests/windows/morvane-windows-render.exe"
if has_layer vst3; then
  [ -f "$render" ] || fail "$render was not built"
  step "render comparison with the Linux build"
  ref="build/windows-reference"
  cmake -S . -B "$ref" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_BUILD_TESTS=OFF \
    -DMORVANE_LAYERS="engine;resources;sdk/vst3;framework;plugin;vst3;host" >"$ref.configure.log" 2>&1 ||
    { tail -n 30 "$ref.configure.log" >&2; fail "configure of the Linux reference (log: $ref.configure.log)"; }
  cmake --build "$ref" -j "$jobs" --target morvane-render >/dev/null || fail "build of the Linux morvane-render"
  out="$dir/render"
  mkdir -p "$out"
  linux_render="$ref/host/morvane-render"
  module="$dir/Morvane.vst3/Contents/x86_64-win/Morvane.vst3"
  "$linux_render" --quiet --force --precision 64 "$out/demo-linux.wav" || fail "Linux render of the demo"
  # Bypass 0 passes the input through unchanged: the Linux demo itself.
  "$linux_render" --quiet --force --precision 64 --set Bypass=0 "$out/demo-input-linux.wav" || fail "Linux dry render"
  "$wine_wrapper" "$render" "$module" "$out/demo-windows.wav" --write-input "$out/demo-input-windows.wav" ||
    fail "Windows render of the demo"
  "$wine_wrapper" "$render" "$module" "$out/demo-windows-linux-input.wav" --input "$out/demo-input-linux.wav" ||
    fail "Windows render of the Linux demo"
  compare() {  # label, a, b
    local summary
    summary="$("$wine_wrapper" "$render" --compare "$2" "$3" 1e-12 | tr -d '\r')" ||
      fail "$1: Windows and Linux differ by more than 1e-12: $summary"
    echo "$1: $summary"
  }
  compare "demo input (generated on each platform)" "$out/demo-input-windows.wav" "$out/demo-input-linux.wav"
  compare "demo output (each platform's demo)" "$out/demo-windows.wav" "$out/demo-linux.wav"
  compare "demo output (the same input)" "$out/demo-windows-linux-input.wav" "$out/demo-linux.wav"
fi

echo "windows: cross build and all tests under Wine passed"
