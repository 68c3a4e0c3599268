/*
 * Defines a parameter once and passes later values through the same rules. The typed Init forms
 * all go through Init, which fixes range, step and flags before the default is computed from them.
 * Set and the normalised conversions share Constrain, so a value set directly and one arriving as
 * 0..1 land on the same steps. Only mValue is atomic; the other fields are plain and must not
 * change once other threads read them.
 */
#include "IParam.h"

#include <algorithm>
#include <cmath>

namespace iplug {

namespace {

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

// Decimals needed to show multiples of step exactly (0.1 -> 1, 1 -> 0), at most 6.
int DecimalsOfStep(double step)
{
  if (!std::isfinite(step) || step <= 0.0)
    return 0;
  int decimals = 0;
  double scaled = step;
  // The tolerance absorbs binary rounding: 0.25 becomes 2.5, then 25, giving 2 decimals.
  while (decimals < 6 && std::fabs(scaled - std::round(scaled)) > 1e-9 * std::max(1.0, scaled))
  {
    scaled *= 10.0;
    ++decimals;
  }
  return decimals;
}

} // namespace

void IParam::Init(EParamType type, const char* name, double defaultValue, double minVal, double maxVal,
                  double step, const char* label, int flags, const char* group)
{
  mType = type;
  mName = OrEmpty(name);
  mLabel = OrEmpty(label);
  mGroup = OrEmpty(group);
  mMin = std::min(minVal, maxVal);
  mMax = std::max(minVal, maxVal);
  // A NaN step fails the comparison too and becomes 1, so Constrain never divides by zero.
  mStep = step > 0.0 ? step : 1.0;
  mFlags = flags;
  mDisplayPrecision = DecimalsOfStep(mStep);
  // Constrain returns mDefault for a NaN, so it needs a known value before the call.
  mDefault = 0.0;
  mDefault = Constrain(defaultValue);
  mValue.store(mDefault, std::memory_order_relaxed);
}

void IParam::InitBool(const char* name, bool defaultValue, const char* label, int flags, const char* group,
                      const char* offText, const char* onText)
{
  Init(kTypeBool, name, defaultValue ? 1.0 : 0.0, 0.0, 1.0, 1.0, label, flags | kFlagStepped, group);
  SetDisplayText(0.0, offText);
  SetDisplayText(1.0, onText);
}

void IParam::InitInt(const char* name, int defaultValue, int minVal, int maxVal, const char* label, int flags,
                     const char* group)
{
  Init(kTypeInt, name, defaultValue, minVal, maxVal, 1.0, label, flags | kFlagStepped, group);
}

void IParam::InitDouble(const char* name, double defaultValue, double minVal, double maxVal, double step,
                        const char* label, int flags, const char* group, const ShapeLinear&)
{
  Init(kTypeDouble, name, defaultValue, minVal, maxVal, step, label, flags, group);
}

void IParam::SetDisplayText(double value, const char* text)
{
  mDisplayTexts.emplace_back(value, OrEmpty(text));
}

double IParam::Constrain(double value) const noexcept
{
  if (std::isnan(value))
    return mDefault;
  double v = value;
  // Steps are counted from zero, not from mMin: with step 5, 7.5 gives round(1.5) * 5 = 10. An
  // infinity skips this and is clamped to an end of the range.
  if (GetStepped() && std::isfinite(v))
    v = std::round(v / mStep) * mStep;  // halves away from zero
  return std::clamp(v, mMin, mMax);
}

void IParam::Set(double value) noexcept
{
  // Without this return Constrain would turn the NaN into the default and overwrite the current
  // value.
  if (std::isnan(value))
    return;
  mValue.store(Constrain(value), std::memory_order_relaxed);
}

double IParam::ToNormalized(double nonNormalized) const noexcept
{
  const double range = mMax - mMin;
  // An empty range would divide 0 by 0.
  if (!(range > 0.0))
    return 0.0;
  return (Constrain(nonNormalized) - mMin) / range;
}

double IParam::FromNormalized(double normalized) const noexcept
{
  if (std::isnan(normalized))
    return normalized;
  // Hosts store automation in single precision (0.2f is 0.2000000030), so a
  // stepped value lands beside its step: it is brought onto the step it holds.
  return Constrain(mMin + std::clamp(normalized, 0.0, 1.0) * (mMax - mMin));
}

void IParam::SetNormalized(double normalized) noexcept
{
  Set(FromNormalized(normalized));
}

double IParam::GetDefault(bool normalized) const noexcept
{
  return normalized ? ToNormalized(mDefault) : mDefault;
}

const char* IParam::GetDisplayTextAtIdx(int idx, double* value) const noexcept
{
  if (idx < 0 || idx >= NDisplayTexts())
    return nullptr;
  const auto& entry = mDisplayTexts[static_cast<size_t>(idx)];
  if (value != nullptr)
    *value = entry.first;
  return entry.second.c_str();
}

const char* IParam::GetDisplayText(double value) const noexcept
{
  for (const auto& entry : mDisplayTexts)
  {
    // Exact comparison; with duplicate values the entry attached first wins.
    if (entry.first == value)
      return entry.second.c_str();
  }
  return nullptr;
}

} // namespace iplug
