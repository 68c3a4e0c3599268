#!/usr/bin/env bash
# The test command. Installs what is missing, then builds and runs every
# suite, in order: the normal build (warnings as errors, benchmarks built), a
# clang build (warnings as errors), an ASan+UBSan build and a TSan build, each
# running the whole CTest suite; then the Windows build under Wine and a
# bounded libFuzzer run. Every suite runs: a missing script, tool or package
# fails the run, and so does a CTest run that finds no test or skips one.
# JOBS=N limits the parallel jobs (default: the number of CPUs).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh test
export JOBS="${JOBS:-$(nproc)}"

run_build() {  # name, extra cmake args...
  local dir="build/$1"; shift
  cmake -S . -B "$dir" -DMORVANE_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
  (cd "$dir" && bash "$root/scripts/ctest-strict.sh" -j "$JOBS" --timeout 900)
}

echo "== normal build =="
run_build normal -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_BUILD_BENCH=ON
echo "== clang build =="
run_build clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
echo "== address + undefined sanitizer build =="
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_build asan -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=address
echo "== thread sanitizer build =="
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  run_build tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_SANITIZE=thread
echo "== windows cross build under wine =="
bash scripts/run-windows-tests.sh
echo "== bounded fuzz run =="
bash scripts/run-fuzz.sh
echo "all suites passed"
