#!/usr/bin/env bash
# Runs a Windows test program under Wine with the display's DPI set to the
# given value, then puts the prefix's setting back (Wine's default, 96).
# Usage: run-at-dpi.sh DPI morvane-wine.sh program.exe [arguments...]
# The program learns the DPI it should see from MORVANE_TEST_DPI.
set -uo pipefail
dpi="$1"
wine_wrapper="$2"
shift 2
key='HKCU\Control Panel\Desktop'
restore() { "$wine_wrapper" reg delete "$key" /v LogPixels /f >/dev/null 2>&1; }
trap restore EXIT
"$wine_wrapper" reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null || {
  echo "run-at-dpi: cannot set LogPixels" >&2
  exit 1
}
MORVANE_TEST_DPI="$dpi" "$wine_wrapper" "$@"
