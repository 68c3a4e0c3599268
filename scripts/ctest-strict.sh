#!/usr/bin/env bash
# Runs ctest in the current build folder with the given arguments, and fails
# when it finds no test or when any test did not run: a skipped test (a missing
# tool, display or package) counts as a failure here, so a green run means
# every test ran.
set -euo pipefail
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
ctest --output-on-failure --no-tests=error "$@" 2>&1 | tee "$log" || status=$?
[ "$status" -eq 0 ] || exit "$status"
if grep -q '(Skipped)' "$log"; then
  echo "ctest-strict: these tests were skipped, which counts as a failure:" >&2
  grep '(Skipped)' "$log" >&2
  exit 1
fi
