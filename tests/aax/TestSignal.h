#pragma once
// A deterministic test signal: two tones under a slow envelope plus a little
// noise, different on each channel, peaking near full scale.

#include <cmath>
#include <cstdint>
#include <vector>

inline std::vector<std::vector<float>> TestSignal(int channels, int frames, double sampleRate)
{
  constexpr double kPi = 3.14159265358979323846;
  std::vector<std::vector<float>> signal(static_cast<size_t>(channels),
                                         std::vector<float>(static_cast<size_t>(frames)));
  uint32_t noise = 12345u;
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < frames; ++i)
    {
      noise = noise * 1664525u + 1013904223u;
      const double t = static_cast<double>(i) / sampleRate;
      const double envelope = 0.5 + 0.5 * std::sin(2.0 * kPi * 3.0 * t);
      const double tone = 0.6 * std::sin(2.0 * kPi * (220.0 + 110.0 * c) * t) +
                          0.3 * std::sin(2.0 * kPi * 3300.0 * t);
      const double white = (static_cast<double>(noise >> 8) / 16777216.0 - 0.5) * 0.1;
      signal[static_cast<size_t>(c)][static_cast<size_t>(i)] = static_cast<float>(envelope * tone + white);
    }
  return signal;
}
