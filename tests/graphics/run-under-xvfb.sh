#!/bin/sh
# Runs a test program under a virtual X server; exit status 77 (skipped)
# when xvfb-run is not installed.
command -v xvfb-run > /dev/null 2>&1 || { echo "SKIP: xvfb-run is not installed"; exit 77; }
# -noreset: without it the server resets whenever its last client disconnects,
# and a test that connects during that reset finds no display and is skipped.
exec xvfb-run -a -s '-screen 0 1920x1200x24 -noreset' "$@"
