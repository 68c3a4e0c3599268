/*
 * Folds samples into a running peak, a sum of squares and counts, and turns them into decibels
 * only when a level is asked for.
 */
#include "LevelStats.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace morvane::host {

namespace {

double ToDb(double amplitude) {
  // Zero skips the logarithm and yields -inf; 1.0 gives 0 dB and 0.5 about -6.0.
  return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

std::string FormatDb(double db) {
  if (std::isnan(db)) return "nan";
  if (std::isinf(db)) return db > 0.0 ? "+inf" : "-inf";
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", db);
  return b;
}

}  // namespace

void LevelStats::Add(double sample) noexcept {
  // One NaN in the sum would stay there for good, so it leaves before the sum is touched.
  if (std::isnan(sample)) {
    ++mNan;
    return;
  }
  const double a = std::fabs(sample);
  if (a > mPeak) mPeak = a;
  mSumSquares += sample * sample;
  ++mCount;
}

double LevelStats::PeakDb() const noexcept { return ToDb(mPeak); }

double LevelStats::RmsDb() const noexcept {
  // With no samples counted the mean would be 0/0, a NaN; 0.0 gives -inf instead.
  return ToDb(mCount ? std::sqrt(mSumSquares / static_cast<double>(mCount)) : 0.0);
}

std::string LevelStats::Describe() const {
  std::string s = "peak " + FormatDb(PeakDb()) + " dBFS, RMS " + FormatDb(RmsDb()) + " dBFS";
  if (mClipped) s += ", " + std::to_string(mClipped) + (mClipped == 1 ? " sample" : " samples") + " clipped";
  if (mNan) s += ", " + std::to_string(mNan) + " NaN " + (mNan == 1 ? "sample" : "samples");
  return s;
}

LevelStats LevelStats::Of(const AudioData& data) {
  LevelStats s;
  for (const auto& ch : data.channels)
    for (double v : ch) s.Add(v);
  return s;
}

}  // namespace morvane::host
