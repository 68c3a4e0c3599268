#pragma once

// Floors for the element fields that the models divide by. The fields are
// public and may be written directly, so the adders store these floors and
// every model that divides reads the field through these guards again:
// a zero, negative or NaN value becomes the floor, and an element with such
// a value stays finite instead of filling the solver with infinities.
// Values above the floor pass bit for bit unchanged.

constexpr double kMinInductanceH = 1e-12;      // inductor mValue, H
constexpr double kMinOutputLimitV = 1e-6;      // op-amp mOutputLimit, V
constexpr double kMinCoreIsatA = 1e-12;        // transformer mCoreIsat, A
constexpr double kMinTurns = 1e-6;             // transformer mTurns1

// value when it is above floor, otherwise floor (NaN included).
inline double AtLeastFloor(double value, double floor) noexcept
{
  return value > floor ? value : floor;
}
