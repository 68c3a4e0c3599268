#pragma once

#include <cstdint>
#include <cstring>

// The exact bits of a double, for telling whether a derived constant's
// inputs changed at all (a match means the same operands, so the same
// result; -0 and +0, and NaNs of different payloads, count as different).
inline uint64_t DoubleBits(double value) noexcept
{
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
