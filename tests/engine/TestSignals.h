#pragma once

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
