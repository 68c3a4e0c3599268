#pragma once

#include <cmath>
#include <cstdint>

// The engine's exponential: a process-wide table of exp() sampled on the
// arguments -24..28 in 4095 equal intervals, read with linear interpolation.
// Filled once by a static initialiser when the module loads and read-only
// afterwards, so every solver of every thread may read it without locking.

constexpr int32_t kExpTableSize = 4096;
constexpr double kExpTableMin = -24.0;            // argument of entry 0
constexpr double kExpTableMax = 28.0;             // argument of entry 4095
constexpr double kExpTableIntervalsPerUnit = 78.75; // 4095 / 52, exact in a double

// Entry i is exp(i * s - 24), s the double nearest to 52/4095.
extern double gExpTable[kExpTableSize];

// Fills gExpTable with the standard library's exp. Runs at module load; no
// other code writes the table.
void BuildExpTable() noexcept;

// exp(x) by linear interpolation in gExpTable: 0.0 at or below -24, entry 4095
// (about 1.446e12) at or above 28, and at most about 2.02e-5 of its value
// above the true exponential in between (exact at the table points). A NaN
// argument gives NaN and reads nothing. Never reads outside the table.
inline double FastExp(double x) noexcept
{
  if (std::isnan(x))
    return x;
  if (x <= kExpTableMin)
    return 0.0;
  if (x >= kExpTableMax)
    return gExpTable[kExpTableSize - 1];
  const double p = (x + 24.0) * kExpTableIntervalsPerUnit;
  const int32_t i = static_cast<int32_t>(p);
  if (i >= kExpTableSize - 1)  // x + 24 rounded to exactly 52
    return gExpTable[kExpTableSize - 1];
  const double f = p - static_cast<double>(i);
  return (gExpTable[i + 1] - gExpTable[i]) * f + gExpTable[i];
}
