/*
 * Replaces a JFET by its tangent at the stored iterates and adds that to the linear system.
 * StampJfet only reads the element; after the solve UpdateJfet stores new iterates and returns how
 * far they moved, so the next stamp linearizes at the new point.
 */
#include "JfetModel.h"

#include "ClampToRange.h"
#include "ExpTable.h"

#include <cmath>

namespace
{
constexpr double kGateIsA = 1e-14;
constexpr double kGateInverseVt = 38.684719535783366;  // 1 / 0.02585 V
constexpr double kGateIsOverVt = 3.8684719535783364e-13; // 1e-14 A / 0.02585 V
}  // namespace

JfetCompanion LinearizeJfet(const CircuitElement& jfet) noexcept
{
  const double beta = jfet.mJfetBeta < 1e-12 ? 1e-12 : jfet.mJfetBeta;
  const double vto = jfet.mJfetVto > -1e-6 ? -1e-6 : jfet.mJfetVto;
  const double vgs = jfet.mNewtonState1;
  const double vds = jfet.mNewtonState2;

  JfetCompanion c;
  const double e = FastExp(vgs * kGateInverseVt);
  c.mGgs = e * kGateIsOverVt;
  // The negated test sends a NaN to the floor as well.
  if (!(c.mGgs > 1e-12))
    c.mGgs = 1e-12;
  // Intercept of the gate diode's tangent: mGgs * vgs + mIgEq gives back the diode current at the
  // iterate, even when the conductance was floored.
  c.mIgEq = (e - 1.0) * kGateIsA - c.mGgs * vgs;

  double id = 0.0;
  double gm = 0.0;
  // Cut-off and forward saturation leave this value in place, so a weak path between drain and
  // source remains in the matrix.
  double gds = 1e-9;
  if (vgs > vto)
  {
    const double vov = vgs - vto;
    if (vds >= 0.0 && vds < vov)
    {
      // With beta 0.001, vto -2, vgs -1 and vds 0.5, vov is 1, id 0.00075 A, and gds and gm are
      // both 0.001 S.
      id = beta * (2.0 * vov * vds - vds * vds);
      gds = 2.0 * beta * (vov - vds);
      gm = 2.0 * beta * vds;
    }
    else if (vds >= vov)
    {
      id = beta * (vov * vov);
      gm = 2.0 * beta * vov;
    }
    else if (vds < 0.0)
    {
      // Reverse operation: drain and source exchange roles.
      const double a = vgs - vds - vto;
      const double vsd = -vds;
      if (a > 0.0)
      {
        if (a > vsd)
        {
          id = -beta * (2.0 * a * vsd - vsd * vsd);
          gds = 2.0 * beta * (a - vsd);
          gm = 2.0 * beta * vsd;
        }
        else
        {
          id = -beta * (a * a);
          gm = 2.0 * beta * a;
        }
      }
    }
  }
  if (gm > 100.0)
    gm = 100.0;
  else if (gm < 0.0)
    gm = 0.0;
  if (gds > 100.0)
    gds = 100.0;
  else if (gds < 1e-9)
    gds = 1e-9;

  c.mId = id;
  c.mGm = gm;
  c.mGds = gds;
  // Must follow the limits on gm and gds: built from the values that get stamped, the line still
  // passes through id at the iterate.
  c.mIdEq = id - gm * vgs - gds * vds;
  return c;
}

void StampJfet(const CircuitElement& jfet, const StampTarget& system) noexcept
{
  const JfetCompanion c = LinearizeJfet(jfet);
  const int32_t drain = jfet.mNode1;
  const int32_t gate = jfet.mNode2;
  const int32_t source = jfet.mNode3;
  system.Conductance(drain, source, c.mGds);
  system.Conductance(gate, source, c.mGgs);
  system.Transconductance(drain, source, gate, c.mGm);
  system.SubRhs(gate, c.mIgEq);
  system.AddRhs(source, c.mIgEq);
  system.SubRhs(drain, c.mIdEq);
  system.AddRhs(source, c.mIdEq);
}

double UpdateJfet(CircuitElement& jfet, const double* solution) noexcept
{
  const double vs = NodeVoltage(solution, jfet.mNode3);
  // Changes are measured between clamped values, so a gate voltage solved as 8 V twice running is
  // stored as 5 V both times and reports no change the second time.
  const double vgs = ClampToRange(NodeVoltage(solution, jfet.mNode2) - vs, -10.0, 5.0);
  const double vds = ClampToRange(NodeVoltage(solution, jfet.mNode1) - vs, -30.0, 30.0);
  const double gsChange = std::fabs(vgs - jfet.mNewtonState1);
  const double dsChange = std::fabs(vds - jfet.mNewtonState2);
  jfet.mNewtonState1 = vgs;
  jfet.mNewtonState2 = vds;
  return dsChange > gsChange ? dsChange : gsChange;
}
