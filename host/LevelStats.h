#pragma once
// Peak and RMS level of a signal in dBFS, gathered sample by sample over all
// channels together. Silence is -inf and an infinite sample makes the peak
// +inf; NaN samples are counted apart and left out of peak and RMS. Samples
// that a writer clipped (integer formats) are counted as the writer reports
// them.

#include <cstdint>
#include <string>

#include "AudioFile.h"

namespace morvane::host {

class LevelStats final {
 public:
  void Add(double sample) noexcept;
  void AddClipped() noexcept { ++mClipped; }

  double PeakDb() const noexcept;
  double RmsDb() const noexcept;
  uint64_t NanSamples() const noexcept { return mNan; }
  uint64_t ClippedSamples() const noexcept { return mClipped; }
  // "peak -3.0 dBFS, RMS -14.2 dBFS", followed by the clipped and NaN
  // counts where there are any.
  std::string Describe() const;

  static LevelStats Of(const AudioData& data);

 private:
  double mPeak = 0.0;    // largest magnitude
  double mSumSquares = 0.0;
  uint64_t mCount = 0;   // samples in mSumSquares
  uint64_t mNan = 0;
  uint64_t mClipped = 0;
};

}  // namespace morvane::host
