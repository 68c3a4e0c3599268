#pragma once

// The nine parameters in host order. The order is also the order of the
// values in the saved state and must never change.
enum ParamIndex
{
  kAttack = 0,
  kRelease = 1,
  kThreshold = 2,
  kGain = 3,
  kMix = 4,
  kFilter = 5,
  kRatio = 6,
  kMeter = 7,
  kBypass = 8,
  kNumParams = 9
};
