#pragma once
// The built-in demo: eight seconds of generated program material at 48 kHz
// in stereo: drum-like transients (kick, snare, hats), a bass line and a
// sustained chord, peaking near -3 dBFS. Deterministic (fixed noise seed).

#include "AudioFile.h"

namespace morvane::host {

class DemoSignal final {
 public:
  DemoSignal() = delete;
  static AudioData Generate(double seconds = 8.0, double sampleRate = 48000.0);
};

}  // namespace morvane::host
