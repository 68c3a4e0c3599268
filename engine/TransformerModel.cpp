/*
 * Stamps a transformer's two branch rows for one time step and moves its current iterates between
 * solves. StampTransformerHistory has to come first in a step, as it resets the iterates to the
 * stored currents; StampTransformer and UpdateTransformer then take turns around the caller's
 * solve, and AdvanceTransformer stores the final currents that the next step's history reads. The
 * calls share this state through the element itself.
 */
#include "TransformerModel.h"

#include "ElementGuards.h"
#include "TanhApprox.h"

#include <cmath>
#include <cstddef>

namespace
{
struct Windings
{
  double mRatio;      // r = turns2 / turns1
  double mInductance; // L, H
  double mIsat;       // A
  double mCoupling;   // k
};

Windings ReadWindings(const CircuitElement& t) noexcept
{
  Windings w;
  w.mRatio = t.mTurns2 / NonZeroOr(t.mTurns1, kMinTurns);
  w.mInductance = t.mWindingInductance;
  w.mIsat = PositiveOr(t.mCoreIsat, kMinCoreIsatA);
  w.mCoupling = t.mCoupling;
  return w;
}

double LimitMagnitude(double d, double limit) noexcept
{
  if (std::fabs(d) > limit)
    return d > 0.0 ? limit : -limit;
  return d;
}
}  // namespace

void StampTransformerHistory(CircuitElement& transformer, const StampTarget& stepRhs,
                             double companionRate) noexcept
{
  const Windings w = ReadWindings(transformer);
  const double r = w.mRatio;
  const double l = w.mInductance;
  const double k = w.mCoupling;
  const double i1 = transformer.mCurrent1;
  const double i2 = transformer.mCurrent2;
  transformer.mNewtonState1 = i1;
  transformer.mNewtonState2 = i2;
  const double t = TanhApprox((i1 + r * i2) / w.mIsat);
  stepRhs.mRhs[transformer.mBranchRow1] -=
      ((1.0 - k) * l * i1 + k * l * w.mIsat * t) * companionRate;
  stepRhs.mRhs[transformer.mBranchRow2] -=
      (r * r * (1.0 - k) * l * i2 + r * k * l * w.mIsat * t) * companionRate;
}

void StampTransformer(const CircuitElement& transformer, const StampTarget& system,
                      double companionRate) noexcept
{
  const Windings w = ReadWindings(transformer);
  const double r = w.mRatio;
  const double l = w.mInductance;
  const double k = w.mCoupling;
  const int32_t br1 = transformer.mBranchRow1;
  const int32_t br2 = transformer.mBranchRow2;

  const double im = transformer.mNewtonState1 + r * transformer.mNewtonState2;
  const double t = TanhApprox(im / w.mIsat);
  // Slope of Isat T over im, by the tanh identity. At im = Isat, t = 28/36 = 0.778 and s = 0.395;
  // from 3 Isat on, t = 1 and the floor applies, so the coupled part of the inductance never
  // vanishes. The negated test also turns a NaN into 0.005.
  double s = 1.0 - t * t;
  if (!(s > 0.005))
    s = 0.005;
  const double lInc = (1.0 - k) * l + s * k * l;
  const double mutual = s * k * l * r * companionRate;

  system.At(br1, br1) -= lInc * companionRate;
  system.At(br1, br2) -= mutual;
  system.At(br2, br1) -= mutual;
  system.At(br2, br2) -= r * r * lInc * companionRate;

  // The tangent to Isat T at im is s * i + (t * Isat - s * im): the first part is in the matrix
  // above, and this constant part goes to the right-hand side.
  const double q = (t * w.mIsat - s * im) * k * l * companionRate;
  system.mRhs[br1] += q;
  system.mRhs[br2] += r * q;
}

double UpdateTransformer(CircuitElement& transformer, const double* solution) noexcept
{
  const double isat = PositiveOr(transformer.mCoreIsat, kMinCoreIsatA);
  const double limit = 2.0 * isat;
  const double d1 = LimitMagnitude(
      solution[static_cast<std::size_t>(transformer.mBranchRow1)] - transformer.mNewtonState1,
      limit);
  const double d2 = LimitMagnitude(
      solution[static_cast<std::size_t>(transformer.mBranchRow2)] - transformer.mNewtonState2,
      limit);
  transformer.mNewtonState1 += d1;
  transformer.mNewtonState2 += d2;
  const double a1 = std::fabs(d1);
  const double a2 = std::fabs(d2);
  // A move cut at 2 Isat returns 0.2, far above the 1e-4 that a move of 1e-3 Isat gives, so a
  // limited step does not pass for converged.
  return (a2 > a1 ? a2 : a1) / (10.0 * isat);
}

void AdvanceTransformer(CircuitElement& transformer, const double* solution) noexcept
{
  transformer.mCurrent1 = solution[static_cast<std::size_t>(transformer.mBranchRow1)];
  transformer.mCurrent2 = solution[static_cast<std::size_t>(transformer.mBranchRow2)];
}
