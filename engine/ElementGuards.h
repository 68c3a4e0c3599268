#pragma once

#include <cmath>

// Floors for the element fields that the models divide by. The fields are
// public and may be written directly, so the adders and every model that
// divides read them through these guards. A floor replaces only a value the
// formulas cannot use: zero (and NaN) for every divisor, and for the core
// saturation current, a magnitude scale, also a negative value. Every other
// value, small or negative, passes bit for bit and follows the formulas: a
// negative output limit acts like its magnitude (the saturation curve is
// odd), a negative primary turn count is a reversed winding, a negative
// inductance a negative conductance.

constexpr double kMinInductanceH = 1e-12;      // inductor mValue, H
constexpr double kMinOutputLimitV = 1e-6;      // op-amp mOutputLimit, V
constexpr double kMinCoreIsatA = 1e-12;        // transformer mCoreIsat, A
constexpr double kMinTurns = 1e-6;             // transformer mTurns1

// value unless it is zero or NaN, which give floor.
inline double NonZeroOr(double value, double floor) noexcept
{
  return value == 0.0 || std::isnan(value) ? floor : value;
}

// value when it is above zero, otherwise floor (NaN included).
inline double PositiveOr(double value, double floor) noexcept
{
  return value > 0.0 ? value : floor;
}
