#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Signals and digests shared by the engine tests. Every value here is exact
// in double arithmetic, so reference numbers computed elsewhere apply bit
// for bit.

// Triangle of period 44 samples (about 1 kHz at 44.1 kHz), peak amplitude 0.5.
inline double Triangle44(int64_t i)
{
  const int64_t t = i % 44;
  const int64_t u = t < 22 ? t : 44 - t;
  return (static_cast<double>(u) / 11.0 - 1.0) * 0.5;
}

// FNV-1a (64 bit) over the little-endian bytes of each double.
inline uint64_t HashSamples(const std::vector<double>& samples)
{
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const double sample : samples)
  {
    uint64_t bits = 0;
    std::memcpy(&bits, &sample, sizeof bits);
    for (int byte = 0; byte < 8; ++byte)
    {
      hash ^= (bits >> (8 * byte)) & 0xffu;
      hash *= 0x100000001b3ull;
    }
  }
  return hash;
}

// Amplitude of the component of `samples` at `cyclesPerSample` (an integer
// number of whole periods is assumed), by correlation with sine and cosine.
inline double ToneAmplitude(const std::vector<double>& samples, double cyclesPerSample)
{
  const double w = 2.0 * 3.141592653589793 * cyclesPerSample;
  double s = 0.0;
  double c = 0.0;
  for (size_t i = 0; i < samples.size(); ++i)
  {
    s += samples[i] * std::sin(w * static_cast<double>(i));
    c += samples[i] * std::cos(w * static_cast<double>(i));
  }
  return 2.0 * std::sqrt(s * s + c * c) / static_cast<double>(samples.size());
}
