#!/usr/bin/env bash
# The main job on a fresh Debian machine: installs what the build needs,
# builds both modules and morvane-render into build/demo, renders the built-in
# demo through Morvane.vst3 into out/demo.wav and saves a picture of the
# editor as out/editor.png.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=Release -DMORVANE_BUILD_TESTS=OFF
cmake --build build/demo -j"${JOBS:-$(nproc)}"

mkdir -p out
render=build/demo/host/morvane-render
bundle=build/demo/Morvane.vst3

"$render" --plugin "$bundle" --set Threshold=-24 --set Ratio=4:1 --set Attack=1ms --set Gain=6 out/demo.wav
echo "wrote out/demo.wav"

# The editor picture needs an X display; use a virtual one when there is none.
# A build without an editor reports so; the demo itself has succeeded by then.
png=(--plugin "$bundle" --quiet --editor-png out/editor.png)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  capture=(xvfb-run -a "$render" "${png[@]}")
else
  capture=("$render" "${png[@]}")
fi
if "${capture[@]}"; then
  echo "wrote out/editor.png"
else
  echo "note: no editor picture was written (see the message above)"
fi
