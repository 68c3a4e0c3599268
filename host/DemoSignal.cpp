#include "DemoSignal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace morvane::host {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Small deterministic noise source (xorshift), uniform in -1..1.
struct Noise {
  uint32_t state = 0x9E3779B9u;
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
};

double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

}  // namespace

AudioData DemoSignal::Generate(double seconds, double sampleRate) {
  AudioData out;
  out.sampleRate = sampleRate;
  const size_t frames = static_cast<size_t>(std::max(0.0, seconds) * sampleRate);
  out.channels.assign(2, std::vector<double>(frames, 0.0));
  std::vector<double>& left = out.channels[0];
  std::vector<double>& right = out.channels[1];

  const double beat = 60.0 / 120.0;  // 120 BPM
  const double sixteenth = beat / 4.0;
  Noise noise;
  double hatState = 0.0;
  double bassPhase = 0.0;
  double bassLow = 0.0;
  const int bassLine[8] = {36, 36, 43, 41, 36, 36, 39, 43};  // C2 pattern, one note per beat
  const int chord[4] = {60, 63, 67, 70};                      // C minor seventh
  double chordPhase[4] = {0, 0, 0, 0};

  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double inBeat = std::fmod(t, beat);
    const long beatIndex = static_cast<long>(t / beat);
    const double inSixteenth = std::fmod(t, sixteenth);

    // Kick on every beat: a sine falling from 150 Hz to 50 Hz, fast decay.
    const double kick = 0.9 * std::sin(2.0 * kPi * (50.0 * inBeat + (100.0 / 30.0) * (1.0 - std::exp(-inBeat * 30.0)))) *
                        std::exp(-inBeat * 8.0);
    // Snare on beats 2 and 4: noise burst plus a 190 Hz body.
    double snare = 0.0;
    if (beatIndex % 2 == 1)
      snare = (0.45 * noise.Next() + 0.25 * std::sin(2.0 * kPi * 190.0 * inBeat)) * std::exp(-inBeat * 18.0);
    // Closed hats on sixteenths: high-passed noise.
    const double n = noise.Next();
    const double hp = n - hatState;
    hatState = n;
    const double hat = 0.12 * hp * std::exp(-inSixteenth * 90.0);
    // Bass: a saw through a one-pole low-pass, one note per beat, gated.
    const int note = bassLine[beatIndex % 8];
    bassPhase += MidiToHz(note) / sampleRate;
    bassPhase -= std::floor(bassPhase);
    const double saw = 2.0 * bassPhase - 1.0;
    bassLow += 0.08 * (saw - bassLow);
    const double bassEnv = std::min(1.0, inBeat * 200.0) * std::exp(-inBeat * 2.5);
    const double bass = 0.35 * bassLow * bassEnv;
    // Sustained chord fading in over the first two seconds.
    double pad = 0.0;
    for (int k = 0; k < 4; ++k) {
      chordPhase[k] += MidiToHz(chord[k]) / sampleRate;
      chordPhase[k] -= std::floor(chordPhase[k]);
      pad += std::sin(2.0 * kPi * chordPhase[k]) + 0.3 * std::sin(4.0 * kPi * chordPhase[k]);
    }
    pad *= 0.05 * std::min(1.0, t / 2.0);

    left[i] = 0.62 * (kick + snare + bass) + 0.9 * hat + pad;
    right[i] = 0.62 * (kick + snare + bass) + 0.6 * hat + pad * 0.9;
  }
  // Normalise the peak to -3 dBFS.
  double peak = 0.0;
  for (const auto& ch : out.channels)
    for (double v : ch) peak = std::max(peak, std::fabs(v));
  if (peak > 0.0) {
    const double g = std::pow(10.0, -3.0 / 20.0) / peak;
    for (auto& ch : out.channels)
      for (double& v : ch) v *= g;
  }
  return out;
}

}  // namespace morvane::host
