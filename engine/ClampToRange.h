#pragma once

// v bounded to [low, high]: below low gives low, above high gives high.
// A NaN v passes through unchanged (neither comparison holds), as the
// element updates expect.
inline double ClampToRange(double v, double low, double high) noexcept
{
  if (v < low)
    return low;
  if (v > high)
    return high;
  return v;
}
