#pragma once
// What each step of the stepped parameters means. Every step is written here
// once: the parameters take their display texts from these tables, and the
// per-sample loop its attack and release times.

#include <cmath>
#include <cstdint>
#include <iterator>

namespace morvane {

// Steps of kAttack: attack time in ms, shown as the time with "ms".
inline constexpr double kAttackStepsMs[] = {0.1, 1.0, 10.0, 30.0};

// A step of kRelease: a fixed release time in ms, shown as the time with
// "ms"; or, when programText is set, a program-dependent time of ms divided
// by the magnitude of the sum of the two input samples (shorter when the sum
// is loud), shown as programText.
struct ReleaseStep
{
  double ms;
  const char* programText;
};
inline constexpr ReleaseStep kReleaseSteps[] = {
  {100.0, nullptr}, {400.0, nullptr}, {800.0, nullptr}, {1500.0, nullptr}, {15.0, "a1"}, {20.0, "a2"}};

// Steps of kRatio as shown; the channel maps the step to its ratio.
inline constexpr const char* kRatioStepTexts[] = {"1.5:1", "2:1", "3:1", "4:1", "6:1"};

inline constexpr int32_t kNumAttackSteps = static_cast<int32_t>(std::size(kAttackStepsMs));
inline constexpr int32_t kNumReleaseSteps = static_cast<int32_t>(std::size(kReleaseSteps));
inline constexpr int32_t kNumRatioSteps = static_cast<int32_t>(std::size(kRatioStepTexts));

// Attack time (ms) of step; previousMs for a step outside the table.
inline double AttackTimeMs(int32_t step, double previousMs) noexcept
{
  return (step >= 0 && step < kNumAttackSteps) ? kAttackStepsMs[step] : previousMs;
}

// Release time (ms) of step for the sample whose inputs are left and right;
// previousMs for a step outside the table. A program-dependent step on a zero
// sum gives +inf, which the channel turns into a holding envelope.
inline double ReleaseTimeMs(int32_t step, double left, double right, double previousMs) noexcept
{
  if (step < 0 || step >= kNumReleaseSteps)
    return previousMs;
  const ReleaseStep& release = kReleaseSteps[step];
  return release.programText != nullptr ? release.ms / std::fabs(left + right) : release.ms;
}

} // namespace morvane
