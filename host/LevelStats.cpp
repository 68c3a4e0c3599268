/*
 * Measures a signal in one pass over its samples, with all channels pooled into one peak and one
 * mean square.
 */
#include "LevelStats.h"

#include <cmath>
#include <limits>

namespace morvane::host {

LevelStats LevelStats::Of(const AudioData& data) {
  double peak = 0.0;
  double sum = 0.0;
  size_t count = 0;
  for (const auto& ch : data.channels) {
    for (double v : ch) {
      const double a = std::fabs(v);
      if (a > peak) peak = a;
      sum += v * v;
    }
    count += ch.size();
  }
  // An amplitude of 0.5 gives about -6.02 dB; zero, also used for empty data, skips the logarithm.
  auto toDb = [](double a) {
    return a > 0.0 ? 20.0 * std::log10(a) : -std::numeric_limits<double>::infinity();
  };
  LevelStats s;
  s.peakDb = toDb(peak);
  s.rmsDb = toDb(count ? std::sqrt(sum / static_cast<double>(count)) : 0.0);
  return s;
}

}  // namespace morvane::host
