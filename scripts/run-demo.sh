#!/usr/bin/env bash
# The main job on a fresh Debian machine: installs what the build needs,
# builds both modules and morvane-render into build/demo, renders the built-in
# demo through Morvane.vst3 into out/demo.wav and saves a picture of the
# editor as out/editor.png.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh demo

cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=Release -DMORVANE_BUILD_TESTS=OFF
cmake --build build/demo -j"${JOBS:-$(nproc)}"

mkdir -p out
render=build/demo/host/morvane-render
bundle=build/demo/Morvane.vst3

settings=(--set Threshold=-24 --set Ratio=4:1 --set Attack=1ms --set Gain=6)

# One run renders the demo and then opens the editor, so the needle shows the
# final meter reading. The editor needs an X display: a virtual one when there
# is none, large enough for the largest editor a state can ask for (1468 x 624
# units at draw scale 2.4 is 3523 x 1497 pixels). Should the picture fail, the
# demo is rendered without it. --force: each run replaces the last one's files.
capture=("$render" --plugin "$bundle" --force "${settings[@]}" --editor-png out/editor.png out/demo.wav)
if [ -z "${DISPLAY:-}" ]; then
  capture=(xvfb-run -a -s "-screen 0 3584x1536x24" "${capture[@]}")
fi
if "${capture[@]}"; then
  echo "wrote out/demo.wav and out/editor.png"
else
  echo "note: no editor picture was written (see the message above); rendering the demo alone"
  "$render" --plugin "$bundle" --force "${settings[@]}" out/demo.wav
  echo "wrote out/demo.wav"
fi
