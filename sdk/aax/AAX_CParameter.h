// AAX_CParameter: one host-visible parameter of an effect, as the host's
// parameter list shows it: identifier text, name, normalised value (0..1),
// default and step count. The value is read by any thread and written by the
// host's thread.
#pragma once

#include <atomic>
#include <string>

#include "AAX.h"

class AAX_CParameter final
{
public:
  // numSteps 0 means continuous.
  AAX_CParameter(std::string identifier, std::string name, double defaultNormalized,
                 int32_t numSteps, bool automatable);
  AAX_CParameter(const AAX_CParameter&) = delete;
  AAX_CParameter& operator=(const AAX_CParameter&) = delete;

  const std::string& Identifier() const noexcept { return mIdentifier; }
  const std::string& Name() const noexcept { return mName; }
  double GetNormalizedValue() const noexcept { return mNormalized.load(std::memory_order_relaxed); }
  // Clamps to 0..1; a value that is not a number is ignored.
  void SetNormalizedValue(double normalized) noexcept;
  double GetDefaultNormalizedValue() const noexcept { return mDefaultNormalized; }
  int32_t GetNumberOfSteps() const noexcept { return mNumSteps; }
  bool Automatable() const noexcept { return mAutomatable; }

private:
  std::string mIdentifier;
  std::string mName;
  double mDefaultNormalized;
  int32_t mNumSteps;
  bool mAutomatable;
  std::atomic<double> mNormalized;
};
