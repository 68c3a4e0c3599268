/*
 * Replaces a triode by its tangent at the stored grid and plate voltages and adds it between plate
 * and cathode. StampTriode leaves the element unchanged; UpdateTriode stores clamped voltages from
 * the solution for the next stamp and returns the larger change.
 */
#include "TriodeModel.h"

#include "ClampToRange.h"
#include "ExpTable.h"

#include <cmath>

TriodeCompanion LinearizeTriode(const CircuitElement& triode) noexcept
{
  const double mu = triode.mMu < 1.0 ? 1.0 : triode.mMu;
  const double ex = triode.mEx < 1.0 ? 1.0 : triode.mEx;
  const double kg1 = triode.mKG1 < 1e-12 ? 1e-12 : triode.mKG1;
  const double vgk = triode.mNewtonState1;
  const double vpk = triode.mNewtonState2;

  TriodeCompanion c;
  const double h = mu * vgk + triode.mGridOffset;
  // Soft-plus ln(1 + e^h) and its slope, in the numerically safe branch.
  if (h > 16.0)
  {
    // Above 16 the exact soft-plus exceeds h by less than 1.2e-7.
    c.mSoftPlus = h;
    c.mSlope = 1.0;
  }
  else if (h < -16.0)
  {
    if (h <= -24.0)
    {
      c.mSoftPlus = 0.0;
      c.mSlope = 0.0;
    }
    else
    {
      c.mSoftPlus = FastExp(h);
      c.mSlope = c.mSoftPlus;
    }
  }
  else
  {
    const double e = FastExp(h);
    // Both forms are equal, but the first keeps the log1p argument below about 1 for positive h.
    // At h = 2 the result is about 2.127 and the slope 0.881.
    c.mSoftPlus = h > 0.0 ? h + std::log1p(1.0 / e) : std::log1p(e);
    c.mSlope = e / (e + 1.0);
  }

  c.mE1 = vpk / mu * c.mSoftPlus;
  // The floor keeps the later division by mE1 away from zero when the soft-plus is 0.
  if (!(c.mE1 > 1e-12))
    c.mE1 = 1e-12;
  c.mExponent = std::fabs(ex - 1.4) < 1e-4 ? 1.4 : ex;
  const double power = std::pow(c.mE1, c.mExponent);
  double ip = power / kg1;
  if (ip > 10.0)
    ip = 10.0;
  else if (ip < 0.0)
    ip = 0.0;
  c.mIp = ip;

  // Slope of the plate current over E1 by the power rule, reusing ip instead of a second pow. The
  // chain rule then multiplies by dE1/dVgk, where mu cancels, and by dE1/dVpk.
  const double q = ip * ex / c.mE1;
  c.mGm = c.mSlope * vpk * q;
  if (!(c.mGm > 1e-10))
    c.mGm = 1e-10;
  c.mGp = c.mSoftPlus / mu * q;
  if (!(c.mGp > 1e-10))
    c.mGp = 1e-10;
  // Taken after both floors so that it matches the conductances actually stamped.
  c.mIpEq = ip - c.mGp * vpk - c.mGm * vgk;
  return c;
}

void StampTriode(const CircuitElement& triode, const StampTarget& system) noexcept
{
  const TriodeCompanion c = LinearizeTriode(triode);
  const int32_t plate = triode.mNode1;
  const int32_t grid = triode.mNode2;
  const int32_t cathode = triode.mNode3;
  system.Conductance(plate, cathode, c.mGp);
  system.Transconductance(plate, cathode, grid, c.mGm);
  system.SubRhs(plate, c.mIpEq);
  system.AddRhs(cathode, c.mIpEq);
}

double UpdateTriode(CircuitElement& triode, const double* solution) noexcept
{
  const double vk = NodeVoltage(solution, triode.mNode3);
  const double vgk = ClampToRange(NodeVoltage(solution, triode.mNode2) - vk, -15.0, 5.0);
  // The positive lower bound keeps vpk / mu, and so E1 and the grid slope, from turning negative.
  const double vpk = ClampToRange(NodeVoltage(solution, triode.mNode1) - vk, 0.01, 500.0);
  const double gkChange = std::fabs(vgk - triode.mNewtonState1);
  const double pkChange = std::fabs(vpk - triode.mNewtonState2);
  triode.mNewtonState1 = vgk;
  triode.mNewtonState2 = vpk;
  return pkChange > gkChange ? pkChange : gkChange;
}
