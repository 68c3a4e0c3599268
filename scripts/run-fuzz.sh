#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs every
# program named *_fuzz for a bounded time from the seed corpus committed in
# fuzz/<folder>/corpus/. Exits non-zero when a run finds a crash.
# MORVANE_FUZZ_SECONDS sets the time per program (default 60).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build/fuzz"
seconds="${MORVANE_FUZZ_SECONDS:-60}"
jobs="${JOBS:-$(nproc)}"

cmake -S "$root" -B "$dir" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVANE_BUILD_FUZZ=ON -DMORVANE_BUILD_TESTS=OFF \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
cmake --build "$dir" --target morvane_fuzzers -j "$jobs"

status=0
found=0
while IFS= read -r program; do
  found=1
  name="$(basename "$program")"
  folder="$(basename "$(dirname "$program")")"
  seeds="$root/fuzz/$folder/corpus"
  work="$dir/corpus/$name"
  artifacts="$dir/artifacts/$name/"
  mkdir -p "$work" "$artifacts"
  corpora=("$work")
  [ -d "$seeds" ] && corpora+=("$seeds")
  echo "== $name: ${seconds}s =="
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$program" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$artifacts" "${corpora[@]}"; then
    echo "$name found a failure; inputs in $artifacts" >&2
    status=1
  fi
done < <(find "$dir" -type f -executable -name '*_fuzz' | sort)

if [ "$found" -eq 0 ]; then
  echo "no fuzz programs were built" >&2
  exit 1
fi
exit "$status"
