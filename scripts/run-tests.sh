#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test suite:
# the normal build (warnings as errors), an ASan+UBSan build and a TSan build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
jobs="$(nproc)"

run_build() {  # name, extra cmake args...
  local dir="build/$1"; shift
  cmake -S . -B "$dir" -DMORVANE_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 900)
}

echo "== normal build =="
run_build normal -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_BUILD_BENCH=ON
echo "== address + undefined sanitizer build =="
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_build asan -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=address
echo "== thread sanitizer build =="
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  run_build tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_SANITIZE=thread
if [ -x scripts/run-windows-tests.sh ]; then
  echo "== windows cross build under wine =="
  bash scripts/run-windows-tests.sh
fi
if [ -x scripts/run-fuzz.sh ]; then
  echo "== bounded fuzz run =="
  bash scripts/run-fuzz.sh
fi
echo "all suites passed"
