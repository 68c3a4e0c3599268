/*
 * Keeps the current value in one atomic, which starts at the default and afterwards changes only
 * through the clamping setter.
 */
#include "AAX_CParameter.h"

#include <cmath>
#include <utility>

AAX_CParameter::AAX_CParameter(std::string identifier, std::string name,
                               double defaultNormalized, int32_t numSteps, bool automatable)
  : mIdentifier(std::move(identifier))
  , mName(std::move(name))
  , mDefaultNormalized(defaultNormalized)
  , mNumSteps(numSteps)
  , mAutomatable(automatable)
  , mNormalized(defaultNormalized)
{
}

void AAX_CParameter::SetNormalizedValue(double normalized) noexcept
{
  // NaN fails both comparisons below, so without this test it would be stored as it is.
  if (std::isnan(normalized))
    return;
  const double clamped = normalized < 0.0 ? 0.0 : (normalized > 1.0 ? 1.0 : normalized);
  mNormalized.store(clamped, std::memory_order_relaxed);
}
